#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

/// The advert facade. No ad manager exists yet (the mediation SDK comes later), so it behaves as
/// before the services have started: interstitials are refused, no rewarded advert is ready,
/// banners do nothing.
class NimbalAdsSdk {
public:
    static void ShowBanner() {}
    /// True when an interstitial was started.
    static bool ShowInterstitial(const std::string& placement,
                                 const std::vector<std::string>& parameters);
    static bool IsRewardedReady() { return false; }
    /// `onReward` is called with false: there is no advert to show.
    static void ShowRewarded(std::function<void(bool)> onReward, const std::string& placement,
                             const std::vector<std::string>& parameters);
    /// The player's advert-removal switch: no interstitials and no banners while on.
    static void SetRemoveAds(bool removeAds) { isRemoveAds_ = removeAds; }
    static bool isRemoveAds() { return isRemoveAds_; }

private:
    static inline bool isRemoveAds_ = false;
};

}  // namespace services
