#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "framework/events/EventHandlerList.h"
#include "framework/events/IEvent.h"
#include "framework/events/IReadOnlyEventBus.h"

namespace framework {

/// Holds, for one record type T, the handler list of every EventBus that was ever subscribed on
/// for T. A bus gets its entry (starting with a shared no-op handler) on its first Subscribe;
/// entries are never removed. One table lookup per call; main thread only.
template <typename T>
requires EventRecord<T>
class EventBusDispatcher {
public:
    using Handler = EventHandler<T>;

    static void Subscribe(const IReadOnlyEventBus& bus, Handler handler) {
        auto& actions = s_Actions();
        auto it = actions.find(bus.busId());
        if (it == actions.end())
            it = actions.emplace(bus.busId(), EventHandlerList<T>::Starting(Handler(&NoOp))).first;
        it->second = EventHandlerList<T>::Appended(it->second, std::move(handler));
    }
    static void Unsubscribe(const IReadOnlyEventBus& bus, const Handler& handler) {
        auto& actions = s_Actions();
        const auto it = actions.find(bus.busId());
        if (it == actions.end()) return;
        it->second = EventHandlerList<T>::Removed(it->second, handler);
    }
    static void Dispatch(const IReadOnlyEventBus& bus, const T& record) {
        auto& actions = s_Actions();
        const auto it = actions.find(bus.busId());
        if (it == actions.end()) return;
        const auto list = it->second;  // the walk must not see a rehashed table
        EventHandlerList<T>::Invoke(list, record);
    }

private:
    static void NoOp(const T&) {}
    static std::unordered_map<uint64_t, typename EventHandlerList<T>::Ptr>& s_Actions() {
        static std::unordered_map<uint64_t, typename EventHandlerList<T>::Ptr> actions;
        return actions;
    }
};

}  // namespace framework
