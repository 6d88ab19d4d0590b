#include <gtest/gtest.h>

#include <set>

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
    void OnEnable() override { framesLeft = 2; }
    void Update() override {
        if (--framesLeft <= 0) gameObject().SetActive(false);
    }
};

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
    EXPECT_EQ(pool->allListObjectActivate().at(1).at(2).size(), 1u)
        << "handed out once, recorded once";
}

TEST_F(PoolManagerTest, TheFirstHiddenCopyInTheOrderMadeGoesOutFirst) {
    GameObject* a = pool->Activate(0, 0);
    GameObject* b = pool->Activate(0, 0);
    GameObject* c = pool->Activate(0, 0);
    ASSERT_TRUE(a && b && c);
    c->SetActive(false);  // hides itself first
    pool->Deactivate(0, 0, a);
    EXPECT_EQ(pool->Activate(0, 0), a) << "made before c";
    EXPECT_EQ(pool->Activate(0, 0), c);
    // A copy destroyed in between drops out; the ones after it keep their turn.
    b->SetActive(false);
    c->SetActive(false);
    GameObject::Destroy(b);
    engine.Step(0.02);
    EXPECT_EQ(pool->Activate(0, 0), c);
    EXPECT_EQ(pool->allListObject().at(0).at(0).size(), 2u);
    EXPECT_EQ(built, 3);
}

TEST_F(PoolManagerTest, KindsWithoutCopiesOrTemplatesGiveNone) {
    EXPECT_EQ(pool->Activate(9, 0), nullptr) << "no group 9";
    EXPECT_EQ(pool->Activate(0, 7), nullptr) << "no object 7 in group 0";
    EXPECT_EQ(pool->Activate(0, 4), nullptr) << "configured with amount 0: no list";
    EXPECT_EQ(bursts, 0);
}

TEST_F(PoolManagerTest, CopiesSurviveSceneChangesAndDeadOnesAreReplaced) {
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
    EXPECT_EQ(pool->allListObject().at(1).at(2).size(), 1u);
}

}  // namespace
