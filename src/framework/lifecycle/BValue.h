#pragma once

#include <functional>
#include <utility>

#include "framework/lifecycle/CallbackList.h"

namespace framework {

/// An observable value: screens show it and follow `eventValueChanged` instead of polling.
/// Every stored player field and the audio volumes are one (used with int, int64_t, float, bool
/// and std::string).
///
/// Writing a value equal to the held one (the type's own ==) stores nothing and notifies nobody;
/// writing a different one stores it first, then calls every subscriber once, in subscription
/// order, with the new value. Subscribers are not part of the stored state. Not copyable: the
/// records hand out the value itself so callers share one subscriber list.
template <typename T>
class BValue {
public:
    using ValueType = T;

    /// Holds `defaultValue`; nobody is notified.
    explicit BValue(T defaultValue = T{}) : _value(std::move(defaultValue)) {}
    BValue(const BValue&) = delete;
    BValue& operator=(const BValue&) = delete;

    const T& value() const { return _value; }
    void SetValue(T newValue) {
        if (_value == newValue) return;
        _value = std::move(newValue);
        const T current = _value;  // a subscriber writing again must not change what later ones get
        eventValueChanged.Invoke(current);
    }

    /// Binds `apply` to this value: calls it at once with the held value, then after each change.
    /// The binding lasts while the token is kept (the audio volumes follow the settings so).
    [[nodiscard]] Subscription Bind(std::function<void(const T&)> apply) {
        if (!apply) return {};
        apply(_value);
        return eventValueChanged.Subscribe(std::move(apply));
    }

    /// Called with the new value after each change.
    CallbackList<const T&> eventValueChanged;

private:
    T _value;
};

}  // namespace framework
