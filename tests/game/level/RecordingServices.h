/*
 * Stands in for the services behind framework::ServiceHooks and turns the calls that show, log or
 * set something into lines of text in a vector owned by the test. IsRewardedReady leaves no line;
 * it just answers from a flag that the test may change at any time.
 */
#pragma once

// Services for tests: record every call the game makes through the services seam, as lines
// ("LogPlay PLAY level=1"), and answer as told.

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/services/ServiceHooks.h"

namespace game::test {

class RecordingServices : public framework::ServiceHooks {
public:
    explicit RecordingServices(std::vector<std::string>& calls) : calls_(calls) {}

    /// What IsRewardedReady answers, and what a shown rewarded advert reports.
    bool rewardedReady = false;
    bool rewardEarned = true;

    void ShowBanner() override { calls_.push_back("ShowBanner"); }
    bool ShowInterstitial(const std::string& placement) override {
        calls_.push_back("ShowInterstitial " + placement);
        return true;
    }
    bool IsRewardedReady() override { return rewardedReady; }
    // Calls back before returning, after its own line is stored, so whatever the callback records
    // comes later in the list. An empty callback is skipped.
    void ShowRewarded(std::function<void(bool)> onRewarded, const std::string& placement,
                      const std::vector<std::string>& parameters) override {
        std::string line = "ShowRewarded " + placement;
        for (const auto& p : parameters) line += " " + p;
        calls_.push_back(line);
        if (onRewarded) onRewarded(rewardEarned);
    }
    void LogPlay(framework::GameLoggerLevelPlayState state,
                 const framework::LogPairs& pairs) override {
        // Indexed by the enum's value, so the order here must match GameLoggerLevelPlayState.
        static const char* kNames[] = {"PLAY", "WIN", "LOSE"};
        calls_.push_back(std::string("LogPlay ") + kNames[static_cast<int>(state)] + Pairs(pairs));
    }
    void LogEvent(const std::string& eventName, const framework::LogPairs& pairs) override {
        calls_.push_back("LogEvent " + eventName + Pairs(pairs));
    }
    void SetRemoveAds(bool removeAds) override {
        calls_.push_back(removeAds ? "SetRemoveAds true" : "SetRemoveAds false");
    }

    // Keeps the order of the pairs and puts a space before each: level 5 gives " level=5", and no
    // pairs give an empty text.
    static std::string Pairs(const framework::LogPairs& pairs) {
        std::string out;
        for (const auto& [key, value] : pairs) {
            out += " " + key + "=";
            std::visit(
                [&out](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::string>)
                        out += v;
                    else if constexpr (std::is_same_v<V, bool>)
                        out += v ? "true" : "false";
                    else
                        out += std::to_string(v);
                },
                value);
        }
        return out;
    }

private:
    // The vector must outlive the last call that adds a line.
    std::vector<std::string>& calls_;
};

}  // namespace game::test
