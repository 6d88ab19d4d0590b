#pragma once

namespace game {

/// The game's process-start hook: frame rate, volumes and haptics bound to the stored settings,
/// and the services' advert-removal flag to the stored switch (DataMaster.adInterSkip).
class GameMasterInit {
public:
    static void RuntimeInit();
};

}  // namespace game
