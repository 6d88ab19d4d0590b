#include "game/level/GameHelper.h"

#include <spdlog/spdlog.h>

#include "framework/notices/UINotificationText.h"

namespace game {

namespace {

int s_levelStarts = 0;
std::string s_lastNotice;

void PushNotice(const std::string& message) {
    s_lastNotice = message;
    framework::UINotificationText::Push(message);
}

}  // namespace

// The advert and analytics services are not wired into the game yet: every call-out behaves as
// while they have not started.

void GameHelper::ShowBanner() {}

void GameHelper::ShowInterstitial(const std::string& /*placement*/) {}

void GameHelper::ShowRewarded(std::function<void(bool)> onRewarded,
                              const std::string& /*placement*/,
                              const std::vector<std::string>& /*parameters*/) {
    // No rewarded advert is ever ready without the ads service.
    PushNotice(kNoticeTryLater);
    if (onRewarded) onRewarded(false);
}

void GameHelper::LogPlayMode(const std::string& /*mode*/) {}

void GameHelper::LogPlay(GameLoggerLevelPlayState state, int /*levelIndex*/) {
    if (state == GameLoggerLevelPlayState::PLAY) ++s_levelStarts;
}

int GameHelper::levelStartsLogged() {
    return s_levelStarts;
}

const std::string& GameHelper::lastNotice() {
    return s_lastNotice;
}

}  // namespace game
