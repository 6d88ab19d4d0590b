#pragma once

namespace framework {

/// An object that supplies one state's behaviour to a StateMachine: Init runs once when the state
/// is added, then OnStart, OnUpdate and OnStop as the machine enters, updates and leaves it.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Init() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnStop() = 0;
};

}  // namespace framework
