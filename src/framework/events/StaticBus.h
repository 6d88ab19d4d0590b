#pragma once

#include <concepts>
#include <utility>

#include "framework/events/EventHandlerList.h"
#include "framework/events/IEvent.h"

namespace framework {

/// The process-wide, synchronous channel of one event record type T: the way screens, panels,
/// sound and the level controller tell each other what happened.
///
///   StaticBus<EventDoorUpgrade>::Subscribe(this, &DoorPanel::StaticBus_DoorUpgrade);
///   StaticBus<EventDoorUpgrade>::Post(EventDoorUpgrade{door});
///   StaticBus<EventUpgradeClose>::Post();   // payload-less records go out as an empty value
///
/// Semantics:
///   - handlers run in subscription order, synchronously, on the calling thread;
///   - a post walks the list current when it starts: a handler subscribed during a post runs
///     from the next post on, one unsubscribed during a post still runs in it if not yet reached;
///   - a handler that posts runs that inner post to completion first (depth first);
///   - a throwing handler stops the post at once and the exception reaches the poster;
///   - the same handler may be subscribed several times and then runs once per subscription;
///     Unsubscribe removes the last equal one (see EventHandler for equality) and ignores absent
///     ones.
/// Listeners subscribe when their object is created and unsubscribe the same handlers when it is
/// destroyed. The channel is resolved at compile time; a post costs one call per handler.
/// Main thread only: the list's read-modify-write is not guarded against other threads.
template <typename T>
requires EventRecord<T>
class StaticBus {
public:
    using Handler = EventHandler<T>;

    static void Subscribe(Handler handler) {
        auto& list = s_Action();
        list = EventHandlerList<T>::Appended(list, std::move(handler));
    }
    static void Unsubscribe(const Handler& handler) {
        auto& list = s_Action();
        list = EventHandlerList<T>::Removed(list, handler);
    }

    template <typename Obj, typename C>
    static void Subscribe(Obj* target, void (C::*method)(const T&)) {
        Subscribe(Handler(target, method));
    }
    template <typename Obj, typename C>
    static void Unsubscribe(Obj* target, void (C::*method)(const T&)) {
        Unsubscribe(Handler(target, method));
    }

    /// Hands `record` to every handler.
    static void Post(const T& record) { EventHandlerList<T>::Invoke(s_Action(), record); }
    /// Posts an empty value: the form for records without a payload.
    static void Post() requires std::default_initializable<T> { Post(T{}); }

private:
    static void NoOp(const T&) {}

    /// The channel's handler list; made on first touch with one private no-op handler.
    static typename EventHandlerList<T>::Ptr& s_Action() {
        static typename EventHandlerList<T>::Ptr list =
            EventHandlerList<T>::Starting(Handler(&NoOp));
        return list;
    }
};

}  // namespace framework
