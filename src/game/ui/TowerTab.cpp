/*
 * Fills one tab of the build panel with entries and switches its list on and off. Init needs the
 * content object and the kinds to be set beforehand; it replaces the rows and sizes the content to
 * fit them. Selection is shared between tabs through EventTowerBuildTab: each tab deactivates
 * itself on it, and whoever posted it then activates the chosen one.
 */
#include "game/ui/TowerTab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataLevel.h"
#include "game/data/DataTutorial.h"
#include "game/level/Gameplay.h"
#include "game/ui/PanelKit.h"
#include "game/ui/TowerUI.h"

namespace game {

void TowerTab::Awake() {
    framework::StaticBus<game::EventTowerBuildTab>::Subscribe(this,
                                                              &TowerTab::StaticBus_TowerBuildTab);
}

void TowerTab::OnDestroy() {
    framework::StaticBus<game::EventTowerBuildTab>::Unsubscribe(this,
                                                                &TowerTab::StaticBus_TowerBuildTab);
}

std::vector<TowerUI*> TowerTab::entries() const {
    std::vector<TowerUI*> out;
    for (const auto& e : entries_)
        if (TowerUI* ui = e.Get()) out.push_back(ui);
    return out;
}

TowerUI* TowerTab::Entry(TowerType type) const {
    for (TowerUI* ui : entries())
        if (ui->type() == type) return ui;
    return nullptr;
}

void TowerTab::Init(int index) {
    _id = index;
    engine::GameObject* content = _contentTower.Get();
    if (!content) return;
    // Loops over a copy of the child list, so destroying children cannot disturb the iteration.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(content->transform().children())) {
        child->gameObject().SetActive(false);
        engine::GameObject::Destroy(&child->gameObject());
    }
    entries_.clear();
    // A kind the night has no template of gets no entry (ShowTemplate logs it).
    for (const TowerType type : _towerTypes) {
        TowerUI& entry =
            TowerUI::Create(*content, std::string("Tower_") + std::string(ToString(type)), true);
        if (!entry.ShowTemplate(type)) {
            entry.gameObject().SetActive(false);
            engine::GameObject::Destroy(&entry.gameObject());
            continue;
        }
        // The row number is the count of accepted entries, so a kind that was skipped leaves no
        // gap.
        const float row = static_cast<float>(entries_.size());
        if (auto* rect = entry.gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            // Measured from the content's top edge: row 2 lies 2 * 136 = 272 pixels plus half an
            // entry's height below it.
            rect->SetAnchoredPosition({0.0f, -(kRowPitch * row + TowerUI::kSize.y * 0.5f)});
        }
        entries_.emplace_back(&entry);
    }
    // The content is anchored to the top of the list area and as tall as its rows.
    if (auto* rect = content->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({TowerUI::kSize.x, kRowPitch * static_cast<float>(entries_.size())});
}

void TowerTab::Active(bool active) {
    active_ = active;
    PanelKit::SetShown(_entryArea, active);
    if (engine::Image* image = _tabImage.Get())
        image->SetColor(active ? PanelKit::kTabSelected : PanelKit::kTabDeselected);
}

void TowerTab::StaticBus_TowerBuildTab(const game::EventTowerBuildTab&) {
    Active(false);
}

void TowerTab::BtnTab_OnClick() {
    // The event reaches this tab too and hides its list, so Active(true) has to follow the post.
    framework::StaticBus<game::EventTowerBuildTab>::Post();
    Active(true);
    Gameplay* gameplay = Gameplay::Current();
    // The lesson goes by tab position, while TowerBuild places the hand by kind; the tab offering
    // the shock engine must stay at index 2 for the two to agree.
    const bool btsLesson = !DataTutorial::completeTutBuildBTS() && _id == 2 && gameplay &&
                           gameplay->tutorial().state() == TutorialState::BuildBTS &&
                           DataLevel::level().value() == 0;
    if (btsLesson) framework::StaticBus<game::EventTowerBuildHandTut>::Post();
}

}  // namespace game
