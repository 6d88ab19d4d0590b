/*
 * Checks the life of a MonoSingleton: creation on request, refusal of duplicates, scene changes,
 * quitting and a change of engine. One test manager is kept across scenes and the other belongs to
 * the scene that built it, so the same calls can be compared under both policies. The instance and
 * its destroyed flag are reached through static calls on the type, which is why the last test
 * checks that a second engine sees neither from the first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/singletons/MonoSingleton.h"
#include "framework/singletons/SingletonService.h"

namespace fwtest {

/// A manager kept across scene changes, with a value to tell instances apart.
class KeptManager : public framework::MonoSingleton<KeptManager> {
public:
    int value = 0;
};

/// A manager that belongs to its scene.
class SceneManagerOfTest : public framework::MonoSingleton<SceneManagerOfTest> {
public:
    // Replaces the name otherwise derived from the C++ type: an instance made on request is called
    // Game.Gameplay, not Fwtest.SceneManagerOfTest.
    static constexpr const char* kFullTypeName = "Game.Gameplay";
    int awakeRuns = 0;

protected:
    // Returning false leaves the object in its scene, so loading another scene destroys it.
    bool dontDestroyOnLoad() const override { return false; }
    void Awake() override {
        // The base Awake() has to run first, as it settles whether this object becomes the
        // instance; the check on the next line relies on that. A rejected duplicate is not
        // counted.
        MonoSingleton::Awake();
        if (isSingletonInstance()) ++awakeRuns;
    }
};

}  // namespace fwtest

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using fwtest::KeptManager;
using fwtest::SceneManagerOfTest;

class MonoSingletonTest : public ::testing::Test {
protected:
    // Only "Home" builds a manager. "Game" has no build function, so after loading it any
    // scene-bound manager must have been made on request.
    void SetUp() override {
        engine.RegisterScene("Home", 1, [](engine::Scene&) {
            GameObject::Create("Gameplay").AddComponent<SceneManagerOfTest>();
        });
        engine.RegisterScene("Game", 2, nullptr);
    }
    Engine engine{EngineConfig{.seed = 1}};
};

TEST_F(MonoSingletonTest, OnDemandInstanceIsNamedAfterItsTypeAndKeptUnderSingletons) {
    // hasInstance() does not create anything, so it can be asked before the first instance() call
    // without spoiling the test.
    EXPECT_FALSE(KeptManager::hasInstance());
    KeptManager* m = KeptManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().Path(), "Singletons/Fwtest.KeptManager");
    EXPECT_EQ(m->gameObject().scene(), &engine.persistentScene());
    EXPECT_EQ(KeptManager::instance(), m);

    engine.LoadScene("Game");
    EXPECT_EQ(KeptManager::instance(), m) << "survives the scene change";
    EXPECT_EQ(framework::SingletonService::parent()->gameObject().name(), "Singletons");
}

TEST_F(MonoSingletonTest, ASecondObjectDestroysItselfAndTheFirstStays) {
    auto& first = GameObject::Create("First").AddComponent<KeptManager>();
    first.value = 1;
    auto& dupObject = GameObject::Create("Second");
    dupObject.AddComponent<KeptManager>().value = 2;
    // The duplicate is already marked for destruction when AddComponent returns, before any frame
    // has run. Code that adds a second manager must not count on keeping that object.
    EXPECT_TRUE(dupObject.isDestroying());
    engine.Step(0.02);
    EXPECT_EQ(engine.Find("Second"), nullptr);
    ASSERT_EQ(KeptManager::instance(), &first);
    EXPECT_EQ(KeptManager::instance()->value, 1);
    // The flag is not the opposite of having an instance: here it is true while the first manager
    // is alive and in use.
    EXPECT_TRUE(KeptManager::isDestroyed()) << "set whenever one of the kind is destroyed";
}

TEST_F(MonoSingletonTest, ASceneBoundManagerGoesWithItsScene) {
    engine.LoadScene("Home");
    SceneManagerOfTest* home = SceneManagerOfTest::instance();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->gameObject().Path(), "Gameplay") << "stays where the scene put it";
    EXPECT_EQ(home->awakeRuns, 1);

    EXPECT_EQ(SceneManagerOfTest::existing(), home);

    engine.LoadScene("Game");
    EXPECT_FALSE(SceneManagerOfTest::hasInstance());
    // existing() is the call to use when a missing manager should stay missing; instance() would
    // make one here.
    EXPECT_EQ(SceneManagerOfTest::existing(), nullptr) << "and asking does not make one";
    EXPECT_FALSE(SceneManagerOfTest::hasInstance());
    EXPECT_TRUE(SceneManagerOfTest::isDestroyed());

    engine.LoadScene("Home");
    EXPECT_TRUE(SceneManagerOfTest::hasInstance());
    // The manager built by the reloaded scene clears the flag that the previous one's destruction
    // had set.
    EXPECT_FALSE(SceneManagerOfTest::isDestroyed());
    EXPECT_EQ(SceneManagerOfTest::instance()->gameObject().name(), "Gameplay");

    // Asked where no scene holds one, a fresh one is made under the type's full name.
    engine.LoadScene("Game");
    EXPECT_EQ(SceneManagerOfTest::instance()->gameObject().Path(), "Game.Gameplay");
}

TEST_F(MonoSingletonTest, NoInstanceOnceTheAppQuits) {
    KeptManager* m = KeptManager::instance();
    ASSERT_NE(m, nullptr);
    engine.Quit();
    // Code that runs during shutdown has to check for null, even if it used the manager a moment
    // earlier.
    EXPECT_EQ(KeptManager::instance(), nullptr) << "even though the object still exists";
    EXPECT_EQ(KeptManager::existing(), nullptr);
    EXPECT_NE(engine.Find("Singletons/Fwtest.KeptManager"), nullptr);
    EXPECT_EQ(SceneManagerOfTest::instance(), nullptr) << "and nothing is created";
    EXPECT_EQ(engine.Find("Game.Gameplay"), nullptr);
}

TEST(MonoSingletonEngineTest, EveryEngineStartsWithFreshSingletons) {
    {
        Engine first{EngineConfig{.seed = 1}};
        KeptManager::instance()->value = 42;
        // Quitting puts the type into its refusing state, so the second engine has to undo that as
        // well as forget the value 42.
        first.Quit();
        EXPECT_EQ(KeptManager::instance(), nullptr);
    }
    Engine second{EngineConfig{.seed = 2}};
    EXPECT_FALSE(KeptManager::hasInstance());
    EXPECT_FALSE(KeptManager::isDestroyed());
    ASSERT_NE(KeptManager::instance(), nullptr);
    EXPECT_EQ(KeptManager::instance()->value, 0);
}

}  // namespace
