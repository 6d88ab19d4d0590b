#include "game/level/GameMasterInit.h"

#include <vector>

#include "engine/haptics/Haptics.h"
#include "framework/audio/AudioManager.h"
#include "framework/lifecycle/Subscription.h"
#include "framework/services/ServiceHooks.h"
#include "game/data/DataMaster.h"
#include "game/data/DataSettings.h"

namespace game {

namespace {

/// The observers binding the stored settings; replaced when the hook runs again.
std::vector<framework::Subscription>& Bindings() {
    static std::vector<framework::Subscription> bindings;
    return bindings;
}

}  // namespace

void GameMasterInit::RuntimeInit() {
    // Desktop builds keep the application's frame rate; phones cap it at the screen's refresh
    // rate and 60 (there is no phone build yet).
    auto& bindings = Bindings();
    bindings.clear();
    bindings.push_back(DataSettings::musicVolume().Bind(
        [](const float& v) { framework::AudioManager::volumeMusic().SetValue(v); }));
    bindings.push_back(DataSettings::soundVolume().Bind(
        [](const float& v) { framework::AudioManager::volumeSound().SetValue(v); }));
    bindings.push_back(
        DataSettings::vibration().Bind([](const bool& on) { engine::Haptics::SetEnabled(on); }));
    // The services' advert-removal flag follows the stored switch.
    bindings.push_back(DataMaster::adInterSkip().Bind(
        [](const bool& on) { framework::Services::hooks().SetRemoveAds(on); }));
}

}  // namespace game
