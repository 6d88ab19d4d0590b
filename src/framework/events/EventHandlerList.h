#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/events/EventHandler.h"

namespace framework {

/// An immutable, ordered list of handlers: the value one event channel holds.
///
/// Subscribing and unsubscribing build a new list; a post walks the list that was current when
/// it started (it holds a reference to it), so changes made by handlers during a post take
/// effect from the next post on. Handlers whose target object died are dropped whenever a new
/// list is built. Main thread only.
template <typename T>
class EventHandlerList {
public:
    using Handler = EventHandler<T>;
    using List = std::vector<Handler>;
    using Ptr = std::shared_ptr<const List>;

    /// A list holding only `noOp`, so a post on an empty channel needs no check.
    static Ptr Starting(Handler noOp) {
        return std::make_shared<const List>(List{std::move(noOp)});
    }

    /// `current` with `handler` appended at the end.
    static Ptr Appended(const Ptr& current, Handler handler) {
        auto next = LiveCopy(current);
        next.push_back(std::move(handler));
        return std::make_shared<const List>(std::move(next));
    }

    /// `current` without the last handler equal to `handler`; `current` itself when it has none.
    static Ptr Removed(const Ptr& current, const Handler& handler) {
        for (auto i = current->size(); i-- > 0;) {
            if ((*current)[i] == handler) {
                List next;
                next.reserve(current->size());
                for (size_t j = 0; j < current->size(); ++j)
                    if (j != i && (*current)[j].alive()) next.push_back((*current)[j]);
                return std::make_shared<const List>(std::move(next));
            }
        }
        return current;
    }

    /// Calls every handler of `list` in order. A throwing handler ends the walk; the exception
    /// reaches the poster.
    static void Invoke(const Ptr& list, const T& record) {
        const Ptr hold = list;  // the list current at the start stays alive for the whole walk
        for (const Handler& h : *hold) h(record);
    }

private:
    static List LiveCopy(const Ptr& current) {
        List next;
        next.reserve(current->size() + 1);
        for (const Handler& h : *current)
            if (h.alive()) next.push_back(h);
        return next;
    }
};

}  // namespace framework
