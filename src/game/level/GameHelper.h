#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

/// The game's level-play states as reported to analytics.
enum class GameLoggerLevelPlayState : int { PLAY = 0, WIN = 1, LOSE = 2 };

/// The level's call-outs to the advert and analytics services. Until those services are wired
/// in, they behave as while the services have not started: logging only counts level starts,
/// and a rewarded advert is unavailable ("稍后再试", callback with false).
class GameHelper {
public:
    static void ShowBanner();
    static void ShowInterstitial(const std::string& placement);
    static void ShowRewarded(std::function<void(bool)> onRewarded, const std::string& placement,
                             const std::vector<std::string>& parameters = {});
    static void LogPlayMode(const std::string& mode);
    static void LogPlay(GameLoggerLevelPlayState state, int levelIndex);
    /// Level starts logged since the process began (LogPlay with PLAY).
    static int levelStartsLogged();
    /// The last notice pushed by these call-outs ("" before any).
    static const std::string& lastNotice();

    /// Interstitial adverts switched off (the stored DataMaster.adInterSkip, bound at start-up);
    /// handed to the advert service once it is wired in.
    static void SetRemoveAds(bool on);
    static bool removeAds();

    static constexpr const char* kNoticeTryLater = "稍后再试";
};

}  // namespace game
