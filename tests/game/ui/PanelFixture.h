#pragma once

// The build and upgrade panels on the small hand-built night of the level tests: the player is
// seated in room 0 and the panels sit on a canvas of their own, driven by the engine's
// interface (taps go through the input system like a player's).

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/level/LevelFixture.h"
#include "game/level/PlayerActions.h"
#include "game/level/Tower.h"
#include "game/ui/BuildTabConfig.h"
#include "game/ui/LevelPanels.h"
#include "game/ui/TowerBuild.h"
#include "game/ui/TowerUI.h"

namespace game::test {

/// Records what the panels ask and tell the tutorial; the lesson state is settable.
class PanelTutorialHooks : public LevelTutorialHooks {
public:
    explicit PanelTutorialHooks(std::vector<std::string>& calls) : calls_(calls) {}
    TutorialState state() const override { return state_; }
    void SetState(TutorialState s) override {
        state_ = s;
        calls_.push_back("SetState(" + std::to_string(static_cast<int>(s)) + ")");
    }
    void CheckTutorial() override { calls_.push_back("CheckTutorial"); }
    void ShowTutBuild(bool show) override {
        calls_.push_back(show ? "ShowTutBuild(true)" : "ShowTutBuild(false)");
    }
    void ShowTutComputerUpgrade(bool show) override {
        calls_.push_back(show ? "ShowTutComputerUpgrade(true)" : "ShowTutComputerUpgrade(false)");
    }
    void CheckTutorialTower(TowerType type) override {
        calls_.push_back("CheckTutorialTower(" + std::string(ToString(type)) + ")");
    }
    bool IsTutorialGun() const override { return state_ == TutorialState::BuildGun; }

    TutorialState state_ = TutorialState::None;

private:
    std::vector<std::string>& calls_;
};

inline nlohmann::json PanelLevel(int gold, int energy, int goldRemove,
                                 nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json j = {
        {"skin", "lv"}, {"goldPrice", gold}, {"energyPrice", energy}, {"goldRemove", goldRemove}};
    j.update(extra);
    return j;
}

inline nlohmann::json PanelGunLevel(int gold, int energy, int goldRemove, bool require,
                                    int levelRequire) {
    return PanelLevel(
        gold, energy, goldRemove,
        {{"damage", 10}, {"attackRange", 3}, {"require", require}, {"levelRequire", levelRequire}});
}

/// Guns (3 a room; the second level needs an energy generator of level 2), generators (3 a
/// room), a fridge priced in gold and energy (1 a room), a siren priced in energy only and not
/// counted (limit 100), a free repair engine (2 a room).
inline LevelContent PanelContent() {
    LevelContent content = SmallContent(3, 1);
    content.towers[static_cast<size_t>(TowerType::Gun)] =
        SmallTower(TowerType::Gun, 3,
                   {PanelGunLevel(20, 0, 10, false, 0), PanelGunLevel(40, 0, 25, true, 2),
                    PanelGunLevel(80, 5, 60, false, 0)});
    content.towers[static_cast<size_t>(TowerType::EnergyGenerator)] =
        SmallTower(TowerType::EnergyGenerator, 3,
                   {PanelLevel(30, 0, 15, {{"energy", 1}}), PanelLevel(60, 0, 30, {{"energy", 2}}),
                    PanelLevel(90, 0, 45, {{"energy", 3}})});
    content.towers[static_cast<size_t>(TowerType::Fridge)] =
        SmallTower(TowerType::Fridge, 1,
                   {PanelLevel(50, 5, 20, {{"reduceDamage", 10}}),
                    PanelLevel(70, 6, 30, {{"reduceDamage", 20}})});
    content.towers[static_cast<size_t>(TowerType::Siren)] =
        SmallTower(TowerType::Siren, 100, {PanelLevel(0, 8, 4, {{"timeImmune", 3}})});
    content.towers[static_cast<size_t>(TowerType::RepairEngine)] =
        SmallTower(TowerType::RepairEngine, 2, {PanelLevel(0, 0, 0, {{"percentHPDoor", 5}})});
    return content;
}

/// Three tabs; the third has no kind with a template on this night.
inline std::vector<BuildTabConfig> PanelTabs() {
    using T = TowerType;
    return {{"A", {T::Gun, T::EnergyGenerator, T::Fridge}},
            {"B", {T::Siren, T::RepairEngine}},
            {"C", {T::ShockEngine}}};
}

class PanelFixture : public LevelFixture {
protected:
    PanelFixture() {
        SetTutorialDone(true);
        GameManager::instance()->skillTreeConfigs.clear();
    }
    ~PanelFixture() override { GameManager::instance()->skillTreeConfigs.clear(); }

    /// Starts the night, seats the player in room 0 with an empty wallet and makes the panels.
    void Start(LevelContent content = PanelContent()) {
        StartNight(std::move(content));
        gameplay->nightClocks = false;  // the tests choose when play begins
        Step(kFrame);                   // the map's parts start
        Seat(player(), room(0));
        gameplay->SetTutorialHooks(std::make_unique<PanelTutorialHooks>(tutorialCalls));
        Wallet(0, 0);
        canvas = &engine::UIFactory::CreateCanvas("Canvas");
        panels = &LevelPanels::Create(*canvas, PanelTabs());
        Step(kFrame);  // the panels start
    }

    PanelTutorialHooks& tutorial() {
        return static_cast<PanelTutorialHooks&>(gameplay->tutorial());
    }
    Cell& cell(size_t i) { return *room(0).cells.at(i).Get(); }
    void Wallet(int gold, int energy) {
        player().gold = gold;
        player().energy = energy;
    }
    /// Builds a device on cell i (free of charge) and raises it to `level`.
    Tower& Built(size_t i, TowerType type, int level = 0) {
        Tower* tower = cell(i).BuildTower(type);
        EXPECT_NE(tower, nullptr);
        Step(kFrame);  // the device's own start
        while (tower->level < level) tower->LevelUp();
        return *tower;
    }
    /// Taps a cell of the player's room as the room's tap handling does, then lets a frame run.
    void TapCell(size_t i) {
        cell(i).ClickCell();
        Step(kFrame);
    }
    /// Presses a widget's button the way a player does: a touch down and up on its centre.
    void Tap(const engine::Button& button) {
        const auto centre = engine::UISystem::ScreenCenterOf(button.gameObject());
        ASSERT_TRUE(centre.has_value()) << button.gameObject().Path() << " is not on screen";
        engine.GetSystem<engine::InputSystem>()->PushTap(*centre);
        Step(3 * kFrame);
    }

    TowerBuild& build() { return *panels->build.Get(); }
    TowerUI& entry(TowerType type) {
        TowerUI* e = build().Entry(type);
        EXPECT_NE(e, nullptr) << ToString(type);
        return *e;
    }

    static bool Shown(const engine::Handle<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::Text>& t) {
        return t && t->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Handle<engine::Text>& t) {
        return t ? t->text() : "<none>";
    }
    static engine::Vec2 At(const engine::Handle<engine::GameObject>& o) {
        return o->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    static bool Pressable(const engine::Handle<engine::Button>& b) {
        return b && b->interactable();
    }

    engine::UISystem& ui = engine.AddSystem<engine::UISystem>();
    engine::GameObject* canvas = nullptr;
    LevelPanels* panels = nullptr;
    std::vector<std::string> tutorialCalls;
};

}  // namespace game::test
