#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/devices/BoosterConfig.h"
#include "game/devices/BoosterManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

/// One button of the booster bar in a night: its icon, the stock left, and a fill that covers
/// the button while it cools down. A press uses the booster (BoosterManager::Use); after a use
/// the button cools down for the booster's coolDown seconds (scaled time), or, when that was
/// the last unit, greys and stays unusable for the rest of the night. Any widget may be
/// missing (headless runs): the button's state runs the same without them.
class BoosterUI : public engine::Component {
public:
    /// The tint of a button with nothing left.
    static constexpr float kGrey = 0.45f;

    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _fillImg;
    engine::Handle<engine::Image> _amountBg;  // the image behind the stock text
    engine::Handle<engine::Text> _amountTxt;
    engine::Handle<engine::Button> _btn;
    BoosterConfig _config;
    float _timeCooldown = 0.0f;  // seconds

    /// Fills the button from `config`: icon, stock, cooldown time; no fill.
    void Init(const BoosterConfig& config);
    /// The button's press.
    void BtnBooster_OnClick();

    BoosterType type() const { return _config.type; }
    /// A press would be taken now: not cooling down and not greyed.
    bool ready() const { return !cooling_ && !greyed_; }
    bool coolingDown() const { return cooling_; }
    bool greyed() const { return greyed_; }
    float fillAmount() const { return fill_; }
    const std::string& amountText() const { return amountText_; }
    /// What the last press came to.
    BoosterUse lastUse() const { return lastUse_; }

    bool Inspect(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void ShowAmount();
    void SetFill(float amount);
    void SetInteractable(bool on);
    /// Permanently unusable: not interactable, icon and stock plate greyed.
    void Grey();
    void StartCooldown();

    float fill_ = 0.0f;
    bool cooling_ = false;
    bool greyed_ = false;
    bool listening_ = false;
    BoosterUse lastUse_ = BoosterUse::NotInPlay;
    std::string amountText_;
    engine::TweenHandle cooldown_;
};

}  // namespace game
