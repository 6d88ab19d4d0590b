#pragma once

#include <string>

namespace game {

/// The named spots where a rewarded advert can be watched, grouped by screen in hundreds: home
/// from 0, matchmaking from 100, level from 200, result from 300, daily gift from 400. Each is
/// reported by its member name in lower case (ToLabel).
enum class RewardPlacement : int {
    Unset = 0,
    Home_Button_Reward = 1,
    Home_Button_FreeSpin = 2,
    Home_Button_TrySkin = 3,
    Finding_Button_Try_Once = 100,
    Gameplay_Button_AirdropSupply_Reward = 200,
    Gameplay_Button_Upgrade_Door = 201,
    Gameplay_Button_Upgrade_Computer = 202,
    /// A value of its own, so the repair offer is told apart from the computer panel.
    Gameplay_Button_Repair_Door = 203,
    EndGame_Button_Reward = 300,
    DailyGift_Button_Reward = 400,
};

/// The member name ("Gameplay_Button_Upgrade_Door"); "Unset" for a value with no member.
const char* ToString(RewardPlacement placement);
/// The label reported to the ads service: the member name in lower case.
std::string ToLabel(RewardPlacement placement);

}  // namespace game
