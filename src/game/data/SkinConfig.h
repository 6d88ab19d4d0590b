#pragma once

#include <string>

namespace game {

/// One entry of the skin catalogue (authored in assets/data/skins.json).
struct SkinConfig {
    /// Name of the skin inside the shared character skeleton: what the graphics show.
    std::string skin;
    /// The skin's identity and display name: key of DataSkin::datas, value of skinSelect, and
    /// the key of the skin bonuses in a night ("Vonem", "Iron", ...).
    std::string nameSkin;
    /// Description shown in the shop.
    std::string infor;
    /// Description of the special effect, shown after `infor` in the highlight colour.
    std::string inforSpecial;
    /// Gems needed to buy; 0 or less means no gem price.
    int gemPrice = 0;
    /// Tickets needed to buy; 0 or less means no ticket price.
    int ticketPrice = 0;

    bool operator==(const SkinConfig&) const = default;
};

}  // namespace game
