/*
 * Builds the build panel's widgets in code and runs its opening and closing. Create wires the
 * tabs, the close button and the hand, then hides the root; only that root is switched on and off,
 * while the component itself stays on the parent object and listens to the bus. An opening event
 * fills the tabs if that has not happened yet, shows the root, resets the entries and brings the
 * first tab forward. The close button and EventUpgradeClose both end in Close, which hides the
 * root and then lets the tutorial check its progress.
 */
#include "game/ui/TowerBuild.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "game/devices/TowerManager.h"
#include "game/level/Gameplay.h"
#include "game/ui/PanelKit.h"
#include "game/ui/TowerTab.h"
#include "game/ui/TowerUI.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kFramePosition{0.0f, -55.0f};
constexpr Vec2 kFrameSize{704.0f, 1090.0f};
constexpr float kTabY = 495.0f;
constexpr Vec2 kTabSize{196.0f, 76.0f};
// Tab centres step by 206, so buttons 196 wide leave a gap of 10; indices 0, 1 and 2 sit at x
// -246, -40 and 166.
constexpr float kTabPitch = 206.0f;
constexpr float kFirstTabX = -246.0f;
constexpr Vec2 kListPosition{0.0f, -45.0f};
constexpr Vec2 kListSize{TowerUI::kSize.x, 980.0f};

TowerTab& CreateTab(GameObject& frame, const BuildTabConfig& config, int index) {
    // The tab's object has the frame's size and no offset, so the button and list positions below
    // read as frame positions. The kinds are only stored here; the entries are made later by
    // TowerTab::Init.
    GameObject& tabObject = engine::UIFactory::CreateRect(frame, "Tab" + std::to_string(index),
                                                          {0.0f, 0.0f}, kFrameSize);
    TowerTab& tab = tabObject.AddComponent<TowerTab>();
    tab._towerTypes = config.towerTypes;
    tab._id = index;

    engine::Button& button =
        PanelKit::MakeButton(tabObject, "BtnTab", config.name,
                             {kFirstTabX + kTabPitch * static_cast<float>(index), kTabY}, kTabSize,
                             PanelKit::kTabDeselected, 30);
    tab._tabBtn = &button;
    tab._tabImage = button.gameObject().GetComponent<engine::Image>();
    // The listener keeps a handle instead of a reference, so a click after the tab is gone does
    // nothing.
    engine::Handle<TowerTab> self(&tab);
    button.onClick.AddListener([self] {
        if (TowerTab* t = self.Get()) t->BtnTab_OnClick();
    });

    // The list: a clipped scroll area whose content is anchored to its top.
    GameObject& area = engine::UIFactory::CreateRect(tabObject, "List", kListPosition, kListSize);
    area.AddComponent<engine::Image>(engine::Color::Clear());
    area.AddComponent<engine::RectMask2D>();
    area.AddComponent<engine::ScrollRect>();
    GameObject& content = engine::UIFactory::CreateRect(area, "Content", {0.0f, 0.0f},
                                                        {kListSize.x, 0.0f}, {0.5f, 1.0f});
    // With the pivot on the top edge as well as the anchor, the content grows downwards when Init
    // sets its height, and the first row stays at the top.
    if (auto* rect = content.GetComponent<engine::RectTransform>()) rect->SetPivot({0.5f, 1.0f});
    tab._entryArea = &area;
    tab._contentTower = &content;
    // Hidden to match the tab's initial active_ of false and the deselected colour given to its
    // button.
    area.SetActive(false);
    return tab;
}

}  // namespace

TowerBuild& TowerBuild::Create(GameObject& canvas, const std::vector<BuildTabConfig>& tabs) {
    GameObject& object = engine::UIFactory::CreateStretched(canvas, "TowerBuild");
    TowerBuild& panel = object.AddComponent<TowerBuild>();
    GameObject& root = PanelKit::Root(object, "Root");
    panel._root = &root;
    GameObject& frame =
        PanelKit::Box(root, "Frame", kFramePosition, kFrameSize, PanelKit::kFrame, 26.0f);
    // If several tabs list the shock engine, the last one wins; if none does, the hand falls back
    // to tab 0.
    int shockTab = -1;
    for (size_t i = 0; i < tabs.size(); ++i) {
        panel._towerTabs.emplace_back(&CreateTab(frame, tabs[i], static_cast<int>(i)));
        for (TowerType type : tabs[i].towerTypes)
            if (type == TowerType::ShockEngine) shockTab = static_cast<int>(i);
    }
    engine::Button& close = PanelKit::CloseButton(frame, {306.0f, kTabY});
    panel._closeBtn = &close;
    engine::Handle<TowerBuild> self(&panel);
    close.onClick.AddListener([self] {
        if (TowerBuild* p = self.Get()) p->BtnClose_OnClick();
    });
    // The panel's hand points down at the tab that offers the shock engine from above the
    // frame, so it covers neither the tab's caption nor an entry's count.
    const float handX = kFirstTabX + kTabPitch * static_cast<float>(shockTab < 0 ? 0 : shockTab);
    // With the shock engine on tab 2, x is -246 + 206 * 2 = 166 and y is 495 + 38 + 44 = 577.
    panel._handTut =
        &PanelKit::Hand(frame, {handX, kTabY + kTabSize.y * 0.5f + 44.0f}, PanelKit::kPointDown);
    root.SetActive(false);
    return panel;
}

void TowerBuild::Awake() {
    framework::StaticBus<game::EventTowerBuild>::Subscribe(this, &TowerBuild::StaticBus_TowerBuild);
    framework::StaticBus<game::EventUpgradeClose>::Subscribe(this,
                                                             &TowerBuild::StaticBus_UpgradeClose);
    framework::StaticBus<game::EventTowerBuildHandTut>::Subscribe(
        this, &TowerBuild::StaticBus_TowerBuildHandTut);
}

void TowerBuild::OnDestroy() {
    framework::StaticBus<game::EventTowerBuild>::Unsubscribe(this,
                                                             &TowerBuild::StaticBus_TowerBuild);
    framework::StaticBus<game::EventUpgradeClose>::Unsubscribe(this,
                                                               &TowerBuild::StaticBus_UpgradeClose);
    framework::StaticBus<game::EventTowerBuildHandTut>::Unsubscribe(
        this, &TowerBuild::StaticBus_TowerBuildHandTut);
}

void TowerBuild::Start() {
    PanelKit::SetShown(_root, false);
    // The templates are installed with the night's content; without them the tabs wait for the
    // first opening.
    if (TowerManager::hasInstance() && !TowerManager::instance()->templates().empty()) InitTabs();
}

// Each tab receives its position in the vector as its index. The flag keeps later openings from
// rebuilding; a direct call still rebuilds, because TowerTab::Init drops the old entries first.
void TowerBuild::InitTabs() {
    for (size_t i = 0; i < _towerTabs.size(); ++i)
        if (TowerTab* tab = _towerTabs[i].Get()) tab->Init(static_cast<int>(i));
    initialised_ = true;
}

bool TowerBuild::isOpen() const {
    const GameObject* root = _root.Get();
    return root && root->activeSelf();
}

// Null both for an index out of range and for a tab that no longer exists.
TowerTab* TowerBuild::Tab(int index) const {
    if (index < 0 || index >= static_cast<int>(_towerTabs.size())) return nullptr;
    return _towerTabs[static_cast<size_t>(index)].Get();
}

TowerUI* TowerBuild::Entry(TowerType type) const {
    // Tabs are searched in order, so a kind offered on two tabs yields the entry of the earlier
    // one.
    for (const auto& handle : _towerTabs)
        if (const TowerTab* tab = handle.Get())
            if (TowerUI* entry = tab->Entry(type)) return entry;
    return nullptr;
}

void TowerBuild::StaticBus_TowerBuild(const game::EventTowerBuild&) {
    if (!initialised_) InitTabs();
    PanelKit::SetShown(_root, true);
    // A fresh opening: no entry keeps a state left over from an earlier one.
    for (const auto& handle : _towerTabs)
        if (const TowerTab* tab = handle.Get())
            for (TowerUI* entry : tab->entries()) entry->ResetButton();
    // Every tab answers this event by deactivating itself, so it must come before Active(true);
    // the other way round the first tab would be switched off again.
    framework::StaticBus<game::EventTowerBuildTab>::Post();
    if (TowerTab* first = Tab(0)) first->Active(true);
    // Hidden first, so a hand left from an earlier opening disappears unless the lesson is still
    // running.
    PanelKit::SetShown(_handTut, false);
    Gameplay* gameplay = Gameplay::Current();
    if (gameplay && gameplay->tutorial().IsTutorialBTS()) PanelKit::SetShown(_handTut, true);
}

void TowerBuild::StaticBus_TowerBuildHandTut(const game::EventTowerBuildHandTut&) {
    PanelKit::SetShown(_handTut, false);
}

void TowerBuild::StaticBus_UpgradeClose(const game::EventUpgradeClose&) {
    Close();
}

void TowerBuild::BtnClose_OnClick() {
    Close();
}

void TowerBuild::Close() {
    // TowerUI posts EventUpgradeClose after upgrades as well as builds, so it can arrive while
    // this panel is hidden; the tutorial check must not run then.
    if (!isOpen()) return;
    PanelKit::SetShown(_root, false);
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->tutorial().CheckTutorial();
}

}  // namespace game
