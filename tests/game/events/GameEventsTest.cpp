/*
 * Checks the event records and how StaticBus delivers them: compile-time assertions pin down their
 * types, then the tests read payloads back and count deliveries. Handlers are keyed by the address
 * of a local variable, and a second handler with the same key unsubscribes them before that local
 * goes out of scope.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/events/EventHandler.h"
#include "framework/events/StaticBus.h"
#include "game/events/GameEvents.h"

namespace game {
namespace {

using framework::EventHandler;
using framework::StaticBus;

static_assert(std::is_base_of_v<framework::IEvent, EventUpgradeClose>);
static_assert(std::is_base_of_v<framework::IEvent, EventSkillTreeClick>);
static_assert(std::is_empty_v<EventMain>, "payload-less records carry nothing");

TEST(GameEventsTest, PayloadRecordsCarryTheirValuesAndHandlesThatSeeDeath) {
    // Handles of game objects are built where the type is complete; here any component serves.
    struct Probe : engine::Component {};
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    auto& obj = engine::GameObject::Create("Probe");
    auto* probe = &obj.AddComponent<Probe>();
    const engine::Handle<engine::Component> handle(probe);
    EventSkillTreeClick click(nullptr, engine::Vec2{3, 4});
    EXPECT_EQ(click.pos(), (engine::Vec2{3, 4}));
    EXPECT_FALSE(click.skillTreeItem());
    EXPECT_EQ(EventSearch(3).indexLevel(), 3);

    std::vector<bool> seen;
    int key = 0;
    using E = EventAirdropSupplyOpen;
    // The lambda refers to locals of this test, so the handler under this key has to leave the bus
    // before the test returns.
    StaticBus<E>::Subscribe(EventHandler<E>::Keyed(&key, [&](const E& e) {
        seen.push_back(e.firstOpen());
        seen.push_back(static_cast<bool>(handle));
    }));
    StaticBus<E>::Post(E{true});
    engine::GameObject::Destroy(&obj);
    // The handle is read again after a step has followed Destroy. The first post records true,
    // true; the second records false for its own payload and false for the dead handle.
    eng.Step(0.02);
    StaticBus<E>::Post(E{false});
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
    StaticBus<E>::Unsubscribe(EventHandler<E>::Keyed(&key, [](const E&) {}));
}

TEST(GameEventsTest, SignalRecordsPostWithoutSubscribersOrPayload) {
    EXPECT_NO_THROW(StaticBus<EventUpgradeClose>::Post());
    int calls = 0;
    StaticBus<EventHidePanel>::Subscribe(
        EventHandler<EventHidePanel>::Keyed(&calls, [&](const EventHidePanel&) { ++calls; }));
    StaticBus<EventHidePanel>::Post();
    EXPECT_EQ(calls, 1);
    StaticBus<EventHidePanel>::Unsubscribe(
        EventHandler<EventHidePanel>::Keyed(&calls, [](const EventHidePanel&) {}));
}

}  // namespace
}  // namespace game
