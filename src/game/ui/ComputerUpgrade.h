#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ComputerUI;

/// The computer panel, opened by tapping the player's computer: the next level for gold and
/// energy or for a rewarded advert, each held back by the door level it requires. A computer at
/// its last level keeps the panel closed and says so.
class ComputerUpgrade : public engine::Component {
public:
    static constexpr const char* kMaxLevelNotice = "The computer has reached its maximum level";

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::Button> _closeBtn;
    engine::Handle<ComputerUI> _computerUIPrice;
    engine::Handle<ComputerUI> _computerUIReward;

    static ComputerUpgrade& Create(engine::GameObject& canvas);

    bool isOpen() const;
    void BtnClose_OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_ComputerUpgrade(const game::EventComputerUpgrade& e);
    void StaticBus_UpgradeClose(const game::EventUpgradeClose& e);
    void Close();
};

}  // namespace game
