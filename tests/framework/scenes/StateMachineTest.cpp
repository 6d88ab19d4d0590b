/*
 * Checks which callbacks a state machine runs and in what order. The fixture registers two of the
 * three Door labels with callbacks that write to a shared journal, and a subscription adds an
 * entry for each notification. Comparing the whole journal shows that a change stops the old
 * state, starts the new one and then notifies. Later tests put a nested machine or a behaviour
 * object under the remaining label, Broken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/scenes/StateMachine.h"

namespace {

using framework::StateMachine;

enum class Door { Closed, Open, Broken };
std::string_view ToString(Door d) {
    return d == Door::Closed ? "Closed" : d == Door::Open ? "Open" : "Broken";
}

// Has no ToString overload, so the machine names its states by number and Off reads as 0.
enum class Light { Off, On };

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (Door d : {Door::Closed, Door::Open}) {
            // The callbacks copy this string, because n ends with each pass of the loop while they
            // run much later.
            const std::string n(ToString(d));
            machine.AddState(
                d, [this, n] { journal.push_back(n + ".start"); },
                [this, n] { journal.push_back(n + ".update"); },
                [this, n] { journal.push_back(n + ".stop"); });
        }
        changed = machine.OnStateChanged.Subscribe([this] { journal.push_back("changed"); });
    }
    std::vector<std::string> journal;
    StateMachine<Door> machine;
    // Declared last and so destroyed first, before the machine it listens to and the journal it
    // writes to.
    framework::Subscription changed;
};

TEST_F(StateMachineTest, ChangeStopsStartsThenNotifies) {
    EXPECT_FALSE(machine.CurrentState());
    machine.Update();  // nothing current: nothing runs
    machine.ChangeState(Door::Closed);
    EXPECT_EQ(machine.PreviousState(), Door::Closed) << "no earlier state: the current one";
    machine.ChangeState(Door::Open);
    machine.Update();
    // Choosing the current state again is not skipped: Open stops, starts and notifies once more,
    // and becomes its own previous state.
    machine.SetCurrentState(Door::Open);  // the current state restarts
    EXPECT_EQ(journal, (std::vector<std::string>{"Closed.start", "changed", "Closed.stop",
                                                 "Open.start", "changed", "Open.update",
                                                 "Open.stop", "Open.start", "changed"}));
    EXPECT_EQ(machine.CurrentState(), Door::Open);
    EXPECT_EQ(machine.PreviousState(), Door::Open);
    EXPECT_EQ(machine.ToString(), "Open");
}

TEST_F(StateMachineTest, AnUnknownLabelThrowsAfterTheOldStateStopped) {
    machine.ChangeState(Door::Closed);
    journal.clear();
    // The old state is stopped before the label is looked up, so the exception leaves Closed
    // stopped, with neither a start nor a notification after it.
    EXPECT_THROW(machine.ChangeState(Door::Broken), std::out_of_range);
    EXPECT_EQ(journal, (std::vector<std::string>{"Closed.stop"}));
}

TEST_F(StateMachineTest, NestedMachinesRestartWithTheirParentState) {
    auto lights = std::make_shared<StateMachine<Light>>();
    lights->AddState(Light::Off, [this] { journal.push_back("off.start"); });
    lights->AddState(
        Light::On, [this] { journal.push_back("on.start"); },
        [this] { journal.push_back("on.update"); });
    // Light::Off is the state the nested machine enters each time Broken starts, whatever it was
    // in before.
    machine.AddState(Door::Broken, lights, Light::Off);

    machine.ChangeState(Door::Broken);
    // The subscription belongs to the outer machine, so this switch adds on.start to the journal
    // but no changed entry.
    lights->ChangeState(Light::On);
    machine.Update();
    // Leaving Broken writes no stop entry, because the lights were given no stop callbacks.
    machine.ChangeState(Door::Closed);
    machine.ChangeState(Door::Broken);
    EXPECT_EQ(lights->CurrentState(), Light::Off) << "back in its start state";
    EXPECT_EQ(lights->ToString(), "0");
    EXPECT_EQ(journal, (std::vector<std::string>{"off.start", "changed", "on.start", "on.update",
                                                 "Closed.start", "changed", "Closed.stop",
                                                 "off.start", "changed"}));
}

TEST_F(StateMachineTest, BehaviourObjectsInitOnceAndSupplyTheCallbacks) {
    struct Blink : framework::IStateMachine {
        // A local struct cannot reach the fixture's members, so it writes through this pointer.
        // The journal is declared before the machine and therefore outlives the object the machine
        // holds.
        std::vector<std::string>* journal;
        explicit Blink(std::vector<std::string>* j) : journal(j) {}
        void Init() override { journal->push_back("init"); }
        void OnStart() override { journal->push_back("start"); }
        void OnUpdate() override { journal->push_back("update"); }
        void OnStop() override { journal->push_back("stop"); }
    };
    machine.AddState(Door::Broken, std::make_shared<Blink>(&journal));
    machine.ChangeState(Door::Broken);
    machine.Update();
    machine.ChangeState(Door::Closed);
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "start", "changed", "update", "stop",
                                                 "Closed.start", "changed"}));
}

}  // namespace
