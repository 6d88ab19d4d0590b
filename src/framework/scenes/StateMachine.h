#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/lifecycle/CallbackList.h"
#include "framework/scenes/IStateMachine.h"

namespace framework {
namespace detail {

/// A label's name: an ADL `ToString(label)` when the label's namespace has one, else its number.
template <typename TLabel>
std::string StateLabelName(const TLabel& label) {
    if constexpr (requires { ToString(label); })
        return std::string(ToString(label));
    else if constexpr (std::is_enum_v<TLabel>)
        return std::to_string(static_cast<std::underlying_type_t<TLabel>>(label));
    else if constexpr (std::is_convertible_v<TLabel, std::string>)
        return std::string(label);
    else
        return std::to_string(label);
}

}  // namespace detail

/// A small state machine over labels (usually an enum). States carry optional start, update and
/// stop callbacks; ChangeState stops the current state, makes the new one current, starts it and
/// then runs OnStateChanged. Changing to the current state stops and starts it again. Labels name
/// themselves in ToString through an ADL `ToString(label)` when one exists, else their number.
/// Plain object; main thread only.
template <typename TLabel>
class StateMachine {
public:
    using Callback = std::function<void()>;

    struct State {
        TLabel label{};
        Callback onStart;
        Callback onUpdate;
        Callback onStop;
    };

    /// Registered states by label.
    std::map<TLabel, State> stateDictionary;
    /// Run after every change.
    CallbackList<> OnStateChanged;

    /// Stores a state under `label`, replacing any state with that label.
    void AddState(TLabel label, Callback onStart, Callback onUpdate, Callback onStop) {
        stateDictionary[label] =
            State{label, std::move(onStart), std::move(onUpdate), std::move(onStop)};
    }
    void AddState(TLabel label, Callback onStart, Callback onUpdate) {
        AddState(label, std::move(onStart), std::move(onUpdate), nullptr);
    }
    void AddState(TLabel label, Callback onStart) {
        AddState(label, std::move(onStart), nullptr, nullptr);
    }
    void AddState(TLabel label) { AddState(label, nullptr, nullptr, nullptr); }

    /// A state whose behaviour is `behaviour` (its Init runs now). The machine shares ownership.
    void AddState(TLabel label, std::shared_ptr<IStateMachine> behaviour) {
        if (!behaviour) throw std::invalid_argument("StateMachine: AddState with no behaviour");
        behaviour->Init();
        AddState(
            label, [behaviour] { behaviour->OnStart(); }, [behaviour] { behaviour->OnUpdate(); },
            [behaviour] { behaviour->OnStop(); });
    }

    /// A state that, when it starts, puts `subMachine` into `subMachineStartState`, and that
    /// updates it on every update. It has no stop. The machine shares ownership of the nested one.
    template <typename TSub>
    void AddState(TLabel label, std::shared_ptr<StateMachine<TSub>> subMachine,
                  TSub subMachineStartState) {
        if (!subMachine)
            throw std::invalid_argument("StateMachine: AddState with no nested machine");
        AddState(
            label,
            [subMachine, subMachineStartState] { subMachine->ChangeState(subMachineStartState); },
            [subMachine] { subMachine->Update(); });
    }

    /// The current label; nullopt before the first change.
    std::optional<TLabel> CurrentState() const {
        return currentState_ ? std::optional<TLabel>(currentState_->label) : std::nullopt;
    }
    /// Same as ChangeState.
    void SetCurrentState(TLabel label) { ChangeState(label); }
    /// The label before the last change, or the current one when there is none.
    std::optional<TLabel> PreviousState() const {
        return previousState_ ? std::optional<TLabel>(previousState_->label) : CurrentState();
    }

    /// Leaves the current state for `newState`. An unregistered label throws std::out_of_range
    /// after the old state's stop has run.
    void ChangeState(TLabel newState) {
        previousState_ = currentState_;
        if (currentState_ && currentState_->onStop) currentState_->onStop();
        const auto it = stateDictionary.find(newState);
        if (it == stateDictionary.end())
            throw std::out_of_range("StateMachine: no state " + LabelName(newState));
        currentState_ = it->second;  // a copy: a state replaced later does not change this one
        if (currentState_->onStart) currentState_->onStart();
        OnStateChanged.Invoke();
    }

    /// Runs the current state's update, if any.
    void Update() {
        if (currentState_ && currentState_->onUpdate) {
            const Callback update = currentState_->onUpdate;  // it may change the state
            update();
        }
    }

    /// The current label's name ("" before the first change).
    std::string ToString() const {
        return currentState_ ? LabelName(currentState_->label) : std::string();
    }

private:
    static std::string LabelName(const TLabel& label) { return detail::StateLabelName(label); }

    std::optional<State> currentState_;
    std::optional<State> previousState_;
};

}  // namespace framework
