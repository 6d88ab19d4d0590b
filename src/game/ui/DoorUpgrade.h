#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Door;
class DoorUI;

/// The door panel, opened by tapping the player's door: the next level for gold and energy or
/// for a rewarded advert. A door at its last level keeps the panel closed and says so.
class DoorUpgrade : public engine::Component {
public:
    static constexpr const char* kMaxLevelNotice = "The door has reached its maximum level";

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::Button> _closeBtn;
    engine::Handle<DoorUI> _doorUIPrice;
    engine::Handle<DoorUI> _doorUIReward;

    static DoorUpgrade& Create(engine::GameObject& canvas);

    bool isOpen() const;
    void BtnClose_OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_DoorUpgrade(const game::EventDoorUpgrade& e);
    void StaticBus_UpgradeClose(const game::EventUpgradeClose& e);
    void Close();
};

}  // namespace game
