#include "game/level/GameHelper.h"

#include "framework/notices/UINotificationText.h"

namespace game {

using framework::Services;

void GameHelper::ShowBanner() {
    Services::hooks().ShowBanner();
}

void GameHelper::ShowInterstitial(const std::string& placement) {
    Services::hooks().ShowInterstitial(placement);
}

void GameHelper::ShowRewarded(std::function<void(bool)> onRewarded, const std::string& placement,
                              const std::vector<std::string>& parameters) {
    framework::ServiceHooks& services = Services::hooks();
    if (services.IsRewardedReady()) {
        services.ShowRewarded(std::move(onRewarded), placement, parameters);
        return;
    }
    framework::UINotificationText::Push(kNoticeTryLater);
    if (onRewarded) onRewarded(false);
}

void GameHelper::LogPlayMode(const std::string& mode) {
    Services::hooks().LogEvent("game_mode", {{"location", mode}});
}

void GameHelper::LogPlay(GameLoggerLevelPlayState state, int levelIndex) {
    Services::hooks().LogPlay(state, {{"level", levelIndex + 1}});
}

}  // namespace game
