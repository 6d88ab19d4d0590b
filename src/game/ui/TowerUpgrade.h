#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Tower;
class TowerUI;
class TowerUIRemove;

/// The device panel, opened by tapping a device of the player's room: the entry for its next
/// level (hidden at its last level) and the removal entry with its refund. Closes on
/// EventUpgradeClose and on its close button.
class TowerUpgrade : public engine::Component {
public:
    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::GameObject> _content;
    engine::Handle<engine::Button> _closeBtn;
    engine::Handle<TowerUI> _towerUIUpgrade;
    engine::Handle<TowerUIRemove> _towerUIRemove;

    static TowerUpgrade& Create(engine::GameObject& canvas);

    bool isOpen() const;
    Tower* tower() const { return _tower.Get(); }
    void BtnClose_OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_TowerUpgrade(const game::EventTowerUpgrade& e);
    void StaticBus_UpgradeClose(const game::EventUpgradeClose& e);
    void Close();

    engine::Handle<Tower> _tower;
};

}  // namespace game
