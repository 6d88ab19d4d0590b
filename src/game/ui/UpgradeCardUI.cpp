/*
 * Assembles an upgrade card and refills it for each offer. Build creates the widgets and should
 * run before Present, which fills in the texts, prices and hand and selects a button by _type;
 * UpdatePrice then re-checks the paying button against the prices Present stored. The paying and
 * advert buttons occupy the same spot, so they must not be active together. Their clicks and the
 * advert's outcome end in BtnUpgrade_OnClick and OnReward.
 */
#include "game/ui/UpgradeCardUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/PanelKit.h"
#include "game/ui/UIButtonAdReward.h"

namespace game {

void UpgradeCardUI::Build(RewardPlacement placement, bool withRequire) {
    engine::GameObject& card = gameObject();
    _contentAvatar =
        &engine::UIFactory::CreateRect(card, "ContentAvatar", {0.0f, 170.0f}, {150.0f, 150.0f});
    _nameTxt =
        &PanelKit::Label(card, "Name", "", 32, {0.0f, 66.0f}, {310.0f, 44.0f}, PanelKit::kText);
    _descriptionTxt = &PanelKit::Label(card, "Description", "", 22, {0.0f, -12.0f}, {300.0f, 90.0f},
                                       PanelKit::kDescription);
    // Without this line _requireTxt stays unset, so code using it must check the handle first.
    // When made, it starts hidden.
    if (withRequire) {
        _requireTxt = &PanelKit::Label(card, "Require", "", 22, {0.0f, -96.0f}, {310.0f, 32.0f},
                                       PanelKit::kRequire);
        _requireTxt->gameObject().SetActive(false);
    }
    // The listeners capture a handle and not `this`, because an advert can answer after the card
    // is gone; the call is then dropped.
    engine::Handle<UpgradeCardUI> self(this);
    engine::Button& upgrade = PanelKit::MakeButton(card, "BtnUpgrade", "", {12.0f, -192.0f},
                                                   {220.0f, 96.0f}, PanelKit::kBuy);
    upgrade.onClick.AddListener([self] {
        if (UpgradeCardUI* c = self.Get()) c->BtnUpgrade_OnClick();
    });
    _upgradeBtn = &upgrade;
    _coinObj =
        &PanelKit::Badge(upgrade.gameObject(), "Coin", PanelKit::kGold, "G", _coinPriceTxt, 28);
    _energyObj = &PanelKit::Badge(upgrade.gameObject(), "Energy", PanelKit::kEnergy, "E",
                                  _energyPriceTxt, 28);
    // Same position and size as the paying button, which it replaces on advert cards.
    engine::Button& advert = PanelKit::MakeButton(card, "BtnReward", "AD", {12.0f, -192.0f},
                                                  {220.0f, 96.0f}, PanelKit::kAdvert, 34);
    UIButtonAdReward& reward = advert.gameObject().AddComponent<UIButtonAdReward>();
    reward._placement = placement;
    reward.eventReward.AddListener([self](bool rewarded) {
        if (UpgradeCardUI* c = self.Get()) c->OnReward(rewarded);
    });
    _rewardBtn = &reward;
    _handTut = &PanelKit::Hand(card, {-128.0f, -192.0f});
    // Sets the starting visibility from the current _type. Present repeats this, so a later change
    // of type takes effect there.
    upgrade.gameObject().SetActive(_type == kPaying);
    advert.gameObject().SetActive(_type == kAdvert);
}

engine::Button* UpgradeCardUI::rewardButton() const {
    const UIButtonAdReward* reward = _rewardBtn.Get();
    // Null before Build or once the reward component is gone; Present then skips the advert side.
    return reward ? reward->button() : nullptr;
}

void UpgradeCardUI::Present(const std::string& avatar, const std::string& caption,
                            engine::Color tile, const std::string& name,
                            const std::string& description, int gold, int energy, bool hand) {
    // Each widget is checked on its own, so a missing one does not stop the rest from being
    // filled.
    if (engine::GameObject* content = _contentAvatar.Get())
        PanelKit::ReplaceAvatar(*content, avatar, caption, tile);
    if (engine::Text* t = _nameTxt.Get()) t->SetText(name);
    if (engine::Text* t = _descriptionTxt.Get()) t->SetText(description);
    engine::Button* upgrade = _upgradeBtn.Get();
    engine::Button* advert = rewardButton();
    if (upgrade) {
        upgrade->gameObject().SetActive(_type == kPaying);
        // Both buttons become clickable again, so a disabled state from the previous offer does
        // not carry over. This ignores the price: on a paying card UpdatePrice has to follow to
        // apply it.
        upgrade->SetInteractable(true);
    }
    if (advert) {
        advert->gameObject().SetActive(_type == kAdvert);
        advert->SetInteractable(true);
    }
    // Kept for UpdatePrice, which takes no prices of its own.
    _gold = gold;
    _energy = energy;
    // Badge layout matters only on paying cards. The price texts below are set for either type,
    // but on an advert card they sit under the inactive paying button.
    if (_type == kPaying)
        PanelKit::PlaceBadges(_coinObj.Get(), _energyObj.Get(), _coinPriceTxt.Get(),
                              _energyPriceTxt.Get(), gold, energy);
    if (engine::Text* t = _coinPriceTxt.Get()) t->SetText(std::to_string(gold));
    if (engine::Text* t = _energyPriceTxt.Get()) t->SetText(std::to_string(energy));
    PanelKit::SetShown(_handTut, hand);
}

void UpgradeCardUI::UpdatePrice() {
    // An advert card has no price to meet, so its button is left as Present set it.
    if (_type != kPaying) return;
    if (engine::Button* upgrade = _upgradeBtn.Get())
        PanelKit::EnableByPrice(*upgrade, _gold, _energy);
}

}  // namespace game
