/*
 * Steps the physics world with moving bodies and checks where they end up: stopped by a wall,
 * sliding along it, teleported through the transform, or led by an owner that sets the transform
 * itself. Each test places walls and actors first, then advances the engine in steps of kDt and
 * reads positions back from the transform or the body. Trigger events are collected as text in the
 * fixture's journal, in the order they happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTestKit.h"

namespace {

using engine::BodyType2D;
using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physics_test::kDt;
using physics_test::MakeActor;
using physics_test::MakeObject;
using physics_test::TriggerJournal;
using physics_test::Walker;

class BodyMovementTest : public physics_test::PhysicsTest {};

TEST_F(BodyMovementTest, AWalkingBodyNeverPassesAWallAtAnySpeed) {
    // A wall 0.2 thick whose near face is at x = 2.9; the walker's circle has radius 0.25.
    physics.AddStaticBox({3.0f, 0.0f}, {0.2f, 6.0f});
    constexpr float kFace = 2.9f;
    constexpr float kRadius = 0.25f;
    // 50 units/s is a full unit per step, five times the wall's thickness.
    for (float speed : {2.0f, 10.0f, 50.0f}) {
        // The slowest walker covers up to 8 units in 200 steps of 0.02 s, so all three speeds have
        // time to reach the wall.
        SCOPED_TRACE(speed);
        auto& walker = MakeActor("Walker", "Player", {0.0f, 0.0f}, kRadius);
        walker.AddComponent<Walker>(Vec2{10.0f, 0.0f}, speed);
        float farthest = 0.0f;
        for (int frame = 0; frame < 200; ++frame) {
            engine.Step(kDt);
            // Tracked on every step, since the last position alone would hide a walker that went
            // into the wall and was pushed back out.
            farthest = std::max(farthest, walker.transform().position().x);
        }
        EXPECT_LE(farthest, kFace - kRadius + 0.02f);
        EXPECT_NEAR(walker.transform().position().x, kFace - kRadius, 0.03f)
            << "it reached the wall";
        EXPECT_NEAR(walker.GetComponent<Rigidbody2D>()->velocity().Length(), 0.0f, 1e-4f)
            << "it stands still once the walk requests stop";
        // Removed before the next speed, so that one walker is not standing at the wall when
        // another arrives.
        GameObject::Destroy(&walker);
        engine.Step(kDt);
    }
}

TEST_F(BodyMovementTest, AWalkerPushedDiagonallyIntoAWallSlidesAlongIt) {
    // The wall spans y -10 to 10, and 100 steps at 4 units/s are at most 8 units of travel, so the
    // walker cannot get round its end.
    physics.AddStaticBox({3.0f, 0.0f}, {0.2f, 20.0f});
    auto& walker = MakeActor("Walker", "Player", {2.0f, 0.0f});
    walker.AddComponent<Walker>(Vec2{12.0f, 10.0f}, 4.0f);
    engine.StepFrames(100, kDt);
    const Vec2 p = walker.transform().position().xy();
    EXPECT_LE(p.x, 2.9f - 0.25f + 0.02f);
    EXPECT_GT(p.y, 4.0f) << "the wall took only the blocked part of the move";
}

TEST_F(BodyMovementTest, SettingTheTransformTeleportsABody) {
    auto& walker = MakeActor("Walker", "Player", {0.0f, 0.0f});
    auto* body = walker.GetComponent<Rigidbody2D>();
    // Runs the body once at its old place, so the change below is a move of a live body and not
    // its starting position.
    engine.Step(kDt);
    walker.transform().SetPosition({7.0f, -2.0f, 5.0f});
    engine.Step(kDt);
    EXPECT_NEAR(body->position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(body->position().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(walker.transform().position().z, 5.0f) << "depth is the renderer's, untouched";
}

TEST_F(BodyMovementTest, AFollowTransformBodyGoesWhereItsOwnerPutsItAndStillTriggers) {
    // An agent-style body: its owner moves the transform straight through a wall to a trigger.
    physics.AddStaticBox({2.0f, 0.0f}, {0.2f, 6.0f});
    auto& door = MakeObject("Door", "Door", {4.0f, 0.0f});
    door.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);
    door.AddComponent<TriggerJournal>(journal);
    auto& agent = MakeActor("Agent", "Bot", {0.0f, 0.0f});
    agent.GetComponent<Rigidbody2D>()->SetFollowTransform(true);

    // At 0.1 units a step the agent crosses the wall around frame 20 and ends at x 4, the middle
    // of the door, still overlapping it.
    for (int frame = 1; frame <= 40; ++frame) {
        const Vec2 expected{0.1f * static_cast<float>(frame), 0.0f};
        agent.transform().SetPosition({expected.x, expected.y, 0.0f});
        engine.Step(kDt);
        ASSERT_FLOAT_EQ(agent.transform().position().x, expected.x) << "physics never moves it";
    }
    // One entry although the overlap lasts for several steps, and no exit yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"Door enter Bot"}));

    // A kinematic follower triggers only against dynamic bodies; a dynamic one does it all.
    agent.GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    // The agent has not moved, so the exit comes from the change of body type alone.
    engine.Step(kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"Door enter Bot", "Door exit Bot"}));
}

}  // namespace
