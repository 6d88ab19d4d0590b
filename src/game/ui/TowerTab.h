#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"
#include "game/level/TowerType.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class TowerUI;

/// One tab of the build panel: its button and the scrolling list of its kinds' entries. Only the
/// active tab's list is shown; every tab steps back when EventTowerBuildTab is posted.
class TowerTab : public engine::Component {
public:
    /// Row pitch of the entries (row height and gap), pixels.
    static constexpr float kRowPitch = 136.0f;

    engine::Handle<engine::GameObject>
        _contentTower;                              // parent of the entries (the scrolled content)
    engine::Handle<engine::GameObject> _entryArea;  // the visible list area (shown with the tab)
    engine::Handle<engine::Button> _tabBtn;
    engine::Handle<engine::Image> _tabImage;
    int _id = 0;
    std::vector<TowerType> _towerTypes;

    engine::GameObject* contentTower() const { return _contentTower.Get(); }
    int id() const { return _id; }
    bool active() const { return active_; }
    /// The entries in kind order (live ones only).
    std::vector<TowerUI*> entries() const;
    /// The entry of a kind on this tab, or null.
    TowerUI* Entry(TowerType type) const;

    /// Rebuilds the entries: one per kind of `_towerTypes`, in order, from the entry template,
    /// each showing its kind's template (kinds without a template are left out); remembers the
    /// tab's index.
    void Init(int index);
    /// Shows or hides the tab's list; the tab button takes the selected or deselected look.
    void Active(bool active);
    /// The tab button: every tab steps back, this one comes forward; on the first night, while
    /// the shock-engine lesson is taught, tapping the third tab (index 2) retires the panel's hand.
    void BtnTab_OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_TowerBuildTab(const game::EventTowerBuildTab& e);

    std::vector<engine::Handle<TowerUI>> entries_;
    bool active_ = false;
};

}  // namespace game
