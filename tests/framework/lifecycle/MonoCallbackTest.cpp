/*
 * Follows the hub object that relays the engine's pause and quit notices to subscribers. Asking
 * for the instance creates the hub in the engine's persistent scene, where it survives scene loads
 * and dies with its engine. Listeners hold subscription tokens, so the tests keep them in named
 * variables for as long as the calls should arrive.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "framework/lifecycle/MonoCallback.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using framework::MonoCallback;
using framework::Subscription;

class MonoCallbackTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // outlives the engine's teardown
    Engine engine{EngineConfig{.seed = 1}};

    // Returns the token to the caller, who must keep it: dropping it unsubscribes. The name is
    // captured by value because the callback outlives this call.
    Subscription Record(MonoCallback& hub, std::string who) {
        return hub.applicationOnPause.Subscribe(
            [this, who](bool p) { calls.push_back(who + (p ? ".pause" : ".resume")); });
    }
};

TEST_F(MonoCallbackTest, CreatedOnDemandOnceAndKeptAcrossSceneChanges) {
    engine.RegisterScene("Home", 0, nullptr);
    engine.RegisterScene("Game", 1, nullptr);
    engine.LoadScene("Home");
    // Asking whether an instance exists must not create one, unlike instance() below.
    EXPECT_FALSE(MonoCallback::hasInstance()) << "nothing is created before someone asks";
    EXPECT_EQ(engine.FindObjectOfType<MonoCallback>(), nullptr);

    MonoCallback* hub = MonoCallback::instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(MonoCallback::instance(), hub);
    EXPECT_EQ(hub->gameObject().name(), MonoCallback::kObjectName);
    EXPECT_EQ(hub->gameObject().scene(), &engine.persistentScene());
    Subscription sub = Record(*hub, "a");

    // A handle turns false when its object dies, so it can prove that this very hub came through
    // the scene change.
    engine::Handle<MonoCallback> handle(hub);
    engine.LoadScene("Game");
    engine.Step(0.02);
    ASSERT_TRUE(handle);
    EXPECT_EQ(MonoCallback::instance(), hub);
    EXPECT_EQ(engine.FindObjectsOfType<MonoCallback>().size(), 1u);

    engine.NotifyPause(true);
    engine.NotifyPause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.pause", "a.resume"}));
}

// The throwing listener is subscribed first, so "quit" is recorded only if the relay carries on
// past the exception. A single entry after two Quit calls shows that the second is not relayed.
TEST_F(MonoCallbackTest, RelaysQuitOnceAndKeepsGoingPastAFailingListener) {
    MonoCallback& hub = *MonoCallback::instance();
    Subscription failing = hub.applicationOnQuit.Subscribe([] { throw std::runtime_error("x"); });
    Subscription counting = hub.applicationOnQuit.Subscribe([this] { calls.push_back("quit"); });
    engine.Quit();
    engine.Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"quit"}));
}

TEST_F(MonoCallbackTest, AListenerMayUnsubscribeAnotherDuringTheRelay) {
    MonoCallback& hub = *MonoCallback::instance();
    // Declared first so that the lambda can capture it, but assigned after the other subscription,
    // which puts it later in the calling order.
    Subscription second;
    Subscription first = hub.applicationOnPause.Subscribe([&](bool) {
        calls.push_back("first");
        second.Unsubscribe();
        first.Unsubscribe();
    });
    second = Record(hub, "second");
    engine.NotifyPause(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(hub.applicationOnPause.empty());
}

TEST_F(MonoCallbackTest, ADuplicateHubRemovesItself) {
    MonoCallback* hub = MonoCallback::instance();
    auto& extra = GameObject::Create("Stray");
    extra.AddComponent<MonoCallback>();
    engine.Step(0.02);
    // The whole stray object is gone, not just the component on it.
    EXPECT_EQ(engine.Find("Stray"), nullptr);
    EXPECT_EQ(MonoCallback::instance(), hub);
}

// No hub exists yet here, so null means that instance() declines to create one after Quit.
TEST_F(MonoCallbackTest, NoHubIsCreatedOnceQuitting) {
    engine.Quit();
    EXPECT_EQ(MonoCallback::instance(), nullptr);
}

TEST(MonoCallbackEngineTest, EveryEngineHasItsOwnHub) {
    // Lives outside the engine's scope to show that a token may outlast its hub and then reads as
    // inactive.
    Subscription fromFirst;
    {
        Engine first{EngineConfig{.seed = 1}};
        fromFirst = MonoCallback::instance()->applicationOnQuit.Subscribe([] {});
        EXPECT_TRUE(fromFirst.active());
    }
    EXPECT_FALSE(fromFirst.active()) << "the hub died with its engine";
    EXPECT_EQ(MonoCallback::instance(), nullptr) << "no engine, no hub";

    Engine second{EngineConfig{.seed = 1}};
    // The second engine starts without a hub, and the one it makes has none of the earlier
    // listeners.
    EXPECT_FALSE(MonoCallback::hasInstance());
    ASSERT_NE(MonoCallback::instance(), nullptr);
    EXPECT_TRUE(MonoCallback::instance()->applicationOnQuit.empty());
}

}  // namespace
