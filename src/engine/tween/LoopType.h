#pragma once

namespace engine {

/// How a looping tween begins its next loop: Restart jumps back to the start value and plays
/// forward again; Yoyo plays the next loop backwards (end to start), then forwards, and so on.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
