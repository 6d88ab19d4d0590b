/*
 * Tests which taps in a night reach the game. Begin starts a small night with a camera over it and
 * seats the player in room 0; TapAt then turns a world position into a screen tap and runs frames
 * until it is handled. The outcome is read from event counters, one for each kind of panel a tap
 * can ask for, and from the cell's state.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/render/Camera.h"
#include "game/level/Tower.h"

namespace game::test {
namespace {

/// Taps on the cells, doors and computers of the small map, seen through a camera over room 0.
class RoomTapTest : public LevelFixture {
protected:
    void Begin(bool tutorialDone, std::vector<std::string> allowed = {}) {
        SetTutorialDone(tutorialDone);
        StartNight(SmallContent(3, 1, {}), nullptr,
                   std::make_unique<RecordingTutorialHooks>(calls, std::move(allowed)));
        // Stops the night's clocks, so the phase does not change by itself while the taps are
        // tested.
        gameplay->nightClocks = false;
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({8.0f, 4.0f, -10.0f});
        camera = &cameraObject.AddComponent<engine::Camera>(20.0f);  // all three rooms in view
        Step(kFrame);  // the map's parts start: cells switch their highlight and collider off
        Seat(player(), ownRoom());
        // Must follow the step above: activated earlier, the cells would be switched off again as
        // they start, and taps would miss them.
        for (const auto& c : ownRoom().cells) c->Active(true);
        Step(kFrame);
    }
    Room& ownRoom() { return *level().rooms[0].Get(); }
    Room& otherRoom() { return *level().rooms[1].Get(); }
    void TapAt(engine::Vec2 world) {
        // Goes through the camera, so the tap takes the same way from screen to object as a real
        // one.
        engine.GetSystem<engine::InputSystem>()->PushTap(camera->WorldToScreen({world, 0.0f}));
        Step(3 * kFrame);
    }
    engine::Vec2 At(const engine::Component& c) { return c.transform().position().xy(); }

    std::vector<std::string> calls;
    engine::Camera* camera = nullptr;
    EventCounter<game::EventTowerBuild> builds;
    EventCounter<game::EventTowerUpgrade> upgrades;
    EventCounter<game::EventDoorUpgrade> doors;
    EventCounter<game::EventComputerUpgrade> computers;
};

TEST_F(RoomTapTest, TapsOpenTheOwnRoomsCellsDoorAndComputer) {
    Begin(true);
    Cell& empty = *ownRoom().cells[0].Get();
    TapAt(At(empty));
    EXPECT_EQ(builds.count, 1);
    EXPECT_EQ(gameplay->cellSelect.Get(), &empty);
    EXPECT_EQ(empty.state, CellState::Build);

    Cell& held = *ownRoom().cells[3].Get();
    // An occupied cell must ask for an upgrade of this tower, where the empty one above asked for
    // a build.
    Tower* tower = held.BuildTower(TowerType::Gun);
    Step(kFrame);
    TapAt(At(held));
    ASSERT_EQ(upgrades.count, 1);
    EXPECT_EQ(upgrades.last->tower().Get(), tower);
    EXPECT_EQ(held.state, CellState::Upgrade);

    TapAt(At(*ownRoom().door.Get()));
    ASSERT_EQ(doors.count, 1);
    EXPECT_EQ(doors.last->door().Get(), ownRoom().door.Get());
    TapAt(At(*ownRoom().computer.Get()));
    EXPECT_EQ(computers.count, 1);
}

TEST_F(RoomTapTest, TapsOnAnotherRoomOrWhileDraggingAreIgnored) {
    Begin(true);
    // Makes the other room's cells tappable too, so that a missing event comes from the ownership
    // rule and not from a cell that is switched off.
    for (const auto& c : otherRoom().cells) c->Active(true);
    Step(kFrame);
    TapAt(At(*otherRoom().cells[0].Get()));
    TapAt(At(*otherRoom().door.Get()));
    EXPECT_EQ(builds.count + doors.count, 0) << "room without an owner";

    Gameplay::isDrag = true;
    // The same cell is tapped again below with only the flag changed, so the flag alone explains
    // the difference.
    TapAt(At(*ownRoom().cells[0].Get()));
    EXPECT_EQ(builds.count, 0);
    Gameplay::isDrag = false;
    TapAt(At(*ownRoom().cells[0].Get()));
    EXPECT_EQ(builds.count, 1);
}

TEST_F(RoomTapTest, DuringTheTutorialOnlyTheCurrentStepsTapsGoThrough) {
    Begin(false, {"Door"});
    TapAt(At(*ownRoom().cells[0].Get()));
    TapAt(At(*ownRoom().computer.Get()));
    EXPECT_EQ(builds.count + computers.count, 0);
    TapAt(At(*ownRoom().door.Get()));
    EXPECT_EQ(doors.count, 1);
    // The accepted tap on the door also tells the tutorial to put its door hint away.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowTutDoorUpgrade(false)"), calls.end());
}

}  // namespace
}  // namespace game::test
