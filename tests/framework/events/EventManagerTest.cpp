/*
 * Exercises the name-based event registry: components that register their handlers when created,
 * direct registration by name and owner, and the table of event classes built by Init. A pushed
 * event is routed by its message name and reaches a handler as the first entry of a type-erased
 * argument list. The registry is static and shared by the tests, so entries have to be removed by
 * their owner or by its destruction.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/events/EventComponent.h"
#include "framework/events/EventManager.h"

namespace {

using framework::BaseEvent;
using framework::EventArguments;
using framework::EventAttribute;
using framework::EventManager;

struct EventScore : BaseEvent {
    static inline const EventAttribute kEventAttributes[] = {{"score", false}};
    explicit EventScore(int p) : BaseEvent(framework::EventAttributesOf<EventScore>()), points(p) {}
    int points;
};

struct EventUntagged : BaseEvent {};

/// Answers "score" with a tagged method.
struct ScoreBoard : framework::EventComponent {
    std::vector<int>* seen = nullptr;
    // The any_cast must name exactly const BaseEvent*, the type stored, or it throws. The
    // static_cast after it is unchecked, so the message name is compared first and a mismatch
    // records -1.
    std::vector<framework::EventMethodBinding> EventMethods() override {
        return {{{{"score"}}, [this](const EventArguments& args) {
                     seen->push_back(std::any_cast<const BaseEvent*>(args.at(0))->messageName() ==
                                             "score"
                                         ? static_cast<const EventScore*>(
                                               std::any_cast<const BaseEvent*>(args.at(0)))
                                               ->points
                                         : -1);
                 }}};
    }
};

TEST(EventManagerTest, ComponentsRegisterWhenCreatedAndLeaveWhenDestroyed) {
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    std::vector<int> seen;
    auto& obj = engine::GameObject::Create("Board");
    auto& board = obj.AddComponent<ScoreBoard>();
    board.seen = &seen;  // set before the first push; registration already happened in Awake
    EXPECT_TRUE(EventManager::HasEvent("score", &board));
    EXPECT_EQ(board.eventDicInThis().count("score"), 1u);

    board.PushEvent(EventScore{5});
    EXPECT_EQ(seen, (std::vector<int>{5}));

    engine::GameObject::Destroy(&obj);
    // Gives Destroy a frame to take effect before the registry is checked.
    eng.Step(0.02);
    EXPECT_FALSE(EventManager::HasEvent("score", &board));
    // Pushed through the manager because the board is gone; the unchanged vector shows that its
    // handler went too.
    EventManager::PushEvent(EventScore{6});
    EventManager::PushEvent("nobody-listens", {});
    EXPECT_EQ(seen, (std::vector<int>{5}));
}

TEST(EventManagerTest, RepeatedNamesAndOwnersAreErrors) {
    EXPECT_EQ(EventScore{1}.messageName(), "score");
    EXPECT_EQ(EventUntagged{}.messageName(), "");

    EventManager::Init({framework::EventClass::Of<EventScore>()});
    EXPECT_EQ(EventManager::eventMap().count("score"), 1u);
    // One class listed twice means one name claimed twice, which Init rejects.
    EXPECT_THROW(EventManager::Init({framework::EventClass::Of<EventScore>(),
                                     framework::EventClass::Of<EventScore>()}),
                 std::invalid_argument);

    // Any address can act as the owner. Name and owner together form the key, so the second
    // AddEvent below throws although its handler differs.
    int owner = 0, calls = 0;
    EventManager::AddEvent("tick", &owner, [&](const EventArguments&) { ++calls; });
    EXPECT_THROW(EventManager::AddEvent("tick", &owner, [](const EventArguments&) {}),
                 std::invalid_argument);
    EventManager::PushEvent("tick", {});
    EventManager::RemoveEvent("tick", &owner);
    EventManager::RemoveEvent("tick", &owner);  // absent: ignored
    EventManager::PushEvent("tick", {});
    // One call from the first push; the push after the removal adds none.
    EXPECT_EQ(calls, 1);
}

}  // namespace
