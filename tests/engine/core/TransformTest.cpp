/*
 * Checks the transform hierarchy: world position, rotation and scale, conversions between world
 * and local points, reparenting and the world version. The fixture builds the chain Root, Middle,
 * Leaf and a separate root, Other. Tests change one level, then compare what the transforms report
 * with ComposedPosition, which recomputes the position from local values alone and so cannot share
 * a stale world value with the code under test. In the table-driven tests the cases run in order
 * on the same objects and build on one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

/// The world position composed afresh up the parent chain, the slow way: scale, rotate, move,
/// then the same in the parent's space.
Vec3 ComposedPosition(const Transform& t, Vec3 local) {
    // Local rotation is a single angle in degrees about the z axis, so z is scaled and moved but
    // never turned.
    const float r = t.localRotation() * engine::kDegToRad;
    const Vec3 s = local.Scale(t.localScale());
    // Scale comes before rotation and the move last; another order gives another point. For
    // example, (1, 0, 0) with scale 2, a turn of 90 degrees and position (0, 5, 0) becomes (2, 0,
    // 0), then (0, 2, 0), then (0, 7, 0).
    const Vec3 p = Vec3{s.x * std::cos(r) - s.y * std::sin(r),
                        s.x * std::sin(r) + s.y * std::cos(r), s.z} +
                   t.localPosition();
    // The result is a point in the parent's space, so the same steps repeat there until a root,
    // whose space is the world.
    return t.parent() ? ComposedPosition(*t.parent(), p) : p;
}

// An object's own turn and scale do not move its own origin, so the walk starts in the parent's
// space with the local position.
Vec3 ComposedPosition(const Transform& t) {
    return t.parent() ? ComposedPosition(*t.parent(), t.localPosition()) : t.localPosition();
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
public:  // the cases below reach the objects through the fixture
    // Members are initialised from top to bottom: the engine has to exist before the first Create,
    // and each parent before its child.
    Engine engine{EngineConfig{.seed = 1}};
    GameObject& root = GameObject::Create("Root");
    GameObject& middle = GameObject::Create("Middle", &root);
    GameObject& leaf = GameObject::Create("Leaf", &middle);
    GameObject& other = GameObject::Create("Other");
};

TEST_F(TransformTest, WorldValuesFollowEveryLocalChangeUpTheChain) {
    root.transform().SetLocalPosition({1.0f, 2.0f, 0.5f});
    middle.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    leaf.transform().SetLocalPosition({0.0f, 1.0f, 0.25f});
    struct Case {
        const char* change;
        std::function<void(TransformTest&)> apply;
    };
    // The changes add up. By the time the leaf is moved in world space, the root is already moved,
    // turned and mirrored, and the middle is scaled and turned.
    const std::vector<Case> cases = {
        {"root moves", [](TransformTest& t) { t.root.transform().SetLocalPosition({-4, 1, 2}); }},
        {"root turns", [](TransformTest& t) { t.root.transform().SetLocalRotation(90.0f); }},
        {"middle scales",
         [](TransformTest& t) { t.middle.transform().SetLocalScale({2.0f, 0.5f, 3.0f}); }},
        {"middle turns", [](TransformTest& t) { t.middle.transform().SetLocalRotation(-30.0f); }},
        {"root scales",
         [](TransformTest& t) { t.root.transform().SetLocalScale({-1.0f, 2.0f, 1.0f}); }},
        {"leaf moves in world",
         [](TransformTest& t) { t.leaf.transform().SetPosition({7.0f, -2.0f, 1.0f}); }},
        {"middle moves in world",
         [](TransformTest& t) { t.middle.transform().SetPosition({0.0f, 0.0f, 0.0f}); }},
    };
    for (const Case& c : cases) {
        // Read first so every level holds a world value the change must replace.
        (void)leaf.transform().position();
        c.apply(*this);
        // All three levels are compared, so a change that refreshes the changed object but leaves
        // a descendant stale is caught and named in the message.
        for (GameObject* o : {&root, &middle, &leaf})
            ExpectNear(o->transform().position(), ComposedPosition(o->transform()),
                       std::string(c.change) + ": " + o->name());
        ExpectNear(leaf.transform().TransformPoint({1.0f, 1.0f, 1.0f}),
                   ComposedPosition(leaf.transform(), {1.0f, 1.0f, 1.0f}), c.change);
        // World rotation is the plain sum of the local angles, with no wrapping and no change of
        // sign under the mirrored root: 90 + (-30) + 0 = 60.
        EXPECT_FLOAT_EQ(leaf.transform().rotation(), root.transform().localRotation() +
                                                         middle.transform().localRotation() +
                                                         leaf.transform().localRotation())
            << c.change;
        // The leaf's own scale stays 1 here and drops out. World scale multiplies axis by axis and
        // ignores rotation: (-1, 2, 1) times (2, 0.5, 3) gives (-2, 1, 3).
        const Vec3 scale = root.transform().localScale().Scale(middle.transform().localScale());
        ExpectNear(leaf.transform().lossyScale(), scale, c.change);
    }
}

TEST_F(TransformTest, TurningTheUpAxisOntoADirectionActsAsTheMatchingRotation) {
    middle.transform().SetLocalPosition({2.0f, -1.0f, 0.0f});
    leaf.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    struct Case {
        engine::Vec2 up;
        float degrees;  // the rotation that turns (0, 1) onto `up`, as the angle reads back
    };
    // The expected angle is atan2(y, x) in degrees minus 90, so it lies above -270 and goes up to
    // 90. That is why (-1, -0.1) reads back as -174.29 - 90 = -264.29 and not as 95.71. The
    // direction need not have unit length, as (3, 3) shows.
    const std::vector<Case> cases = {{{0, 1}, 0.0f},       {{1, 0}, -90.0f},   {{-1, 0}, 90.0f},
                                     {{0, -1}, -180.0f},   {{3, 3}, -45.0f},   {{-2, 2}, 45.0f},
                                     {{-1, -0.1f}, -264.29f}, {{0.5f, -2}, -165.96f}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.up.x) + ", " + std::to_string(c.up.y);
        middle.transform().SetLocalUp(c.up);
        // The child is placed by the turn before anything asks for the angle.
        ExpectNear(leaf.transform().position(), ComposedPosition(leaf.transform()), what);
        EXPECT_NEAR(middle.transform().localRotation(), c.degrees, 0.01f) << what;
        // Compared again because reading the angle in between must not shift the child.
        ExpectNear(leaf.transform().position(), ComposedPosition(leaf.transform()), what);
    }
    // A plain rotation afterwards wins, even one equal to the angle the turn left behind.
    middle.transform().SetLocalUp({1.0f, 0.0f});
    middle.transform().SetLocalRotation(30.0f);
    EXPECT_FLOAT_EQ(middle.transform().localRotation(), 30.0f);
    ExpectNear(leaf.transform().position(), ComposedPosition(leaf.transform()), "after 30");
    middle.transform().SetLocalUp({0.0f, 0.0f});  // no direction: nothing changes
    EXPECT_FLOAT_EQ(middle.transform().localRotation(), 30.0f);
}

TEST_F(TransformTest, WorldAndLocalPointsRoundTrip) {
    root.transform().SetLocalPosition({2.0f, -1.0f, 0.0f});
    root.transform().SetLocalRotation(45.0f);
    // The scale differs per axis but has no zero, so the mapping can be inverted; the turned root
    // above it makes the order of the inverse steps matter.
    middle.transform().SetLocalScale({2.0f, 3.0f, 0.5f});
    middle.transform().SetLocalRotation(10.0f);
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-5.5f, 0.25f, -1.0f}}) {
        ExpectNear(middle.transform().TransformPoint(middle.transform().InverseTransformPoint(p)),
                   p, "round trip");
        leaf.transform().SetPosition(p);
        ExpectNear(leaf.transform().position(), p, "SetPosition then position");
    }
}

// SetPosition places a child at the world point whatever its parents do; parents that only move
// their children (the usual case) give the plain difference, and a parent turned back to no
// rotation counts as one again.
TEST_F(TransformTest, SetPositionPlacesTheChildWhateverItsParentsDo) {
    struct Case {
        const char* parents;
        std::function<void(TransformTest&)> apply;
        // True when no parent turns or scales at that point, which is when the leaf's local
        // position must equal the plain difference from its parent.
        bool onlyMove;
    };
    const std::vector<Case> cases = {
        {"moved", [](TransformTest& t) { t.root.transform().SetLocalPosition({1.5f, -2, 0.5f}); }, true},
        {"turned", [](TransformTest& t) { t.middle.transform().SetLocalRotation(30.0f); }, false},
        {"turned back", [](TransformTest& t) { t.middle.transform().SetLocalRotation(0.0f); }, true},
        {"scaled", [](TransformTest& t) { t.root.transform().SetLocalScale({2, 0.5f, 1}); }, false},
        {"mirrored", [](TransformTest& t) { t.root.transform().SetLocalScale({-1, 1, 1}); }, false},
        {"scale undone", [](TransformTest& t) { t.root.transform().SetLocalScale({1, 1, 1}); }, true},
    };
    // A non-zero offset makes both parents contribute. In the first case the middle sits at (1.75,
    // 1, 0.5), so placing the leaf at (7.5, -1.25, 2) needs the local position (5.75, -2.25, 1.5).
    middle.transform().SetLocalPosition({0.25f, 3, 0});
    for (const Case& c : cases) {
        c.apply(*this);
        for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{7.5f, -1.25f, 2}}) {
            leaf.transform().SetPosition(p);
            ExpectNear(leaf.transform().position(), p, c.parents);
            if (c.onlyMove) {
                // Uses EXPECT_EQ and not the tolerance of ExpectNear: with parents that only move,
                // the local position is expected to be the subtraction itself.
                EXPECT_EQ(leaf.transform().localPosition(), p - middle.transform().position())
                    << c.parents;
            }
        }
    }
}

TEST_F(TransformTest, AFlattenedAxisMapsBackToZero) {
    middle.transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    middle.transform().SetLocalScale({0.0f, 2.0f, 1.0f});
    // The offset from the middle is (4, 4, 0). On y, 4 / 2 = 2; on x the scale is 0, so no local
    // value can be recovered and the result is 0 instead of a division by zero.
    const Vec3 local = middle.transform().InverseTransformPoint({5.0f, 5.0f, 0.0f});
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_FLOAT_EQ(local.y, 2.0f);
    // Forward, x gives 3 * 0 + 1 = 1 and y gives 1 * 2 + 1 = 3.
    ExpectNear(middle.transform().TransformPoint({3.0f, 1.0f, 0.0f}), {1.0f, 3.0f, 0.0f},
               "x collapses onto the parent's point");
}

TEST_F(TransformTest, ReparentingMovesTheSubtreeOrKeepsItsWorldPlace) {
    root.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    other.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    other.transform().SetLocalRotation(90.0f);
    middle.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    leaf.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    ExpectNear(leaf.transform().position(), {12.0f, 0.0f, 0.0f}, "before");

    middle.SetParent(&other);  // keeps its local values: the subtree moves with its new parent
    // Other's turn of 90 degrees carries local (1, 0) to (0, 1), and its position adds 5 on y. The
    // leaf, 2 units out along the same line, lands at 7.
    ExpectNear(middle.transform().position(), {0.0f, 6.0f, 0.0f}, "middle under other");
    ExpectNear(leaf.transform().position(), {0.0f, 7.0f, 0.0f}, "leaf follows");
    EXPECT_FLOAT_EQ(leaf.transform().rotation(), 90.0f);

    middle.SetParent(&root, true);  // keeps its world place, not its world turn
    ExpectNear(middle.transform().position(), {0.0f, 6.0f, 0.0f}, "middle stays");
    // The middle's local turn is still 0, so the leaf's offset points along x again: (0, 6) + (1,
    // 0).
    ExpectNear(leaf.transform().position(), {1.0f, 6.0f, 0.0f}, "leaf no longer turned");
    // The world place minus the root's position: (0, 6) - (10, 0).
    ExpectNear(middle.transform().localPosition(), {-10.0f, 6.0f, 0.0f}, "new local");

    // Without the second argument the local values stay, so the leaf jumps from (1, 6, 0) to its
    // local (1, 0, 0).
    leaf.SetParent(nullptr);
    ExpectNear(leaf.transform().position(), {1.0f, 0.0f, 0.0f}, "a root's world is its local");
    EXPECT_FLOAT_EQ(leaf.transform().rotation(), 0.0f);
}

TEST_F(TransformTest, TheWorldVersionChangesWithEveryWorldChangeAndOnlyThen) {
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> change;
        bool leafMoves;  // whether the leaf's world values change
    };
    // The moving cases work from the current value instead of setting a fixed one, so applying a
    // case again is still a real change. A fixed value would change nothing the second time.
    const std::vector<Case> cases = {
        {"the root moves",
         [](TransformTest& t) {
             Transform& r = t.root.transform();
             r.SetPosition(r.position() + Vec3{3, 0, 0});
         },
         true},
        {"the middle turns",
         [](TransformTest& t) {
             Transform& m = t.middle.transform();
             m.SetLocalRotation(m.localRotation() + 45);
         },
         true},
        {"the root scales",
         [](TransformTest& t) {
             Transform& r = t.root.transform();
             r.SetLocalScale(r.localScale().Scale({2, 2, 1}));
         },
         true},
        {"the leaf moves itself",
         [](TransformTest& t) {
             Transform& l = t.leaf.transform();
             l.SetLocalPosition(l.localPosition() + Vec3{0, 1, 0});
         },
         true},
        {"the middle gets a new parent",
         [](TransformTest& t) {
             // Switches between the two parents. Two switches in a row bring the middle back under
             // the parent it had, and the version must differ even then, so it cannot be judged by
             // comparing start and end values.
             const bool underRoot = t.middle.transform().parent() == &t.root.transform();
             t.middle.SetParent(underRoot ? &t.other : &t.root);
         },
         true},
        {"an unrelated object moves",
         [](TransformTest&) { GameObject::Create("Far").transform().SetPosition({0, 9, 0}); },
         false},
        {"the root is given the position it has",
         [](TransformTest& t) {
             t.root.transform().SetLocalPosition(t.root.transform().localPosition());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twice: the first change finds the leaf fresh, the second may find it stale again
        // because nobody read it in between.
        for (int round = 0; round < 2; ++round) {
            // The version is taken before the position, so the next check would notice a position
            // read that altered it.
            const uint64_t before = leaf.transform().worldVersion();
            const Vec3 was = leaf.transform().position();
            EXPECT_EQ(leaf.transform().worldVersion(), before) << "reading changes nothing";
            c.change(*this);
            // No read of the leaf separates these two changes.
            if (round == 1) c.change(*this);
            EXPECT_EQ(leaf.transform().worldVersion() != before, c.leafMoves);
            if (!c.leafMoves) ExpectNear(leaf.transform().position(), was, "unchanged");
        }
        leaf.transform().worldVersion();
    }
    // Changes below a transform leave it alone.
    const uint64_t rootVersion = root.transform().worldVersion();
    leaf.transform().SetLocalPosition({5, 5, 0});
    EXPECT_EQ(root.transform().worldVersion(), rootVersion);
}

}  // namespace
