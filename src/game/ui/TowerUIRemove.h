#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Tower;

/// The device panel's removal entry: shows the gold handed back for the device at its current
/// level ("+{0}") and removes it from the selected cell.
class TowerUIRemove : public engine::Component {
public:
    static constexpr const char* kRefundFormat = "+{0}";

    engine::Handle<engine::Text> _goldRemoveTxt;
    engine::Handle<engine::Button> _removeBtn;

    /// The entry template (a row centred in `parent`).
    static TowerUIRemove& Create(engine::GameObject& parent, const std::string& name);

    void Show(Tower& tower);
    /// Refunds the device's goldRemove, removes it from the selected cell, posts EventUpgradeClose.
    void BtnRemove_OnClick();

    static std::string RefundText(int gold);
    Tower* tower() const { return _tower.Get(); }

private:
    engine::Handle<Tower> _tower;
};

}  // namespace game
