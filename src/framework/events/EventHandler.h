#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace framework {

/// One subscriber of an event channel: a callback plus the identity it is compared by.
///
/// Two handlers are equal when they have the same target and the same method, so a handler built
/// afresh for the same object and member function matches the one subscribed earlier (that is how
/// listeners unsubscribe). Kinds of handler:
///   - a member function on an object: `EventHandler<E>(this, &Panel::StaticBus_Open)`;
///   - a free function: `EventHandler<E>(&OnOpen)` (the function is its own identity);
///   - any callable under an explicit key: `EventHandler<E>::Keyed(key, lambda)` (the key alone is
///     the identity; use a stable address such as the owning object).
/// When the target is an engine object (it has `lifeToken()`, as components and game objects do)
/// the handler remembers that object's life: once the object is destroyed the handler is skipped
/// and dropped from the list instead of calling into freed memory.
template <typename T>
class EventHandler {
public:
    using Callback = std::function<void(const T&)>;

    EventHandler(void (*function)(const T&))
        : callback_(function), method_(MethodKey::Of(function)) {}

    template <typename Obj, typename C>
    requires std::derived_from<Obj, C> EventHandler(Obj* target, void (C::*method)(const T&))
        : callback_([target, method](const T& e) { (static_cast<C*>(target)->*method)(e); }),
          target_(static_cast<const void*>(static_cast<const C*>(target))),
          method_(MethodKey::Of(method)) {
        TrackLife(target);
    }

    template <typename Obj, typename C>
    requires std::derived_from<Obj, C> EventHandler(const Obj* target,
                                                    void (C::*method)(const T&) const)
        : callback_([target, method](const T& e) { (static_cast<const C*>(target)->*method)(e); }),
          target_(static_cast<const void*>(static_cast<const C*>(target))),
          method_(MethodKey::Of(method)) {
        TrackLife(target);
    }

    /// A callable identified by `key` alone.
    template <typename F>
    static EventHandler Keyed(const void* key, F&& callable) {
        EventHandler h;
        h.callback_ = Callback(std::forward<F>(callable));
        h.target_ = key;
        return h;
    }

    /// Runs the callback unless its target object has been destroyed.
    void operator()(const T& record) const {
        if (alive()) callback_(record);
    }
    /// False once the engine object it is bound to has been destroyed.
    bool alive() const { return !tracksLife_ || !life_.expired(); }

    bool operator==(const EventHandler& o) const {
        return target_ == o.target_ && method_ == o.method_;
    }

private:
    /// Identity of a method: its pointer type and the bytes of the pointer.
    struct MethodKey {
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};

        template <typename P>
        static MethodKey Of(P pointer) {
            static_assert(sizeof(P) <= sizeof(bytes), "unexpected member pointer size");
            MethodKey key;
            key.type = &typeid(P);
            std::memcpy(key.bytes.data(), &pointer, sizeof(P));
            return key;
        }
        bool operator==(const MethodKey& o) const {
            if (type != o.type && !(type && o.type && *type == *o.type)) return false;
            return bytes == o.bytes;
        }
    };

    EventHandler() = default;

    template <typename Obj>
    void TrackLife(const Obj* target) {
        if constexpr (requires { target->lifeToken(); }) {
            if (target) {
                life_ = target->lifeToken();
                tracksLife_ = true;
            }
        }
    }

    Callback callback_;
    const void* target_ = nullptr;
    MethodKey method_{};
    std::weak_ptr<const bool> life_;
    bool tracksLife_ = false;
};

}  // namespace framework
