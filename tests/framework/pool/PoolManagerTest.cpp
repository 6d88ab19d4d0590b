/*
 * Runs the object pool inside a live engine. The fixture configures two groups of templates that
 * count what they build and lets one frame warm the pool up; the tests then take copies with
 * Activate and free them with Deactivate or by hiding them. The counters tell a reused copy from a
 * new one, and two maps, keyed by group and then by object, show which copies exist and which are
 * handed out. A randomized test compares the pool with a plain model of the same rules after every
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/pool/PoolManager.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using framework::PoolGroup;
using framework::PoolManager;
using framework::PoolObject;
using framework::Prefab;

/// A pop-up that hides itself once its short animation is over.
struct SelfHiding : engine::Component {
    int framesLeft = 2;
    // Refills the count each time the object is shown. Without this a reused copy would start from
    // 0 and hide again on its first update instead of its second.
    void OnEnable() override { framesLeft = 2; }
    void Update() override {
        if (--framesLeft <= 0) gameObject().SetActive(false);
    }
};

// The counter is held by pointer and rises once per object built, so it must outlive every use of
// the returned Prefab.
Prefab Template(const char* name, int* built) {
    return Prefab(name, [name, built](GameObject* parent) -> GameObject& {
        ++*built;
        auto& o = GameObject::Create(name, parent);
        o.AddComponent<SelfHiding>();
        return o;
    });
}

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Game", 2, nullptr);
        pool = PoolManager::instance();
        // Each PoolObject gives its key within the group, its template and the amount to build, so
        // the first frame leaves 3 Resource, 0 Burst and 1 Bullet copies. The list must be set
        // before that frame, because warm-up reads it then.
        pool->listPoolGroup = {
            PoolGroup{"Effects",
                      0,
                      {PoolObject{0, Template("Resource", &built), 3},
                       PoolObject{4, Template("Burst", &bursts), 0}}},
            PoolGroup{"Bullets", 1, {PoolObject{2, Template("Bullet", &bullets), 1}}},
        };
        engine.Step(0.02);  // the pool's first frame warms it up
    }
    int built = 0, bursts = 0, bullets = 0;  // declared first: outlive the engine
    Engine engine{EngineConfig{.seed = 1}};
    PoolManager* pool = nullptr;
};

TEST_F(PoolManagerTest, WarmUpMakesHiddenCopiesUnderThePool) {
    EXPECT_EQ(built, 3);
    EXPECT_EQ(bullets, 1);
    EXPECT_EQ(bursts, 0);
    const auto& copies = pool->allListObject().at(0).at(0);
    ASSERT_EQ(copies.size(), 3u);
    for (const auto& h : copies) {
        EXPECT_FALSE(h->activeSelf());
        EXPECT_EQ(h->transform().parent(), &pool->transform());
        EXPECT_EQ(h->transform().position(), (engine::Vec3{1000, 1000, 1000}));
    }
}

TEST_F(PoolManagerTest, HandsOutDistinctCopiesThenGrowsFromTheTemplate) {
    std::set<GameObject*> seen;
    // No frame passes during these hand-outs, so no copy can hide itself and become free again.
    // The three warmed-up copies run out and the fourth request has to build one, taking built
    // from 3 to 4.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = pool->Activate(0, 0);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        seen.insert(o);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(built, 3) << "no copy made while free ones remain";
    GameObject* fourth = pool->Activate(0, 0);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(seen.count(fourth), 0u);
    EXPECT_EQ(built, 4);
    EXPECT_EQ(pool->allListObjectActivate().at(0).at(0).size(), 4u);
}

TEST_F(PoolManagerTest, ObjectsThatHideThemselvesOrAreGivenBackAreReused) {
    GameObject* bullet = pool->Activate(1, 2);
    ASSERT_NE(bullet, nullptr);
    engine.StepFrames(3, 0.02);  // its flight ends and it hides itself
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(pool->Activate(1, 2), bullet);
    EXPECT_EQ(bullets, 1);

    pool->Deactivate(1, 2, bullet);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(pool->Activate(1, 2), bullet);
    EXPECT_EQ(bullets, 1);
    // Three hand-outs of one copy leave a single entry, so the entry of an earlier hand-out is
    // gone by the time the copy is recorded again.
    EXPECT_EQ(pool->allListObjectActivate().at(1).at(2).size(), 1u)
        << "handed out once, recorded once";
}

TEST_F(PoolManagerTest, TheFirstHiddenCopyInTheOrderMadeGoesOutFirst) {
    GameObject* a = pool->Activate(0, 0);
    GameObject* b = pool->Activate(0, 0);
    GameObject* c = pool->Activate(0, 0);
    ASSERT_TRUE(a && b && c);
    // c is free before a, so a pool that reused copies in the order of their release would give c
    // first. Expecting a pins the order of creation.
    c->SetActive(false);  // hides itself first
    pool->Deactivate(0, 0, a);
    EXPECT_EQ(pool->Activate(0, 0), a) << "made before c";
    EXPECT_EQ(pool->Activate(0, 0), c);
    // A copy destroyed in between drops out; the ones after it keep their turn.
    b->SetActive(false);
    c->SetActive(false);
    GameObject::Destroy(b);
    // Lets the destruction take effect. A single frame also keeps a active, since its count only
    // falls from 2 to 1; a second one would hide it and put it ahead of c.
    engine.Step(0.02);
    EXPECT_EQ(pool->Activate(0, 0), c);
    EXPECT_EQ(pool->allListObject().at(0).at(0).size(), 2u);
    EXPECT_EQ(built, 3);
}

TEST_F(PoolManagerTest, KindsWithoutCopiesOrTemplatesGiveNone) {
    EXPECT_EQ(pool->Activate(9, 0), nullptr) << "no group 9";
    EXPECT_EQ(pool->Activate(0, 7), nullptr) << "no object 7 in group 0";
    // A template alone is not enough: with amount 0 there is no list to look in, and Activate
    // returns null instead of building a first copy.
    EXPECT_EQ(pool->Activate(0, 4), nullptr) << "configured with amount 0: no list";
    EXPECT_EQ(bursts, 0);
}

TEST_F(PoolManagerTest, CopiesSurviveSceneChangesAndDeadOnesAreReplaced) {
    // Held as a handle because it turns false when the object is destroyed, which a raw pointer
    // could not show.
    const engine::Handle<GameObject> bullet = pool->Activate(1, 2);
    ASSERT_TRUE(bullet);
    engine.LoadScene("Game");
    EXPECT_EQ(PoolManager::instance(), pool);
    ASSERT_TRUE(bullet) << "copies live under the pool, across scene changes";

    // A copy the caller moved into the scene dies with it; the pool makes a new one instead.
    auto& holder = GameObject::Create("Holder");
    bullet->SetParent(&holder);
    engine.LoadScene("Game");
    EXPECT_FALSE(bullet);
    GameObject* replacement = pool->Activate(1, 2);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(bullets, 2);
    // One entry, not two: the dead copy left the list when its replacement came in.
    EXPECT_EQ(pool->allListObject().at(1).at(2).size(), 1u);
}

// handedOut models the pool's record of active copies and expectedBuilt the number of builds. The
// expected answer is worked out before each call to Activate, from the list as it stands at that
// moment.
TEST_F(PoolManagerTest, AlwaysHandsOutTheFirstHiddenCopyWhoeverShowsHidesOrDestroysThem) {
    // Random hand-outs, returns, outside shows and hides, self-hiding frames, destroyed copies
    // and objects given back that the pool never made, each checked against a walk of the kind.
    std::mt19937 rng(12345);
    // Draws from 0 to n - 1, so n must not be 0: the subtraction would wrap to the largest size_t.
    // The one size that can be 0, that of alive, is checked before the call.
    const auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // Destruction is not immediate, so a handle can still be true for an object on its way out.
    // Such a copy must count as gone.
    const auto live = [](const engine::Handle<GameObject>& h) {
        return h && !h->isDestroying();
    };
    std::vector<engine::Handle<GameObject>> handedOut;  // as the pool should list them
    int expectedBuilt = built;
    for (int step = 0; step < 600; ++step) {
        const auto& copies = pool->allListObject().at(0).at(0);
        std::vector<GameObject*> alive;
        for (const auto& h : copies)
            if (live(h)) alive.push_back(h.Get());
        GameObject* some = alive.empty() ? nullptr : alive[pick(alive.size())];
        // Out of ten draws, three hand out a copy and two step a frame. Giving back, hiding and
        // showing get one each; destroying and the stray object also need a one in four draw,
        // which makes them 1 in 40 at most.
        switch (pick(10)) {
            case 0:
            case 1:
            case 2: {
                // alive keeps the order of the pool's list, so its first hidden entry is the copy
                // that has to go out next.
                const auto first = std::find_if(alive.begin(), alive.end(),
                                                [](GameObject* o) { return !o->activeSelf(); });
                GameObject* expected = first == alive.end() ? nullptr : *first;
                if (!expected) ++expectedBuilt;
                GameObject* got = pool->Activate(0, 0);
                ASSERT_NE(got, nullptr) << "step " << step;
                if (expected) {
                    ASSERT_EQ(got, expected) << "step " << step;
                }
                handedOut.emplace_back(got);
                break;
            }
            case 3:
                if (some) pool->Deactivate(0, 0, some);
                break;
            case 4:
                if (some) some->SetActive(false);
                break;
            case 5:
                // A copy shown from outside is no longer free, but it is not added to handedOut,
                // since the pool did not give it out.
                if (some) some->SetActive(true);
                break;
            case 6:
                if (some && pick(4) == 0) GameObject::Destroy(some);
                break;
            case 7:
                if (pick(4) == 0) {
                    // Sits under the pool like a real copy. Giving it back must leave the record
                    // of handed-out copies unchanged.
                    GameObject& stray = GameObject::Create("Stray", &pool->gameObject());
                    pool->Deactivate(0, 0, &stray);
                }
                break;
            default:
                engine.Step(0.02);  // self-hiding copies hide; destroyed ones go
                break;
        }
        // Whoever hid or destroyed a copy, it leaves the model here, and the pool's record has to
        // agree in the same step.
        std::erase_if(handedOut, [&](const auto& h) { return !live(h) || !h->activeSelf(); });
        // Sets compare membership only, so order does not matter. Dead handles in the pool's list
        // are skipped, and a missing group counts as nothing listed.
        std::set<GameObject*> want, listed;
        for (const auto& h : handedOut) want.insert(h.Get());
        if (const auto group = pool->allListObjectActivate().find(0);
            group != pool->allListObjectActivate().end())
            for (const auto& h : group->second.at(0))
                if (live(h)) listed.insert(h.Get());
        ASSERT_EQ(listed, want) << "step " << step;
    }
    EXPECT_EQ(built, expectedBuilt) << "a copy is made only when none is hidden";
}

TEST_F(PoolManagerTest, ACopyOutlivingThePoolNoLongerReportsToIt) {
    GameObject* copy = pool->Activate(0, 0);
    ASSERT_NE(copy, nullptr);
    auto& holder = GameObject::Create("Holder");
    // Moved out first, or destroying the pool's object would take the copy with it.
    copy->SetParent(&holder);
    GameObject::Destroy(&pool->gameObject());
    engine.Step(0.02);
    ASSERT_FALSE(PoolManager::hasInstance());
    // The hide, show and destroy below would otherwise be reported to a pool that is already gone.
    EXPECT_EQ(copy->watcher(), nullptr);
    copy->SetActive(false);
    copy->SetActive(true);
    GameObject::Destroy(copy);
    engine.Step(0.02);
}

}  // namespace
