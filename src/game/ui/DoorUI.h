#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UpgradeCardUI.h"

namespace engine {
class GameObject;
}

namespace game {

class Door;

/// One offer of the door panel: the paying variant (`_type` 0: gold and energy) or the advert
/// variant (`_type` 1: a rewarded advert for a free upgrade) of the door's next level.
class DoorUI : public UpgradeCardUI {
public:
    static constexpr const char* kNamePrefix = "Door ";

    static DoorUI& Create(engine::GameObject& parent, const std::string& name, int type);

    /// Shows the door's next level; `price` marks the paying variant's opening (its hand).
    void Show(Door& door, bool price);
    /// "Door " and the door's level number after the upgrade (level + 2).
    static std::string DisplayName(const Door& door);

    Door* door() const { return _door.Get(); }

    void BtnUpgrade_OnClick() override;
    void OnReward(bool rewarded) override;

protected:
    void Update() override;

private:
    /// After a paid or watched upgrade: the panel closes and the door lesson moves on.
    void Success();

    engine::Handle<Door> _door;
};

}  // namespace game
