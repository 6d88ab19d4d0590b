#pragma once

#include <cstdint>

#include "framework/events/IEventBus.h"

namespace framework {

/// An event bus of its own: the same channels and semantics as StaticBus, but posts on one bus
/// reach only handlers subscribed on that bus (and never StaticBus handlers). The channels live
/// in EventBusDispatcher keyed by the bus's id. Copies of a bus are the same bus.
class EventBus final : public IEventBus {
public:
    EventBus();
    uint64_t busId() const override { return id_; }

private:
    uint64_t id_;
};

}  // namespace framework
