#pragma once

#include <string>
#include <vector>

namespace framework {

/// Tag of the older name-keyed event manager: names the message an event class stands for, or
/// the message a handler method answers. `log` asks the manager to write each push to the log.
struct EventAttribute {
    std::string messageName;
    bool log = false;
};

/// The attributes a class carries: its static `kEventAttributes` (any range of EventAttribute)
/// when it declares one, otherwise none.
template <typename T>
std::vector<EventAttribute> EventAttributesOf() {
    if constexpr (requires { T::kEventAttributes; })
        return std::vector<EventAttribute>(std::begin(T::kEventAttributes),
                                           std::end(T::kEventAttributes));
    else
        return {};
}

}  // namespace framework
