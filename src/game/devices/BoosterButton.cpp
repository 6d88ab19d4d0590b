/*
 * Shows one shop entry and passes its buy press to BoosterManager, which checks and moves the gems
 * and stock; Init must run first, as it stores the config that a press buys.
 */
#include "game/devices/BoosterButton.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/devices/BoosterManager.h"

namespace game {

void BoosterButton::Init(const BoosterConfig& config) {
    _config = config;
    if (engine::Image* icon = _icon.Get()) icon->SetSprite(config.icon);
    if (engine::Text* text = _descriptionTxt.Get()) text->SetText(config.description);
    priceText_ = std::to_string(config.price);
    if (engine::Text* text = _priceTxt.Get()) text->SetText(priceText_);
    ShowAmount();
    engine::Button* button = _buyBtn.Get();
    // Init may run again to refill the entry; a second listener would make one press buy twice.
    if (button && !listening_) {
        listening_ = true;
        // The listener holds a handle, so a press after the entry is gone does nothing.
        engine::Handle<BoosterButton> self(this);
        button->onClick.AddListener([self] {
            if (BoosterButton* entry = self.Get()) entry->BtnBuy_OnClick();
        });
    }
}

bool BoosterButton::BtnBuy_OnClick() {
    if (!BoosterManager::Buy(_config)) return false;
    ShowAmount();
    return true;
}

void BoosterButton::ShowAmount() {
    amountText_ = std::to_string(BoosterManager::GetAmountBooster(_config.type));
    if (engine::Text* text = _amountTxt.Get()) text->SetText(amountText_);
}

bool BoosterButton::Inspect(nlohmann::json& out) const {
    out["type"] = std::string(ToString(_config.type));
    out["amount"] = amountText_;
    out["price"] = priceText_;
    return true;
}

}  // namespace game
