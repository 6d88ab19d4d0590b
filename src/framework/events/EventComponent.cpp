/*
 * Registers every tagged method in Awake and records its name, so that OnDestroy can remove the
 * same names.
 */
#include "framework/events/EventComponent.h"

namespace framework {

void EventComponent::Awake() {
    for (EventMethodBinding& binding : EventMethods()) {
        for (const EventAttribute& a : binding.attributes) {
            EventManager::AddEvent(a.messageName, this, binding.method, lifeToken());
            // A second method under the same name replaces the first in this map.
            eventDicInThis_[a.messageName] = binding.method;
        }
    }
}

void EventComponent::OnDestroy() {
    for (const auto& [name, method] : eventDicInThis_) EventManager::RemoveEvent(name, this);
    eventDicInThis_.clear();
}

}  // namespace framework
