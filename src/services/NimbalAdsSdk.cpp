#include "services/NimbalAdsSdk.h"

namespace services {

bool NimbalAdsSdk::ShowInterstitial(const std::string& /*placement*/,
                                    const std::vector<std::string>& /*parameters*/) {
    return false;  // adverts removed, or no ad manager
}

void NimbalAdsSdk::ShowRewarded(std::function<void(bool)> onReward,
                                const std::string& /*placement*/,
                                const std::vector<std::string>& /*parameters*/) {
    if (onReward) onReward(false);
}

}  // namespace services
