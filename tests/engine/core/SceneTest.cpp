/*
 * Drives scene loading through an Engine and watches the effects by counting. The fixture
 * registers three scenes whose builders each create one object carrying a DestroyCounter, so one
 * counter tells how often a scene was built and the other how many of those objects were
 * destroyed. The tests then load by name, by index, from inside a frame and in the background, and
 * check what survives and when listeners and startup hooks run. The last test leaves the fixture
 * aside to watch an engine's own teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Scene;

// OnDestroy writes through the pointer without a null check, so it must be set right after
// AddComponent, and the int it points to must outlive the object.
struct DestroyCounter : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builders capture the fixture itself, so they can be called for as long as the engine
        // member lives.
        engine.RegisterScene("Splash", 0, [this](Scene&) { Populate("SplashObj"); });
        engine.RegisterScene("Home", 1, [this](Scene&) { Populate("HomeObj"); });
        engine.RegisterScene("Game", 2, [this](Scene&) { Populate("GameObj"); });
    }
    void Populate(const char* name) {
        GameObject::Create(name).AddComponent<DestroyCounter>().destroyed = &destroyed;
        ++built;
    }

    int destroyed = 0;  // declared first: outlives the engine's teardown hooks
    int built = 0;
    // With three preparation frames a background load can be followed step by step; the number of
    // Step calls in the activation test depends on this value.
    Engine engine{EngineConfig{.asyncLoadFrames = 3}};
};

TEST_F(SceneTest, LoadByNameAndIndexReplacesObjects) {
    ASSERT_TRUE(engine.LoadScene("Splash"));
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    ASSERT_NE(engine.Find("SplashObj"), nullptr);

    // Index 1 is the number Home was registered with, not its position in a list.
    ASSERT_TRUE(engine.LoadScene(1));
    EXPECT_EQ(engine.activeScene().name(), "Home");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_EQ(engine.Find("SplashObj"), nullptr);
    EXPECT_EQ(destroyed, 1);

    // A failed load returns false and must leave the active scene as it was.
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_FALSE(engine.LoadScene(7));
    EXPECT_EQ(engine.activeScene().name(), "Home");
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForItsEnd) {
    engine.LoadScene("Home");
    struct Loader : Component {
        void Update() override { Engine::Get().LoadScene("Game"); }
    };
    GameObject::Create("Loader").AddComponent<Loader>();
    // The request comes from within Update, yet one Step is enough: the change is made before Step
    // returns, and Loader goes with the Home scene it was created in.
    engine.Step(0.02);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(engine.Find("Loader"), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveSceneChanges) {
    engine.LoadScene("Home");
    auto& keeper = GameObject::Create("Keeper");
    auto& child = GameObject::Create("Child", &keeper);
    GameObject::DontDestroyOnLoad(child);  // moves the whole root
    engine.LoadScene("Game");
    engine.ReloadActiveScene();
    EXPECT_NE(engine.Find("Keeper/Child"), nullptr);
    EXPECT_EQ(keeper.scene(), &engine.persistentScene());
    // Home, Game and the reload of Game each run a builder once, which makes three.
    EXPECT_EQ(built, 3);
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    engine.LoadScene("Home");
    auto op = engine.LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });

    float last = -1.0f;
    // Ten steps are well beyond the three preparation frames, so only the withheld permission can
    // still be holding the load back.
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.02);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // Progress rests at 0.9 while activation is withheld, and reaches 1 only once the scene has
    // been switched.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Home");

    op->SetAllowSceneActivation(true);
    engine.Step(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "Game");

    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadActivatesAfterItsPreparationFrames) {
    auto op = engine.LoadSceneAsync("Home");
    engine.Step(0.02);
    engine.Step(0.02);
    // Two of the three preparation frames have passed; the third step both finishes them and
    // activates the scene.
    EXPECT_FALSE(op->isDone());
    engine.Step(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Home");
}

TEST_F(SceneTest, SceneLoadedListenersHearEveryChange) {
    std::vector<std::string> heard;
    engine.AddSceneLoadedListener([&](Scene& s) { heard.push_back(s.name()); });
    engine.LoadScene("Splash");
    engine.LoadScene("Home");
    engine.ReloadActiveScene();
    // A reload is announced like a load, hence the second "Home".
    EXPECT_EQ(heard, (std::vector<std::string>{"Splash", "Home", "Home"}));
}

TEST_F(SceneTest, StartupHooksRunOnceAfterTheFirstSceneIsBuilt) {
    std::vector<std::string> journal;
    engine.RegisterScene("First", 3, [&](Scene&) {
        GameObject::Create("Obj");
        journal.push_back("built");
    });
    // Looking up the object shows whether the hook ran after the builder: it would log "too early"
    // if the scene were still empty.
    engine.AddStartupHook([&] { journal.push_back(engine.Find("Obj") ? "game" : "too early"); });
    engine.AddStartupHook([&] { journal.push_back("services"); });
    engine.Step(0.02);
    EXPECT_TRUE(journal.empty()) << "nothing before a scene has loaded";

    engine.LoadScene("First");
    engine.LoadScene("Home");
    // Home is already active here, so this hook runs inside the call itself, and loading Game
    // afterwards adds nothing to the journal.
    engine.AddStartupHook([&] { journal.push_back("late"); });
    engine.LoadScene("Game");
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "game", "services", "late"}))
        << "once, after the objects were created; a late hook runs at once";
}

TEST(EngineTest, EngineTeardownDestroysEverything) {
    int destroyed = 0;
    {
        Engine engine;
        GameObject::Create("A").AddComponent<DestroyCounter>().destroyed = &destroyed;
        auto& kept = GameObject::Create("B");
        kept.AddComponent<DestroyCounter>().destroyed = &destroyed;
        // Moving one object out of the ordinary scene makes the teardown cover both kinds, so the
        // count must reach 2.
        GameObject::DontDestroyOnLoad(kept);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(Engine::HasInstance());
}

}  // namespace
