#pragma once

#include "framework/events/IReadOnlyEventBus.h"

namespace framework {

/// An instance-scoped event bus that may also post.
class IEventBus : public IReadOnlyEventBus {
public:
    template <typename T>
    requires EventRecord<T>
    void Post(const T& record) const { EventBusDispatcher<T>::Dispatch(*this, record); }
};

}  // namespace framework
