/*
 * Runs one booster button as a small state machine: ready, cooling down or greyed. A press goes to
 * BoosterManager::Use, and the result decides which state comes next. The state lives in plain
 * fields that the widgets only mirror, so a missing widget never changes the outcome.
 */
#include "game/devices/BoosterUI.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void BoosterUI::Init(const BoosterConfig& config) {
    _config = config;
    if (engine::Image* icon = _icon.Get()) icon->SetSprite(config.icon);
    ShowAmount();
    const BoosterManager* manager = BoosterManager::instance();
    _timeCooldown = static_cast<float>(manager ? manager->GetCooldownBooster(config.type)
                                               : BoosterManager::kDefaultCooldown);
    SetFill(0.0f);
    engine::Button* button = _btn.Get();
    // Init may run again with another config; a second listener would run the press handler twice
    // per click.
    if (button && !listening_) {
        listening_ = true;
        // The listener holds a handle, not `this`, so a click after the component is gone does
        // nothing.
        engine::Handle<BoosterUI> self(this);
        button->onClick.AddListener([self] {
            if (BoosterUI* ui = self.Get()) ui->BtnBooster_OnClick();
        });
    }
}

void BoosterUI::BtnBooster_OnClick() {
    if (!ready()) return;
    BoosterManager* manager = BoosterManager::instance();
    if (!manager) return;
    lastUse_ = manager->Use(_config.type);
    switch (lastUse_) {
        case BoosterUse::NotInPlay:
        case BoosterUse::NoBossOnWay:
            return;
        case BoosterUse::NoDoor:
            StartCooldown();  // the stock is kept
            return;
        // Both results go on to the stock check: with 3 units a use leaves 2 and the button cools
        // down, with 1 it leaves 0 and the button greys.
        case BoosterUse::NoStock:
        case BoosterUse::Used:
            break;
    }
    ShowAmount();
    if (BoosterManager::GetAmountBooster(_config.type) <= 0)
        Grey();
    else
        StartCooldown();
}

void BoosterUI::ShowAmount() {
    amountText_ = std::to_string(BoosterManager::GetAmountBooster(_config.type));
    if (engine::Text* text = _amountTxt.Get()) text->SetText(amountText_);
}

void BoosterUI::SetFill(float amount) {
    fill_ = amount;
    if (engine::Image* fill = _fillImg.Get()) fill->SetFillAmount(amount);
}

void BoosterUI::SetInteractable(bool on) {
    if (engine::Button* button = _btn.Get()) button->SetInteractable(on);
}

void BoosterUI::Grey() {
    greyed_ = true;
    cooling_ = false;
    // A tween left running would keep writing the fill, and its completion would make the button
    // interactable again.
    cooldown_.Kill();
    SetFill(0.0f);
    SetInteractable(false);
    const engine::Color grey{kGrey, kGrey, kGrey, 1.0f};
    if (engine::Image* icon = _icon.Get()) icon->SetColor(grey);
    if (engine::Image* plate = _amountBg.Get()) plate->SetColor(grey);
}

void BoosterUI::StartCooldown() {
    cooling_ = true;
    SetInteractable(false);
    SetFill(1.0f);
    cooldown_.Kill();
    // The fill is the share of the cooldown still to run: 5 s into a 20 s cooldown it is 0.75. It
    // is set to 1 beforehand because the tween reads its value from `fill_`.
    cooldown_ = engine::Tween::Fill([this] { return fill_; }, [this](float v) { SetFill(v); }, 0.0f,
                                    _timeCooldown)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(this)
                    .OnComplete([this] {
                        cooling_ = false;
                        SetFill(0.0f);
                        SetInteractable(true);
                    });
}

void BoosterUI::OnDestroy() {
    // The tween's callbacks capture `this`, so it must not outlive the component.
    cooldown_.Kill();
}

bool BoosterUI::Inspect(nlohmann::json& out) const {
    out["type"] = std::string(ToString(_config.type));
    out["amount"] = amountText_;
    out["timeCooldown"] = _timeCooldown;
    out["fillAmount"] = fill_;
    out["coolingDown"] = cooling_;
    out["greyed"] = greyed_;
    return true;
}

}  // namespace game
