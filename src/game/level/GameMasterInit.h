#pragma once

namespace game {

/// The game's process-start hook: the framework's audio volumes and the haptics switch bound to
/// the stored settings, and the services' advert-removal flag to the stored switch
/// (DataMaster.adInterSkip), so they follow every later change.
class GameMasterInit {
public:
    static void RuntimeInit();
};

}  // namespace game
