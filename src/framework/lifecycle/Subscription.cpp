/*
 * Moves and ends subscription tokens, reaching the list through a weak reference and a table of
 * two functions. A null ops_ marks an empty token.
 */
#include "framework/lifecycle/Subscription.h"

#include <utility>

namespace framework {

Subscription::Subscription(Subscription&& other) noexcept
    : state_(std::move(other.state_)), ops_(other.ops_), id_(other.id_) {
    other.Release();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the callback held so far before taking over the other one; the self-check keeps a
        // self-move from unsubscribing itself.
        Unsubscribe();
        state_ = std::move(other.state_);
        ops_ = other.ops_;
        id_ = other.id_;
        other.Release();
    }
    return *this;
}

void Subscription::Unsubscribe() {
    if (ops_) {
        // The lock keeps the list's state alive while the entry is removed.
        if (auto state = state_.lock()) ops_->remove(state.get(), id_);
    }
    Release();
}

void Subscription::Release() {
    state_.reset();
    ops_ = nullptr;
    id_ = 0;
}

bool Subscription::active() const {
    if (!ops_) return false;
    const auto state = state_.lock();
    return state && ops_->contains(state.get(), id_);
}

}  // namespace framework
