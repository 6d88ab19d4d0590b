// The camera during the first night's lessons on the shipped office map: wherever the player
// sits down, the waiting supply crate and each later lesson's hand and target are brought
// into the part of the screen the HUD leaves clear.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/DataLevel.h"
#include "game/level/AirdropSupply.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/ui/HudLayout.h"
#include "game/ui/Tutorial.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;

Rect Around(Vec2 at, Vec2 half) {
    return {at.x - half.x, at.y - half.y, 2.0f * half.x, 2.0f * half.y};
}

class LessonCameraTest : public UiFixture, public ::testing::WithParamInterface<int> {
protected:
    /// The shipped first night on fresh records, in its ready state.
    void BeginFirstNight() {
        SetTutorialDone(false);
        DataTutorial::SetCompleteTutAirdrop(false);
        DataLevel::level().SetValue(0);
        auto content = LevelContent::Load(engine::Resources(ROOMSIEGE_ASSETS_DIR));
        ASSERT_TRUE(content.has_value());
        ASSERT_EQ(content->levels.at(0).map, "office");
        BuildScene(std::move(*content), 0);
        StepUntil(GameState::Readdy, 4.0);
        ASSERT_EQ(gameplay->state, GameState::Readdy);
    }
    /// The player claims room `index`'s computer, as walking onto it does.
    Room& Claim(size_t index) {
        Room& r = room(index);
        Computer& computer = *r.computer.Get();
        computer.character = nullptr;  // a bot on its way has not sat down yet
        player().computer = &computer;
        computer.Working(player());
        player().OnWorking();
        return r;
    }
    Tutorial& teacher() { return *Tutorial::Current(); }
    Vec2 HandAt() { return teacher().handTut()->transform().position().xy(); }
    /// Whether the hand, with the thing it points at, is on screen once the camera settled.
    void ExpectHandOnScreen(Vec2 target, Vec2 half, const std::string& what) {
        Step(CameraManager::kMoveDuration + 0.1);
        const Vec2 hand = HandAt();
        EXPECT_TRUE(camera().OnScreen(Around(target, half))) << what;
        EXPECT_TRUE(camera().OnScreen(Around(hand, {0.3f, 0.3f}))) << what << "'s hand";
    }
};

TEST_P(LessonCameraTest, EachLessonsTargetIsOnScreenFromEveryRoomThePlayerCanClaim) {
    BeginFirstNight();
    const auto index = static_cast<size_t>(GetParam());
    if (index >= level().rooms.size()) GTEST_SKIP() << "the office has fewer rooms";
    Room& own = Claim(index);
    SCOPED_TRACE(own.gameObject().name());

    // The first crate falls and waits six units down, on screen with its hand.
    Step(5.0);
    const AirdropSupply& crate = *gameplay->airdropSupply.Get();
    ASSERT_TRUE(crate.isSpawn());
    ASSERT_FALSE(crate.falling()) << "the first lesson's crate waits";
    const Vec2 waiting = crate.transform().position().xy();
    EXPECT_NEAR(waiting.y, crate.startPosition().y - AirdropSupply::kTutorialStopDepth, 0.1f);
    const Rect e = Tutorial::kCrateExtent;
    EXPECT_TRUE(camera().OnScreen({waiting.x + e.x, waiting.y + e.y, e.width, e.height}));

    // The later lessons, as the panels hand them over.
    teacher().SetState(TutorialState::DoorUpgrade);
    teacher().ShowTutDoorUpgrade(true);
    ExpectHandOnScreen(own.door->transform().position().xy(), Tutorial::kHalfDoor, "the door");
    teacher().SetState(TutorialState::ComputerUpgrade);
    teacher().ShowTutComputerUpgrade(true);
    ExpectHandOnScreen(own.computer->transform().position().xy(), Tutorial::kHalfComputer,
                       "the computer");
    teacher().SetState(TutorialState::BuildGun);
    teacher().ShowTutBuild(true);
    ExpectHandOnScreen(own.cells.front()->transform().position().xy(), Tutorial::kHalfCell,
                       "the first cell");
}

INSTANTIATE_TEST_SUITE_P(OfficeRooms, LessonCameraTest, ::testing::Range(0, 8));

class SetPosOnTutTest : public UiFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SetPosOnTutTest, PutsTheCameraOverTheSeatedPlayerHigherInAnUprightRoom) {
    const bool reversed = GetParam();
    LevelContent content = SmallContent(3, 1, {});
    for (auto& r : content.maps.at("small").rooms) r.reverse = reversed;  // they are shuffled
    BuildScene(std::move(content));
    StepUntil(GameState::Readdy, 4.0);
    camera().SetTarget(nullptr);

    const float zBefore = camera().transform().position().z;
    camera().SetPosOnTut();
    EXPECT_FALSE(camera().moving()) << "nothing without a room";

    Seat(player(), room(0));
    const engine::Vec3 at = player().transform().position();
    camera().SetPosOnTut();
    EXPECT_TRUE(camera().moving());
    Step(CameraManager::kMoveDuration + 0.05);
    const engine::Vec3 now = camera().transform().position();
    EXPECT_NEAR(now.x, at.x, 1e-3f);
    EXPECT_NEAR(now.y, reversed ? at.y - 2.0f : at.y + 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(now.z, zBefore);
}

INSTANTIATE_TEST_SUITE_P(UprightAndReversed, SetPosOnTutTest, ::testing::Bool());

TEST(ClearScreenTest, ShowOnScreenMovesByTheLeastAndCentresWhatCannotFit) {
    // Plain arithmetic on a bare camera at size 8 (80 pixels a unit).
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    engine.AddSystem<engine::TweenSystem>();
    auto& object = engine::GameObject::Create("Main Camera");
    object.AddComponent<engine::Camera>(8.0f);
    CameraManager& cam = object.AddComponent<CameraManager>();
    engine.Step(0.02);
    const Rect clear = HudLayout::ClearScreen();

    const Rect inside{-0.5f, -0.5f, 1.0f, 1.0f};
    cam.ShowOnScreen(inside);
    EXPECT_FALSE(cam.moving()) << "already in view";

    const Rect right{20.0f, 0.0f, 1.0f, 1.0f};
    cam.ShowOnScreen(right);
    const engine::Vec3 to = cam.restingPosition();
    EXPECT_NEAR((21.0f - to.x) * 80.0f + 360.0f, clear.x + clear.width, 0.01f)
        << "the box's right edge at the clear area's right edge";
    EXPECT_NEAR(to.y, 0.0f, 1e-4f) << "no move along y";

    const Rect tall{0.0f, -20.0f, 1.0f, 40.0f};
    cam.ShowOnScreen(tall);
    EXPECT_NEAR((0.0f - cam.restingPosition().y) * 80.0f + 640.0f, clear.y + clear.height * 0.5f,
                0.01f)
        << "centred";
}

}  // namespace
}  // namespace game::test
