#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/services/ServiceHooks.h"

namespace game {

/// The game's level-play states as reported to analytics.
using GameLoggerLevelPlayState = framework::GameLoggerLevelPlayState;

/// The game's call-outs to the advert and analytics services, through the services the app
/// installed (framework::Services). Without any, they behave as while the services have not
/// started: no advert shows, and a rewarded advert is unavailable ("稍后再试", false).
class GameHelper {
public:
    /// The banner advert at the bottom of the screen.
    static void ShowBanner();
    /// An interstitial at `placement` (the placement's name in lower case), no extra values.
    static void ShowInterstitial(const std::string& placement);
    /// Shows a rewarded advert when one is ready and hands `onRewarded` on; otherwise pushes the
    /// notice "稍后再试" and calls `onRewarded` (when given) with false at once.
    static void ShowRewarded(std::function<void(bool)> onRewarded, const std::string& placement,
                             const std::vector<std::string>& parameters = {});
    /// Logs event "game_mode" with the single pair ("location", mode).
    static void LogPlayMode(const std::string& mode);
    /// Logs a play event with `state` and the single pair ("level", levelIndex + 1).
    static void LogPlay(GameLoggerLevelPlayState state, int levelIndex);

    static constexpr const char* kNoticeTryLater = "稍后再试";
};

}  // namespace game
