#pragma once

namespace game {

/// The game's process-start hook: frame rate, volumes and haptics bound to the stored settings.
class GameMasterInit {
public:
    static void RuntimeInit();
};

}  // namespace game
