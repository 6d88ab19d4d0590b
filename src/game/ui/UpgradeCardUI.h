#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/RewardPlacement.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIButtonAdReward;

/// What the door and computer panels' two offers share: a card with the next level's picture,
/// name and description, and either the paying button with its price badges (`_type` 0) or the
/// rewarded-advert button for a free upgrade (`_type` 1).
class UpgradeCardUI : public engine::Component {
public:
    static constexpr int kPaying = 0;
    static constexpr int kAdvert = 1;
    static constexpr engine::Vec2 kSize{330.0f, 560.0f};

    int _type = kPaying;
    engine::Handle<engine::GameObject> _contentAvatar;
    engine::Handle<engine::Text> _nameTxt;
    engine::Handle<engine::Text> _descriptionTxt;
    engine::Handle<engine::Text> _requireTxt;  // computers only
    engine::Handle<engine::GameObject> _coinObj;
    engine::Handle<engine::GameObject> _energyObj;
    engine::Handle<engine::Text> _coinPriceTxt;
    engine::Handle<engine::Text> _energyPriceTxt;
    engine::Handle<engine::Button> _upgradeBtn;
    engine::Handle<UIButtonAdReward> _rewardBtn;
    engine::Handle<engine::GameObject> _handTut;

    int gold() const { return _gold; }
    int energy() const { return _energy; }

    /// The paying button.
    virtual void BtnUpgrade_OnClick() = 0;
    /// The advert's outcome (true: watched, the upgrade is free).
    virtual void OnReward(bool rewarded) = 0;

protected:
    /// Makes the card's parts under this component's object.
    void Build(RewardPlacement placement, bool withRequire);
    /// Fills the parts: picture, name, description, the variant's button, the price badges
    /// (paying variant), the prices, and the hand (shown only when `hand`). Both buttons start
    /// pressable; the per-frame rules take over from there.
    void Present(const std::string& avatar, const std::string& caption, engine::Color tile,
                 const std::string& name, const std::string& description, int gold, int energy,
                 bool hand);
    /// The paying variant's per-frame price rule.
    void UpdatePrice();
    engine::Button* rewardButton() const;

    int _gold = 0;
    int _energy = 0;
};

}  // namespace game
