/*
 * Checks what Physics2D's ray and point queries find in a small scene, and which colliders get
 * into the physics world at all. SetUp lays three shapes into the engine and physics system
 * inherited from PhysicsTest, and the RaycastTest cases query that layout. The test that edits the
 * scene between queries depends on the order of its steps. The last two tests build their own
 * engine, since one needs a collider older than the physics system and the other a world with no
 * bodies.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTestKit.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Physics2D;
using engine::PhysicsSystem;
using engine::Vec2;
using physics_test::kDt;
using physics_test::MakeObject;

constexpr int kCellLayer = 8;
constexpr int kDoorLayer = 9;

/// A room as the game lays it out: a trigger cell, a trigger door and a solid wall.
class RaycastTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        auto& cell = MakeObject("Cell", "Cell", {0.0f, 0.0f});
        cell.SetLayer(kCellLayer);
        // Sizes are full widths, so the cell spans -0.5..0.5 on both axes and the door below
        // 2.5..3.5 on x.
        cell.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);
        auto& door = MakeObject("Door", "Door", {3.0f, 0.0f});
        door.SetLayer(kDoorLayer);
        door.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);
        // Spans y 2.75..3.25 on layer 0, the layer that mask 1u << 0 selects. AddStaticBox itself
        // supplies the name "Wall" that the cases expect.
        physics.AddStaticBox({0.0f, 3.0f}, {4.0f, 0.5f}, 0);
    }
};

TEST_F(RaycastTest, FindsTheFirstColliderOnTheMask) {
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        float distance;
        uint32_t mask;
        const char* expectHit;  // object name, or nullptr for a miss
        float expectDistance;
    };
    const uint32_t cells = Physics2D::LayerMask({kCellLayer});
    const uint32_t doors = Physics2D::LayerMask({kDoorLayer});
    // A ray that starts inside a collider hits it at distance 0. From x -3 the cell's edge at -0.5
    // is 2.5 away and the door's edge at 2.5 is 5.5 away, which is why a reach of 2 misses.
    // Distances are in world units whatever the direction's length, and a zero direction or an
    // empty mask finds nothing.
    const Case cases[] = {
        {"tap on a cell, cast 0.01 up", {0.2f, -0.1f}, {0, 1}, 0.01f, cells, "Cell", 0.0f},
        {"tap on a cell, doors only", {0.2f, -0.1f}, {0, 1}, 0.01f, doors, nullptr, 0},
        {"tap on the floor", {1.5f, 0.0f}, {0, 1}, 0.01f, PhysicsSystem::kAllLayers, nullptr, 0},
        {"tap on a solid wall", {1.0f, 3.1f}, {0, 1}, 0.01f, PhysicsSystem::kAllLayers, "Wall", 0},
        {"ray meets the cell first",
         {-3.0f, 0.0f},
         {1, 0},
         10.0f,
         PhysicsSystem::kAllLayers,
         "Cell",
         2.5f},
        {"ray passes cells by the mask", {-3.0f, 0.0f}, {1, 0}, 10.0f, doors, "Door", 5.5f},
        {"direction need not be unit", {-3.0f, 0.0f}, {7, 0}, 10.0f, doors, "Door", 5.5f},
        {"ray too short", {-3.0f, 0.0f}, {1, 0}, 2.0f, PhysicsSystem::kAllLayers, nullptr, 0},
        {"ray pointing away", {-3.0f, 0.0f}, {-1, 0}, 10.0f, PhysicsSystem::kAllLayers, nullptr, 0},
        {"ray up hits the wall", {1.0f, 0.0f}, {0, 1}, 10.0f, 1u << 0, "Wall", 2.75f},
        {"no direction", {-3.0f, 0.0f}, {0, 0}, 10.0f, PhysicsSystem::kAllLayers, nullptr, 0},
        {"empty mask", {0.0f, 0.0f}, {0, 1}, 1.0f, 0u, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        if (!c.expectHit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        ASSERT_TRUE(hit->collider);
        EXPECT_EQ(hit->collider->gameObject().name(), c.expectHit);
        EXPECT_NEAR(hit->distance, c.expectDistance, 1e-3f);
        // The direction is normalised first: for {7, 0} the point is at x -3 + 5.5 = 2.5, where
        // the raw vector would give 35.5.
        const Vec2 along = c.origin + c.direction.Normalized() * c.expectDistance;
        EXPECT_NEAR(hit->point.x, along.x, 1e-3f);
        EXPECT_NEAR(hit->point.y, along.y, 1e-3f);
    }
}

TEST_F(RaycastTest, OverlapPointHonoursTheMask) {
    ASSERT_NE(Physics2D::OverlapPoint({0.4f, 0.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f})->gameObject().name(), "Cell");
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}, Physics2D::LayerMask({kDoorLayer})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0.0f}), nullptr);
}

TEST_F(RaycastTest, QueriesSeeTheWorldAsTheSceneIsNow) {
    // Placed after its collider was made, in the same frame: found at its new place.
    auto& computer = MakeObject("Computer", "Computer", {0.0f, 0.0f});
    computer.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}).SetTrigger(true);
    computer.transform().SetPosition({-5.0f, -5.0f, 0.0f});
    // No step has run since the move, so the query must already use the new position.
    auto hit = Physics2D::Raycast({-5.0f, -5.0f}, {0, 1}, 0.01f);
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(hit->collider->gameObject().name(), "Computer");

    // A disabled collider, a changed layer and a destroyed object are not found.
    computer.GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, -5.0f}, {0, 1}, 0.01f));
    computer.GetComponent<Collider2D>()->SetEnabled(true);
    computer.SetLayer(kDoorLayer);
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, -5.0f}, {0, 1}, 0.01f, Physics2D::LayerMask({0})));
    // With no mask argument the door layer is found again. The hit is kept past the object's
    // destruction to see its collider handle turn empty.
    hit = Physics2D::Raycast({-5.0f, -5.0f}, {0, 1}, 0.01f);
    GameObject::Destroy(&computer);
    engine.Step(kDt);
    EXPECT_FALSE(hit->collider) << "a kept hit sees its collider gone";
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, -5.0f}, {0, 1}, 0.01f));
}

TEST(RaycastWithoutSystemTest, CollidersMadeBeforeTheSystemJoinItAndQueriesWithoutOneFindNothing) {
    Engine engine{EngineConfig{.seed = 1}};
    auto& cell = GameObject::Create("Cell");
    cell.AddComponent<BoxCollider2D>();
    // Without a physics system the query returns an empty result instead of failing.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 0.01f));
    auto& physics = engine.AddSystem<PhysicsSystem>();
    EXPECT_TRUE(cell.GetComponent<Collider2D>()->inWorld());
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, 1}, 0.01f));
}

TEST(ColliderShapeTest, DegenerateShapesAreLoggedAndLeftOut) {
    Engine engine{EngineConfig{.seed = 1}};
    auto& physics = engine.AddSystem<PhysicsSystem>();
    engine::LogCapture log;
    auto& flat = GameObject::Create("Flat");
    auto& box = flat.AddComponent<BoxCollider2D>(Vec2{0.0f, 1.0f});
    EXPECT_FALSE(box.inWorld());
    auto& line = physics.AddStaticPolygon({{0, 0}, {1, 1}, {2, 2}});
    // The third point, (1, 0.5), bends inwards, which makes the outline concave.
    auto& concave = physics.AddStaticPolygon({{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}});
    EXPECT_FALSE(line.GetComponent<Collider2D>()->inWorld());
    EXPECT_FALSE(concave.GetComponent<Collider2D>()->inWorld());
    EXPECT_TRUE(log.Contains("too small"));
    EXPECT_TRUE(log.Contains("three points in a line"));
    EXPECT_TRUE(log.Contains("not convex"));
    EXPECT_EQ(physics.bodyCount(), 0);

    // Fixing the size brings it in; a good polygon is placed at its centre.
    box.SetSize({1.0f, 1.0f});
    EXPECT_TRUE(box.inWorld());
    // The centre is the mean of the corners: x is (10 + 12 + 11) / 3 = 11 and y is (0 + 0 + 3) / 3
    // = 1.
    auto& wedge = physics.AddStaticPolygon({{10, 0}, {12, 0}, {11, 3}});
    EXPECT_TRUE(wedge.GetComponent<Collider2D>()->inWorld());
    EXPECT_NEAR(wedge.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(wedge.transform().position().y, 1.0f, 1e-5f);
    EXPECT_TRUE(Physics2D::OverlapPoint({11.0f, 2.0f}));
    // At y 2 the wedge spans only about x 10.67..11.33, so this point is outside the polygon
    // though inside its bounding box.
    EXPECT_FALSE(Physics2D::OverlapPoint({10.2f, 2.0f}));
}

}  // namespace
