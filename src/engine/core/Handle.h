#pragma once

#include <memory>

namespace engine {

/// Token shared by an object and every handle to it; expires when the object is destroyed.
using LifeToken = std::shared_ptr<const bool>;

/// A weak reference to an engine object (a GameObject or a Component) that can die.
/// `Get()` returns nullptr once the object has been destroyed, so a stale reference
/// is seen as gone rather than as freed memory. Cheap to copy; never owns the object.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <typename U>
    Handle(U* object)
        : ptr_(object), life_(object ? object->lifeToken() : std::weak_ptr<const bool>{}) {}
    template <typename U>
    Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Handle{}; }

private:
    template <typename U>
    friend class Handle;
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
