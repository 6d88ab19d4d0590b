#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/lifecycle/Subscription.h"

namespace framework {

/// A plain multicast list of callbacks taking `Args`, called synchronously in subscription order.
///
/// A call walks the list as it was when the call started: a callback unsubscribed during the
/// call (by itself or by an earlier one) is skipped, one subscribed during the call waits for the
/// next call. An exception thrown by a callback stops the call and reaches the caller of Invoke;
/// ForEach lets a caller guard each callback itself. Main thread only. Neither copyable nor
/// movable: tokens refer to the list they came from.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() : state_(std::make_shared<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    /// Adds `callback` at the end. Keep the token: dropping it unsubscribes (or call Release).
    /// An empty callback is not added and gives an empty token.
    [[nodiscard]] Subscription Subscribe(Callback callback) {
        if (!callback) return {};
        const std::uint64_t id = state_->nextId++;
        state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), true}));
        return Subscription(std::weak_ptr<void>(state_), &kOps, id);
    }

    /// Calls every subscribed callback with `args`.
    void Invoke(Args... args) {
        ForEach([&](const Callback& callback) { callback(args...); });
    }

    /// Calls `fn(callback)` for every callback subscribed when the walk starts and still
    /// subscribed when its turn comes.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        const auto snapshot = state_->entries;  // entries stay alive even if the list dies
        for (const auto& entry : snapshot)
            if (entry->live) fn(entry->callback);
    }

    std::size_t size() const { return state_->entries.size(); }
    bool empty() const { return state_->entries.empty(); }
    /// Removes every callback; their tokens become inactive.
    void Clear() {
        for (auto& entry : state_->entries) entry->live = false;
        state_->entries.clear();
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
    };

    static void Remove(void* raw, std::uint64_t id) {
        auto& entries = static_cast<State*>(raw)->entries;
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [id](const auto& e) { return e->id == id; });
        if (it == entries.end()) return;
        (*it)->live = false;
        entries.erase(it);
    }
    static bool Contains(const void* raw, std::uint64_t id) {
        const auto& entries = static_cast<const State*>(raw)->entries;
        return std::any_of(entries.begin(), entries.end(),
                           [id](const auto& e) { return e->id == id; });
    }
    static constexpr Subscription::Ops kOps{&Remove, &Contains};

    std::shared_ptr<State> state_;
};

}  // namespace framework
