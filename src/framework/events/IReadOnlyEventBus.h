#pragma once

#include <cstdint>
#include <utility>

#include "framework/events/EventHandler.h"
#include "framework/events/IEvent.h"

namespace framework {

template <typename T>
requires EventRecord<T>
class EventBusDispatcher;

/// The listening side of an instance-scoped event bus: code that may only subscribe is handed
/// this view. Channels and their semantics are those of StaticBus, but keyed by the bus.
class IReadOnlyEventBus {
public:
    virtual ~IReadOnlyEventBus() = default;

    template <typename T>
    requires EventRecord<T>
    void Subscribe(EventHandler<T> handler) const {
        EventBusDispatcher<T>::Subscribe(*this, std::move(handler));
    }
    template <typename T>
    requires EventRecord<T>
    void Unsubscribe(const EventHandler<T>& handler) const {
        EventBusDispatcher<T>::Unsubscribe(*this, handler);
    }

    /// Identity of this bus among every bus ever made in the process; never reused, so a new bus
    /// never inherits the handlers of a destroyed one.
    virtual uint64_t busId() const = 0;
};

}  // namespace framework

// The dispatcher needs the complete interface above; included last so either header may come first.
#include "framework/events/EventBusDispatcher.h"
