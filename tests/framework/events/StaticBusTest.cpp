/*
 * Pins down how the static event bus matches, orders and drops handlers. Handlers append to a
 * local journal, or bump a counter, and the tests compare the result after each post. Channels are
 * static per record type, so subscriptions outlive the test that made them unless they are
 * removed. The number in Ping<N> and Signal<N> gives a test its own channel.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/events/StaticBus.h"

namespace {

using framework::EventHandler;
using framework::IEvent;
using framework::StaticBus;

// Each test posts on record types of its own, so the process-wide channels do not mix.
template <int N>
struct Ping : IEvent {
    // The empty base counts as the first element in aggregate initialisation, which is why records
    // are written E{{}, 1}.
    int value = 0;
};
/// Payload-less records, posted as empty values.
template <int N>
struct Signal : IEvent {};

/// A listener that writes "<name>:<value>" into a shared journal.
struct Listener {
    // Shared between listeners, so one sequence shows the order in which they were called.
    std::vector<std::string>* journal;
    std::string name;
    template <int N>
    void On(const Ping<N>& e) {
        journal->push_back(name + ":" + std::to_string(e.value));
    }
};

TEST(StaticBusTest, PostWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(StaticBus<Ping<0>>::Post(Ping<0>{}));
    EXPECT_NO_THROW(StaticBus<Signal<0>>::Post());
}

TEST(StaticBusTest, HandlersMatchByTargetAndMethodAndUnsubscribeTheLastOccurrence) {
    using E = Ping<1>;
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    StaticBus<E>::Subscribe(&a, &Listener::On<1>);
    StaticBus<E>::Subscribe(&b, &Listener::On<1>);
    // Subscribing the same pair twice is allowed and makes it run twice per post.
    StaticBus<E>::Subscribe(&a, &Listener::On<1>);
    StaticBus<E>::Post(E{{}, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    // A freshly built handler for the same object and method removes the last subscription.
    journal.clear();
    // Matching is by value, not by handler instance. From a, b, a the last a goes, leaving a, b;
    // removing the first would have left b, a.
    StaticBus<E>::Unsubscribe(EventHandler<E>(&a, &Listener::On<1>));
    StaticBus<E>::Post(E{{}, 2});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "b:2"}));

    // Unknown handlers are ignored; another object with the same method is a different handler.
    Listener stranger{&journal, "x"};
    // Never subscribed, so this removes nothing even though b uses the same method.
    StaticBus<E>::Unsubscribe(&stranger, &Listener::On<1>);
    StaticBus<E>::Unsubscribe(&a, &Listener::On<1>);
    journal.clear();
    StaticBus<E>::Post(E{{}, 3});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:3"}));
    // Empties the channel before the local listeners go out of scope.
    StaticBus<E>::Unsubscribe(&b, &Listener::On<1>);
}

TEST(StaticBusTest, ChangesDuringAPostTakeEffectFromTheNextPost) {
    using E = Ping<2>;
    std::vector<std::string> journal;
    Listener late{&journal, "late"}, fresh{&journal, "fresh"};
    // Lambdas cannot be compared, so the address of this variable serves as the handler's
    // identity.
    int key = 0;
    // The first handler unsubscribes the later one and subscribes a new one while the post runs.
    StaticBus<E>::Subscribe(EventHandler<E>::Keyed(&key, [&](const E& e) {
        journal.push_back("first:" + std::to_string(e.value));
        if (e.value == 1) {
            StaticBus<E>::Unsubscribe(&late, &Listener::On<2>);
            StaticBus<E>::Subscribe(&fresh, &Listener::On<2>);
        }
    }));
    StaticBus<E>::Subscribe(&late, &Listener::On<2>);

    StaticBus<E>::Post(E{{}, 1});
    // The running post keeps to the handlers it started with: late is still called after being
    // unsubscribed, and fresh has to wait. CallbackList differs here, as it skips a callback
    // removed during the call.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "late:1"}));
    journal.clear();
    StaticBus<E>::Post(E{{}, 2});
    EXPECT_EQ(journal, (std::vector<std::string>{"first:2", "fresh:2"}));

    // The empty lambda is never run; the matching key address alone finds the first handler.
    StaticBus<E>::Unsubscribe(EventHandler<E>::Keyed(&key, [](const E&) {}));
    StaticBus<E>::Unsubscribe(&fresh, &Listener::On<2>);
    journal.clear();
    StaticBus<E>::Post(E{{}, 3});
    EXPECT_TRUE(journal.empty());
}

TEST(StaticBusTest, InnerPostsRunDepthFirst) {
    using Outer = Ping<3>;
    using Inner = Ping<4>;
    std::vector<std::string> journal;
    int k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    StaticBus<Outer>::Subscribe(EventHandler<Outer>::Keyed(&k1, [&](const Outer& e) {
        journal.push_back("outer1");
        StaticBus<Inner>::Post(Inner{{}, 7});
        // Only value 0 posts again, so the recursion ends after one level.
        if (e.value == 0) StaticBus<Outer>::Post(Outer{{}, 1});  // re-entrant post, same channel
    }));
    StaticBus<Outer>::Subscribe(EventHandler<Outer>::Keyed(
        &k2, [&](const Outer& e) { journal.push_back("outer2:" + std::to_string(e.value)); }));
    StaticBus<Inner>::Subscribe(
        EventHandler<Inner>::Keyed(&k3, [&](const Inner&) { journal.push_back("inner1"); }));
    StaticBus<Inner>::Subscribe(
        EventHandler<Inner>::Keyed(&k4, [&](const Inner&) { journal.push_back("inner2"); }));

    // The nested post with value 1 runs to its end, both inner handlers included, before the outer
    // one moves on to its second handler. That is why outer2:1 comes before outer2:0.
    StaticBus<Outer>::Post(Outer{{}, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer1", "inner1",
                                                 "inner2", "outer2:1", "outer2:0"}));
}

TEST(StaticBusTest, AThrowingHandlerStopsThePostAndReachesThePoster) {
    using E = Ping<5>;
    std::vector<std::string> journal;
    Listener before{&journal, "before"}, after{&journal, "after"};
    int key = 0;
    StaticBus<E>::Subscribe(&before, &Listener::On<5>);
    StaticBus<E>::Subscribe(EventHandler<E>::Keyed(&key, [](const E& e) {
        if (e.value == 1) throw std::runtime_error("handler failed");
    }));
    StaticBus<E>::Subscribe(&after, &Listener::On<5>);

    // The exception passes through Post to the caller, and the handler after the throwing one is
    // not reached.
    EXPECT_THROW(StaticBus<E>::Post(E{{}, 1}), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"before:1"}));
    journal.clear();
    // The failed post leaves the subscriptions in place, so a later one runs through all three
    // handlers.
    StaticBus<E>::Post(E{{}, 2});
    EXPECT_EQ(journal, (std::vector<std::string>{"before:2", "after:2"}));
}

// A listener component that subscribes when created and "forgets" to unsubscribe.
struct ForgetfulPanel : engine::Component {
    // Filled in after AddComponent returns, so it must be set before the first post: the handler
    // dereferences it unchecked.
    int* calls = nullptr;
    void Awake() override {
        StaticBus<Signal<1>>::Subscribe(this, &ForgetfulPanel::StaticBus_HidePanel);
    }
    void StaticBus_HidePanel(const Signal<1>&) { ++*calls; }
};

TEST(StaticBusTest, HandlersOfDestroyedObjectsAreSkippedNotCalled) {
    int calls = 0;
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    auto& obj = engine::GameObject::Create("Panel");
    obj.AddComponent<ForgetfulPanel>().calls = &calls;
    StaticBus<Signal<1>>::Post();
    EXPECT_EQ(calls, 1);
    engine::GameObject::Destroy(&obj);
    // Destroy only marks the object; this step lets the removal finish, so the next post meets a
    // subscription whose target is gone.
    eng.Step(0.02);
    StaticBus<Signal<1>>::Post();  // would touch freed memory without the check
    EXPECT_EQ(calls, 1);
}

}  // namespace
