#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the main thread by other threads (an SDK's completion, a background start):
/// Post may be called from any thread; the engine runs what was posted once per frame, right
/// after the systems' OnFrameBegin, in the order posted. A task posted while the queue runs
/// (by a task or by another thread) waits for the next frame. A task that throws is logged and
/// the others still run.
///
/// The engine hands out its queue as a shared pointer, so a thread may keep it past the engine:
/// once the engine is gone the queue is closed and Post drops the task (returns false).
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    /// Queues `task`; false (and the task dropped) when the queue is closed or the task empty.
    bool Post(Task task);
    /// Runs the tasks posted so far, on the calling (main) thread. Returns how many ran.
    std::size_t RunPending();
    /// Drops every waiting task and refuses new ones.
    void Close();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> pending_;
    std::vector<Task> running_;  // RunPending's batch, kept for its capacity
    bool closed_ = false;
};

}  // namespace engine
