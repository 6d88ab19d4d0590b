#pragma once

#include <string>
#include <vector>

#include "framework/events/EventAttribute.h"

namespace framework {

/// Base of the older name-keyed events (see EventManager). Its message name and log flag come
/// from the first EventAttribute of the concrete class, and stay empty / false when it has none:
///
///   struct EventScore : BaseEvent {
///       static inline const EventAttribute kEventAttributes[] = {{"score", true}};
///       EventScore() : BaseEvent(EventAttributesOf<EventScore>()) {}
///   };
class BaseEvent {
public:
    virtual ~BaseEvent() = default;

    const std::string& messageName() const { return messageName_; }
    bool log() const { return log_; }

protected:
    /// `attributes` are the concrete class's attributes (EventAttributesOf<Concrete>()).
    explicit BaseEvent(const std::vector<EventAttribute>& attributes = {}) {
        if (!attributes.empty()) {
            messageName_ = attributes.front().messageName;
            log_ = attributes.front().log;
        }
    }

private:
    std::string messageName_;
    bool log_ = false;
};

}  // namespace framework
