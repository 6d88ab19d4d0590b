#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/events/BaseEvent.h"
#include "framework/events/EventAttribute.h"

namespace framework {

/// The values handed to a name-keyed handler; PushEvent(event) passes one `const BaseEvent*`.
using EventArguments = std::vector<std::any>;
/// A handler method of the name-keyed manager, already bound to its owner.
using EventMethod = std::function<void(const EventArguments&)>;

/// An event class known to the manager: its type and the message names it carries.
struct EventClass {
    std::type_index type;
    std::vector<EventAttribute> attributes;

    template <typename T>
    static EventClass Of() {
        return {std::type_index(typeid(T)), EventAttributesOf<T>()};
    }
};

/// The framework's older, name-keyed event manager. Handlers are registered per message name and
/// owner object (one method per owner and name); PushEvent calls every handler of the name in
/// registration order. The game posts nothing through it (it uses StaticBus); EventComponent
/// registers its tagged methods here. Process-wide, main thread only.
class EventManager {
public:
    static constexpr const char* TAG = "EventManager";

    /// Registers the message names of `classes` in `eventMap` (replacing what an earlier Init
    /// registered). A name given twice throws std::invalid_argument.
    static void Init(const std::vector<EventClass>& classes);

    /// Adds `method` for `owner` under `name`. A second method of the same owner for the same name
    /// throws std::invalid_argument. When `ownerLife` is given, the handler is skipped once that
    /// token expires (the owner object was destroyed).
    static void AddEvent(const std::string& name, const void* owner, EventMethod method,
                         std::weak_ptr<const bool> ownerLife = {});
    /// Removes the owner's handler for `name`, if any.
    static void RemoveEvent(const std::string& name, const void* owner);

    /// Posts `event` under its message name, with the event as the single argument.
    static void PushEvent(const BaseEvent& event);
    /// Calls each handler of `name` with `arguments`: the handlers registered when the push
    /// starts, in registration order. A name without handlers is ignored.
    static void PushEvent(const std::string& name, const EventArguments& arguments);

    /// Message name -> event class, as registered by Init.
    static const std::map<std::string, std::type_index>& eventMap();
    /// Whether `owner` has a handler for `name`.
    static bool HasEvent(const std::string& name, const void* owner);

private:
    struct Entry {
        const void* owner;
        EventMethod method;
        std::weak_ptr<const bool> life;
        bool tracksLife;
    };
    static std::map<std::string, std::type_index>& EventMapStorage();
    /// Message name -> handlers by owner, in registration order.
    static std::map<std::string, std::vector<Entry>>& allEventDic();
};

}  // namespace framework
