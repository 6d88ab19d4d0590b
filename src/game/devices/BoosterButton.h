#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/devices/BoosterConfig.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

/// One entry of the booster shop: the booster's icon, description, price and stock, and a buy
/// button that trades `price` gems for one unit ("宝石不足" and nothing else without enough
/// gems). The texts are kept as state too, so the entry works without its widgets.
class BoosterButton : public engine::Component {
public:
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _amountTxt;
    engine::Handle<engine::Text> _descriptionTxt;
    engine::Handle<engine::Text> _priceTxt;
    engine::Handle<engine::Button> _buyBtn;
    BoosterConfig _config;

    /// Fills the entry from `config`: icon, description, price and the current stock.
    void Init(const BoosterConfig& config);
    /// The buy button's press. Returns whether a unit was bought.
    bool BtnBuy_OnClick();

    const std::string& amountText() const { return amountText_; }
    const std::string& priceText() const { return priceText_; }
    const std::string& descriptionText() const { return _config.description; }

    bool Inspect(nlohmann::json& out) const override;

private:
    void ShowAmount();

    std::string amountText_;
    std::string priceText_;
    bool listening_ = false;
};

}  // namespace game
