/*
 * Hands each services call straight on to a static function of one of two facades: adverts and the
 * removal switch go to NimbalAdsSdk, play and event reports to NimbalSdk. The object keeps no
 * state; the switch and the play count are statics of the facades, so two instances would share
 * them.
 */
#include "services/NimbalServices.h"

#include "services/NimbalAdsSdk.h"
#include "services/NimbalSdk.h"

namespace services {

void NimbalServices::ShowBanner() {
    NimbalAdsSdk::ShowBanner();
}

bool NimbalServices::ShowInterstitial(const std::string& placement) {
    // The hook has no parameters for interstitials, so the facade gets an empty list.
    return NimbalAdsSdk::ShowInterstitial(placement, {});
}

bool NimbalServices::IsRewardedReady() {
    return NimbalAdsSdk::IsRewardedReady();
}

void NimbalServices::ShowRewarded(std::function<void(bool)> onRewarded,
                                  const std::string& placement,
                                  const std::vector<std::string>& parameters) {
    NimbalAdsSdk::ShowRewarded(std::move(onRewarded), placement, parameters);
}

void NimbalServices::LogPlay(framework::GameLoggerLevelPlayState state,
                             const framework::LogPairs& pairs) {
    NimbalSdk::LogPlay(state, pairs);
}

void NimbalServices::LogEvent(const std::string& eventName, const framework::LogPairs& pairs) {
    NimbalSdk::LogEvent(eventName, pairs);
}

void NimbalServices::SetRemoveAds(bool removeAds) {
    NimbalAdsSdk::SetRemoveAds(removeAds);
}

}  // namespace services
