/*
 * Opens the panels by taps and bus events, renders a frame of each, saves it as a picture and
 * measures the laid-out texts against their boxes. One offscreen platform serves a whole suite,
 * while each fixture test adds its own render system to the engine before the night starts. The
 * base fixture uses made-up content that puts both short and long forms into the rows; the derived
 * one loads the shipped content and tabs instead. The last test needs neither a night nor a
 * platform and checks the tab data alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextBlock.h"
#include "engine/storage/Resources.h"
#include "game/ui/ComputerUpgrade.h"
#include "game/ui/DoorRepair.h"
#include "game/ui/DoorUI.h"
#include "game/ui/DoorUpgrade.h"
#include "game/ui/TowerTab.h"
#include "game/ui/TowerUpgrade.h"

// Each panel drawn offscreen at 720x1280 with every device kind on the night: the pictures go to
// <build>/screenshots/panel_*.png, and every text shown must fit its box and the screen.

namespace game::test {
namespace {

/// A level record carrying every kind's value, so each kind reads what it needs.
nlohmann::json AnyLevel(int i) {
    // The index varies what a row has to show. Index 0 costs 40 gold, index 1 costs 80 and carries
    // the generator requirement, and index 2 costs 120 gold plus 5 energy, so two prices appear
    // together there.
    return PanelLevel(40 * (i + 1), i == 2 ? 5 : 0, 20 * (i + 1),
                      {{"damage", 10 + 5 * i},
                       {"attackRange", 3},
                       {"require", i == 1},
                       {"levelRequire", 2},
                       {"energy", i + 1},
                       {"goldCollect", 2 + i},
                       {"percentHPDoor", 5},
                       {"timeImmune", 3},
                       {"chanceShock", 20},
                       {"chanceTrap", 15},
                       {"percentAttackRange", 10},
                       {"percentHPReduce", 10},
                       {"percentReduceHPBoss", 5},
                       {"increaseAttackSpeed", 10},
                       {"reduceDamage", 20}});
}

// PanelContent supplies the rest of the night; the loop then overwrites its tower templates, so no
// kind is left without one.
LevelContent EveryKindContent() {
    LevelContent content = PanelContent();
    for (int k = 0; k < kTowerTypeCount; ++k) {
        const auto type = static_cast<TowerType>(k);
        // The limit decides whether a row shows a count: 100 means uncounted. Kinds whose number
        // divides by 3 get 100, the others 2 and the gun 6, so rows with and without a count are
        // both drawn.
        TowerTemplate tower = SmallTower(type, type == TowerType::Gun ? 6 : (k % 3 == 0 ? 100 : 2),
                                         {AnyLevel(0), AnyLevel(1), AnyLevel(2)});
        tower.timeShock = 2.0f;
        tower.timeTrap = 3.0f;
        tower.percentHP = 20.0f;
        tower.timeCoolDown = 10.0f;
        content.towers[static_cast<size_t>(k)] = tower;
    }
    return content;
}

class PanelScreensTest : public PanelFixture {
protected:
    // Runs once per suite, not per test. The derived fixture inherits it, so that suite creates
    // the platform again after the first one has released it.
    static void SetUpTestSuite() {
        platform_ = engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
    }
    // By now the last test's fixture object is gone, so nothing in it still uses the platform.
    // Releasing it here also keeps its destruction out of the program's static teardown.
    static void TearDownTestSuite() { platform_.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body; without it the next statement
        // would dereference a null pointer.
        ASSERT_TRUE(platform_);
        render = &engine.AddSystem<engine::RenderSystem>(
            *platform_, engine::RenderConfig{.assetsRoot = ROOMSIEGE_ASSETS_DIR,
                                             .clearColor = engine::Color::FromRgb(0x3A4A3A)});
        StartWithTabs(EveryKindContent(), BuildTabConfig::Defaults());
    }

    // Counterpart of the fixture's Start that takes the tab list and leaves the wallet to the
    // test. The order matters: the map's parts need a frame before the player is seated, the
    // recording hooks go in before the panels are made, and the panels need a frame of their own
    // before they are tapped.
    void StartWithTabs(LevelContent content, const std::vector<BuildTabConfig>& tabs) {
        StartNight(std::move(content));
        gameplay->nightClocks = false;
        Step(kFrame);
        Seat(player(), room(0));
        gameplay->SetTutorialHooks(std::make_unique<PanelTutorialHooks>(tutorialCalls));
        canvas = &engine::UIFactory::CreateCanvas("Canvas");
        panels = &LevelPanels::Create(*canvas, tabs);
        Step(kFrame);
    }

    /// Draws a frame, writes it as `name`.png and checks the texts under `root`.
    void Shoot(const std::string& name, const engine::GameObject& root) {
        // Callers may have just posted an event or changed a level, so one frame runs first to let
        // the widgets catch up before they are drawn.
        Step(kFrame);
        render->RenderFrame();
        const std::filesystem::path dir =
            std::filesystem::path(ROOMSIEGE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        // The picture is not compared with a stored one; the test asks just that it could be
        // written. The automatic judgement comes from the text measurements below.
        EXPECT_TRUE(render->Screenshot(dir / (name + ".png")));
        ExpectTextsFit(root);
    }

    void ExpectTextsFit(const engine::GameObject& root) {
        std::vector<engine::Text*> texts;
        root.GetComponentsInChildren<engine::Text>(texts);
        // With no texts found the loop would pass without checking anything.
        ASSERT_FALSE(texts.empty());
        for (engine::Text* text : texts) {
            if (text->text().empty()) continue;
            const auto box = engine::UISystem::ScreenRectOf(text->gameObject());
            ASSERT_TRUE(box.has_value()) << text->gameObject().Path();
            engine::TextBlock block;
            // The box width is the limit for the layout, so a text too long for its box shows up
            // as extra height. A box 40 high accepts a block of up to 42; the small allowances
            // here and on the width absorb rounding.
            const engine::TextLayout& layout =
                block.Layout(render->graphics(), text->text(), text->style(), box->width);
            SCOPED_TRACE(text->gameObject().Path() + ": \"" + text->PlainText() + "\"");
            EXPECT_GT(block.height(), 0.0f) << "the font draws it";
            EXPECT_LE(block.height(), box->height + 2.0f) << "spills over its box";
            EXPECT_LE(layout.width(), box->width + 1.0f);
            EXPECT_GE(box->x, 0.0f);
            EXPECT_GE(box->y, 0.0f);
            // The platform is created without a size, so these bounds have to agree with its
            // offscreen default.
            EXPECT_LE(box->x + box->width, 720.0f);
            EXPECT_LE(box->y + box->height, 1280.0f);
        }
    }

    static std::unique_ptr<engine::Platform> platform_;
    engine::RenderSystem* render = nullptr;
};

std::unique_ptr<engine::Platform> PanelScreensTest::platform_;

TEST_F(PanelScreensTest, BuildPanelTabsAreReadable) {
    Wallet(150, 2);
    TapCell(0);
    ASSERT_TRUE(build().isOpen());
    Shoot("panel_build", *build()._root.Get());
    // The opening tab has been drawn already, so the loop starts at 1. It relies on the default
    // tabs numbering at least three.
    for (int tab = 1; tab < 3; ++tab) {
        Tap(*build().Tab(tab)->_tabBtn.Get());
        EXPECT_TRUE(build().Tab(tab)->active());
        EXPECT_FALSE(build().Tab(0)->active());
        Shoot("panel_build_tab" + std::to_string(tab), *build()._root.Get());
    }
}

TEST_F(PanelScreensTest, DevicePanelIsReadable) {
    // The cell has to be occupied before the tap, or the build panel would open instead. With no
    // generator in the room, the gun's next level also puts its requirement line into the picture.
    Built(0, TowerType::Gun);
    Wallet(150, 0);
    TapCell(0);
    ASSERT_TRUE(panels->device->isOpen());
    Shoot("panel_device", *panels->device->_root.Get());
}

TEST_F(PanelScreensTest, DoorComputerAndRepairPanelsAreReadable) {
    Wallet(80, 0);
    SetTutorialDone(false);  // the door lesson: the paying offer shows its hand
    // Written to the field directly, so no SetState call lands in the record.
    tutorial().state_ = TutorialState::DoorUpgrade;
    framework::StaticBus<game::EventDoorUpgrade>::Post(game::EventDoorUpgrade(room(0).door.Get()));
    ASSERT_TRUE(panels->door->isOpen());
    EXPECT_TRUE(Shown(panels->door->_doorUIPrice->_handTut));
    Shoot("panel_door", *panels->door->_root.Get());
    // Closes the door panel before the next one opens, so that the pictures do not overlap.
    framework::StaticBus<game::EventUpgradeClose>::Post();
    SetTutorialDone(true);
    tutorial().state_ = TutorialState::None;

    room(0).computer->level = 1;  // its next level waits for door level 2
    framework::StaticBus<game::EventComputerUpgrade>::Post(
        game::EventComputerUpgrade(room(0).computer.Get()));
    ASSERT_TRUE(panels->computer->isOpen());
    Shoot("panel_computer", *panels->computer->_root.Get());
    framework::StaticBus<game::EventUpgradeClose>::Post();

    // One point more than full health breaks the door in a single hit, and the offer opens within
    // that call.
    door(0).OnHit(door(0).hpMax + 1.0f);
    ASSERT_TRUE(panels->repair->isOpen());
    Shoot("panel_repair", *panels->repair->_root.Get());
    Tap(*panels->repair->_closeBtn.Get());
}

/// The shipped devices and tabs: every entry of every tab fits its row.
class ShippedPanelScreensTest : public PanelScreensTest {
protected:
    // Replaces the base SetUp rather than calling it, since the base would already start a night
    // with the made-up content.
    void SetUp() override {
        ASSERT_TRUE(platform_);
        render = &engine.AddSystem<engine::RenderSystem>(
            *platform_, engine::RenderConfig{.assetsRoot = ROOMSIEGE_ASSETS_DIR});
        const engine::Resources assets(ROOMSIEGE_ASSETS_DIR);
        auto content = LevelContent::Load(assets);
        ASSERT_TRUE(content.has_value());
        StartWithTabs(std::move(*content), BuildTabConfig::Load(assets));
    }
};

TEST_F(ShippedPanelScreensTest, EveryShippedEntryFitsItsRow) {
    Wallet(100000, 100000);
    TapCell(0);
    ASSERT_TRUE(build().isOpen());
    int entries = 0;
    // Tab returns null past the last tab, so the count of shipped tabs is not fixed here.
    for (int tab = 0; build().Tab(tab); ++tab) {
        Tap(*build().Tab(tab)->_tabBtn.Get());
        entries += static_cast<int>(build().Tab(tab)->entries().size());
        Shoot("panel_build_shipped_tab" + std::to_string(tab), *build()._root.Get());
    }
    // A kind missing from the tabs, or one without a template, would leave the sum short.
    EXPECT_EQ(entries, kTowerTypeCount) << "every kind has a template and an entry";
}

TEST(BuildTabConfigTest, AuthoredTabsOfferEveryKindOnceInTeachingOrder) {
    const auto tabs = BuildTabConfig::Load(engine::Resources(ROOMSIEGE_ASSETS_DIR));
    ASSERT_GE(tabs.size(), 3u);
    // A multiset keeps repeats: a kind listed twice gives a count of 2 and a total one too high,
    // where a set would hide it.
    std::multiset<TowerType> kinds;
    for (const auto& tab : tabs) {
        EXPECT_FALSE(tab.name.empty());
        kinds.insert(tab.towerTypes.begin(), tab.towerTypes.end());
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kTowerTypeCount));
    for (int k = 0; k < kTowerTypeCount; ++k)
        EXPECT_EQ(kinds.count(static_cast<TowerType>(k)), 1u) << k;
    // The first night teaches the gun and the generator on the opening tab, the shock engine on
    // the third.
    const auto& first = tabs[0].towerTypes;
    EXPECT_NE(std::find(first.begin(), first.end(), TowerType::Gun), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), TowerType::EnergyGenerator), first.end());
    const auto& third = tabs[2].towerTypes;
    EXPECT_NE(std::find(third.begin(), third.end(), TowerType::ShockEngine), third.end());

    const auto parsed = BuildTabConfig::Parse(
        R"({"tabs": [{"name": "x", "towers": ["Gun", "Nope", "Gun", "Trap"]}]})");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].towerTypes, (std::vector<TowerType>{TowerType::Gun, TowerType::Trap}))
        << "unknown and repeated kinds are left out";
    // Unreadable text gives an empty list instead of an exception.
    EXPECT_TRUE(BuildTabConfig::Parse("not json").empty());
}

}  // namespace
}  // namespace game::test
