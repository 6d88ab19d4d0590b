#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace framework {

/// A level's play states as the services report them.
enum class GameLoggerLevelPlayState : int { PLAY = 0, WIN = 1, LOSE = 2 };

/// One value of a reporting call's pairs.
using LogValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;
/// A reporting call's pairs: keys with their values, in the order they are reported.
using LogPairs = std::vector<std::pair<std::string, LogValue>>;

/// What the game asks of the advert and analytics services: the one way from the game to the
/// service layer, which implements it (the two never include each other). The app installs the
/// services with Services::Install when it starts. Every call has a default that behaves as the
/// service layer does before it has started: no advert is ever ready or shown, reports go
/// nowhere. Tests install one that records the calls.
class ServiceHooks {
public:
    virtual ~ServiceHooks() = default;

    /// Shows the banner advert at the bottom of the screen.
    virtual void ShowBanner() {}
    /// Starts an interstitial advert at `placement` (the placement's name in lower case).
    /// Returns true when one was started.
    virtual bool ShowInterstitial(const std::string& /*placement*/) { return false; }
    /// A rewarded advert is loaded and can be shown now.
    virtual bool IsRewardedReady() { return false; }
    /// Shows a rewarded advert at `placement`; `parameters` are extra values for its report.
    /// `onRewarded` (may be empty) is called once when the advert closes, with true when the
    /// reward was earned.
    virtual void ShowRewarded(std::function<void(bool)> onRewarded,
                              const std::string& /*placement*/,
                              const std::vector<std::string>& /*parameters*/) {
        if (onRewarded) onRewarded(false);
    }
    /// A level started, was won or was lost.
    virtual void LogPlay(GameLoggerLevelPlayState /*state*/, const LogPairs& /*pairs*/) {}
    /// A named event of the game (the mode chosen, ...).
    virtual void LogEvent(const std::string& /*eventName*/, const LogPairs& /*pairs*/) {}
    /// The player's advert-removal switch: while on, no interstitial and no banner shows
    /// (rewarded adverts still do).
    virtual void SetRemoveAds(bool /*removeAds*/) {}
};

/// Where the installed services are kept: with the current engine, so every engine (every test)
/// starts with none.
class Services {
public:
    /// Installs the services for the current engine (replacing any installed before). Needs an
    /// engine.
    static void Install(std::unique_ptr<ServiceHooks> services);
    /// The installed services, or the defaults when none are (or no engine exists).
    static ServiceHooks& hooks();
    /// Services were installed for the current engine.
    static bool installed();
};

}  // namespace framework
