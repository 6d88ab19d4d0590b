#pragma once

#include <string>
#include <vector>

#include "engine/ui/Signal.h"
#include "framework/popups/UIButtonBase.h"
#include "game/ui/RewardPlacement.h"

namespace game {

/// A button that offers a rewarded advert at a named spot. A click asks GameHelper::ShowRewarded
/// with the placement's label and the log parameters; the outcome comes back on `eventReward`
/// (true: the reward was earned). While no advert is ready the player sees "稍后再试" and the
/// owner gets false at once. The button never changes its own state: its owner hides or
/// disables it.
class UIButtonAdReward : public framework::UIButtonBase {
public:
    RewardPlacement _placement = RewardPlacement::Unset;

    /// Extra parameters handed to the ads service with the placement (empty when unset).
    const std::vector<std::string>& logParams() const { return _logParams; }
    void SetLogParams(std::vector<std::string> params) { _logParams = std::move(params); }

    /// Raised with the advert's outcome.
    engine::Signal<bool> eventReward;

    /// What a click does (public so scripts and owners can offer the advert themselves).
    void Button_OnClick() override;

private:
    std::vector<std::string> _logParams;
};

}  // namespace game
