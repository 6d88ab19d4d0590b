#pragma once

#include "framework/services/ServiceHooks.h"

namespace services {

/// The service layer behind the framework's services seam: what the game asks goes to the
/// facades (NimbalAdsSdk, NimbalSdk). The app installs one at start-up.
class NimbalServices : public framework::ServiceHooks {
public:
    void ShowBanner() override;
    bool ShowInterstitial(const std::string& placement) override;
    bool IsRewardedReady() override;
    void ShowRewarded(std::function<void(bool)> onRewarded, const std::string& placement,
                      const std::vector<std::string>& parameters) override;
    void LogPlay(framework::GameLoggerLevelPlayState state,
                 const framework::LogPairs& pairs) override;
    void LogEvent(const std::string& eventName, const framework::LogPairs& pairs) override;
    void SetRemoveAds(bool removeAds) override;
};

}  // namespace services
