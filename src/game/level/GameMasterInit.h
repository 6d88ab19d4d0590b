#pragma once

namespace game {

/// The game's process-start hook: the framework's audio volumes, the haptics switch and the
/// advert-removal flag bound to the stored settings, so they follow every later change.
class GameMasterInit {
public:
    static void RuntimeInit();
};

}  // namespace game
