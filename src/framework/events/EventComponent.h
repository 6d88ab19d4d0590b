#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/events/EventAttribute.h"
#include "framework/events/EventManager.h"

namespace framework {

/// A handler method of an EventComponent together with the attributes tagging it.
struct EventMethodBinding {
    std::vector<EventAttribute> attributes;
    EventMethod method;
};

/// Scene-object base whose tagged methods answer the older name-keyed EventManager: when the
/// component is created (Awake) every binding returned by EventMethods() is registered under each
/// of its message names, and when it is destroyed every registered name is removed again.
/// Subclasses that override Awake or OnDestroy must call these first.
class EventComponent : public engine::Component {
public:
    /// Forwards to EventManager::PushEvent.
    void PushEvent(const BaseEvent& event) { EventManager::PushEvent(event); }

    /// Message name -> method, for every registration this component made.
    const std::map<std::string, EventMethod>& eventDicInThis() const { return eventDicInThis_; }

protected:
    /// The component's tagged methods; none by default.
    virtual std::vector<EventMethodBinding> EventMethods() { return {}; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, EventMethod> eventDicInThis_;
};

}  // namespace framework
