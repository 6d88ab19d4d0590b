/*
 * Maps each rewarded advert spot to its text name, and derives the lower-case label from that
 * name, so the two cannot drift apart.
 */
#include "game/ui/RewardPlacement.h"

#include <cctype>

namespace game {

const char* ToString(RewardPlacement placement) {
    // There is no default case, so a compiler can warn when a new member lacks a name. A number
    // outside the enum falls through to the last return.
    switch (placement) {
        case RewardPlacement::Unset:
            return "Unset";
        case RewardPlacement::Home_Button_Reward:
            return "Home_Button_Reward";
        case RewardPlacement::Home_Button_FreeSpin:
            return "Home_Button_FreeSpin";
        case RewardPlacement::Home_Button_TrySkin:
            return "Home_Button_TrySkin";
        case RewardPlacement::Finding_Button_Try_Once:
            return "Finding_Button_Try_Once";
        case RewardPlacement::Gameplay_Button_AirdropSupply_Reward:
            return "Gameplay_Button_AirdropSupply_Reward";
        case RewardPlacement::Gameplay_Button_Upgrade_Door:
            return "Gameplay_Button_Upgrade_Door";
        case RewardPlacement::Gameplay_Button_Upgrade_Computer:
            return "Gameplay_Button_Upgrade_Computer";
        case RewardPlacement::Gameplay_Button_Repair_Door:
            return "Gameplay_Button_Repair_Door";
        case RewardPlacement::EndGame_Button_Reward:
            return "EndGame_Button_Reward";
        case RewardPlacement::DailyGift_Button_Reward:
            return "DailyGift_Button_Reward";
    }
    return "Unset";
}

std::string ToLabel(RewardPlacement placement) {
    std::string label = ToString(placement);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // Home_Button_Reward becomes home_button_reward.
    for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return label;
}

}  // namespace game
