#include "game/level/GameHelper.h"

#include <spdlog/spdlog.h>

#include "engine/core/ProcessReset.h"

#if __has_include("framework/notices/UINotificationText.h")
#include "framework/notices/UINotificationText.h"
#define ROOMSIEGE_HAS_NOTICES 1
#endif

namespace game {

namespace {

int s_levelStarts = 0;
std::string s_lastNotice;
bool s_removeAds = false;

// The counters and the last notice are the process's; every new engine starts them afresh.
void ResetCallOuts() {
    s_levelStarts = 0;
    s_lastNotice.clear();
}
const bool kResetRegistered =
    engine::ProcessReset::Register("GameHelper call-outs", &ResetCallOuts);

void PushNotice(const std::string& message) {
    s_lastNotice = message;
#ifdef ROOMSIEGE_HAS_NOTICES
    framework::UINotificationText::Push(message);
#else
    spdlog::info("notice: {}", message);
#endif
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

void GameHelper::SetRemoveAds(bool on) {
    s_removeAds = on;
}

bool GameHelper::removeAds() {
    return s_removeAds;
}

const std::string& GameHelper::lastNotice() {
    return s_lastNotice;
}

}  // namespace game
