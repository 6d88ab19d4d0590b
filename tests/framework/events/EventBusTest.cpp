/*
 * Checks that an event bus delivers only to its own subscribers, apart from other buses and from
 * the process-wide static channel of the same event type. Handlers write to a local journal or
 * counter, which shows who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/EventBus.h"
#include "framework/events/StaticBus.h"

namespace {

using framework::EventBus;
using framework::EventHandler;
using framework::IEvent;
using framework::IReadOnlyEventBus;

struct Chirp : IEvent {
    int value = 0;
};

TEST(EventBusTest, BusesAreIsolatedFromEachOtherAndFromStaticBus) {
    EventBus first, second;
    std::vector<std::string> journal;
    int k1 = 0, k2 = 0, k3 = 0;
    const IReadOnlyEventBus& listenOnly = first;
    // Subscribing works through a const reference, so code that is handed the read-only interface
    // can listen.
    listenOnly.Subscribe(EventHandler<Chirp>::Keyed(
        &k1, [&](const Chirp& c) { journal.push_back("first:" + std::to_string(c.value)); }));
    second.Subscribe(EventHandler<Chirp>::Keyed(
        &k2, [&](const Chirp& c) { journal.push_back("second:" + std::to_string(c.value)); }));
    framework::StaticBus<Chirp>::Subscribe(
        EventHandler<Chirp>::Keyed(&k3, [&](const Chirp&) { journal.push_back("static"); }));

    first.Post(Chirp{{}, 1});
    second.Post(Chirp{{}, 2});
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "second:2"}));

    // A bus that nobody subscribed on swallows posts and unsubscribes.
    EventBus silent;
    EXPECT_NO_THROW(silent.Post(Chirp{}));
    EXPECT_NO_THROW(silent.Unsubscribe(EventHandler<Chirp>::Keyed(&k1, [](const Chirp&) {})));

    // The key's address identifies the handler, not the lambda: this new, empty lambda removes the
    // one subscribed with &k1.
    first.Unsubscribe(EventHandler<Chirp>::Keyed(&k1, [](const Chirp&) {}));
    journal.clear();
    first.Post(Chirp{{}, 3});
    EXPECT_TRUE(journal.empty());
    // The static channel outlives the test, and its handler captures the local journal, so it has
    // to be removed here.
    framework::StaticBus<Chirp>::Unsubscribe(EventHandler<Chirp>::Keyed(&k3, [](const Chirp&) {}));
}

TEST(EventBusTest, ANewBusNeverInheritsTheHandlersOfADestroyedOne) {
    int calls = 0, key = 0;
    {
        EventBus gone;
        gone.Subscribe(EventHandler<Chirp>::Keyed(&key, [&](const Chirp&) { ++calls; }));
    }
    for (int i = 0; i < 8; ++i) {  // the same storage is likely reused for these
        EventBus next;
        next.Post(Chirp{});
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
