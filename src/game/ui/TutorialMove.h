#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

/// The path hint of the first night: footprints from where the player starts to the room it is
/// meant to take. While shown, the prints light up one after another (0.15 s apart); 0.3 s after
/// the last one's step they all go out and the walk starts again. Timed on scaled seconds.
class TutorialMove : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.15f;
    static constexpr float kRestSeconds = 0.3f;
    /// World units between two prints along the path, and how far the first one is from the start.
    static constexpr float kStride = 0.6f;
    static constexpr float kFirstPrint = 0.6f;
    static constexpr size_t kMaxPrints = 60;

    /// Lays the prints along `path` (world points, in walking order), replacing any laid before;
    /// every print starts hidden. A path shorter than the first stride lays none.
    void Lay(const std::vector<engine::Vec2>& path);
    /// Shows the hint and starts its walk from the first print, or hides it all.
    void Show(bool show);

    bool shown() const { return shown_; }
    const std::vector<engine::Handle<engine::GameObject>>& renderers() const { return _renderers; }
    /// How many prints are lit right now.
    size_t litCount() const;

protected:
    void Update() override;

private:
    /// Lights the first `count` prints and puts the others out.
    void LightFirst(size_t count);

    std::vector<engine::Handle<engine::GameObject>> _renderers;
    bool shown_ = false;
    float elapsed_ = 0.0f;  // scaled seconds into the current walk
};

}  // namespace game
