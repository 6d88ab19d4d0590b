#include "game/level/GameMasterInit.h"

#include <vector>

#include "framework/lifecycle/Subscription.h"
#include "framework/services/ServiceHooks.h"
#include "game/data/DataMaster.h"
#include "game/data/DataSettings.h"
#include "game/level/RuntimeSettings.h"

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

    auto& music = DataSettings::musicVolume();
    RuntimeSettings::SetMusicVolume(music.value());
    bindings.push_back(music.eventValueChanged.Subscribe(
        [](const float& v) { RuntimeSettings::SetMusicVolume(v); }));

    auto& sound = DataSettings::soundVolume();
    RuntimeSettings::SetSoundVolume(sound.value());
    bindings.push_back(sound.eventValueChanged.Subscribe(
        [](const float& v) { RuntimeSettings::SetSoundVolume(v); }));

    auto& vibration = DataSettings::vibration();
    RuntimeSettings::SetVibration(vibration.value());
    bindings.push_back(vibration.eventValueChanged.Subscribe(
        [](const bool& on) { RuntimeSettings::SetVibration(on); }));

    // The services' advert-removal flag follows the stored switch.
    auto& adInterSkip = DataMaster::adInterSkip();
    framework::Services::hooks().SetRemoveAds(adInterSkip.value());
    bindings.push_back(adInterSkip.eventValueChanged.Subscribe(
        [](const bool& on) { framework::Services::hooks().SetRemoveAds(on); }));
}

}  // namespace game
