#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"
#include "game/ui/BuildTabConfig.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class TowerTab;
class TowerUI;

/// The build panel, opened by tapping an empty cell of the player's room: tabs of device
/// entries, each with its price, the room's count against the kind's limit and the gun's
/// requirement. Closes on EventUpgradeClose (every purchase posts it) and on its close button.
class TowerBuild : public engine::Component {
public:
    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::Button> _closeBtn;
    engine::Handle<engine::GameObject> _handTut;  // points at the shock engine's tab
    std::vector<engine::Handle<TowerTab>> _towerTabs;

    /// Builds the panel (hidden) under `canvas` with the given tabs.
    static TowerBuild& Create(engine::GameObject& canvas, const std::vector<BuildTabConfig>& tabs);

    bool isOpen() const;
    /// Rebuilds every tab's entries (done when the panel starts).
    void InitTabs();
    TowerTab* Tab(int index) const;
    /// The entry of a kind on whichever tab offers it, or null.
    TowerUI* Entry(TowerType type) const;
    void BtnClose_OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StaticBus_TowerBuild(const game::EventTowerBuild& e);
    void StaticBus_UpgradeClose(const game::EventUpgradeClose& e);
    void StaticBus_TowerBuildHandTut(const game::EventTowerBuildHandTut& e);
    void Close();

    bool initialised_ = false;
};

}  // namespace game
