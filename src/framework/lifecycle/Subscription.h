#pragma once

#include <cstdint>
#include <memory>

namespace framework {

/// The token of one callback subscribed to a CallbackList. Destroying the token, or calling
/// Unsubscribe, removes the callback; Release keeps it subscribed for the life of the list.
/// The token never keeps the list alive and may outlive it safely (it then does nothing).
/// Move-only.
class Subscription {
public:
    /// How a token reaches the list it came from without knowing the list's callback type.
    struct Ops {
        void (*remove)(void* state, std::uint64_t id);
        bool (*contains)(const void* state, std::uint64_t id);
    };

    Subscription() = default;
    Subscription(std::weak_ptr<void> state, const Ops* ops, std::uint64_t id)
        : state_(std::move(state)), ops_(ops), id_(id) {}
    ~Subscription() { Unsubscribe(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;

    /// Removes the callback from its list (no-op when already gone or the list has died).
    void Unsubscribe();
    /// Forgets the callback without removing it: it stays subscribed as long as the list lives.
    void Release();
    /// True while the list lives and still holds the callback.
    bool active() const;

private:
    std::weak_ptr<void> state_;
    const Ops* ops_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace framework
