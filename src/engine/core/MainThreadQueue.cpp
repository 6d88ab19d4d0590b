/*
 * Passes tasks between threads through two vectors: Post fills pending_ under the mutex, and
 * RunPending swaps that batch into running_ and runs it unlocked. running_ has no lock of its own,
 * so one thread alone may call RunPending, and not from inside a task.
 */
#include "engine/core/MainThreadQueue.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace engine {

bool MainThreadQueue::Post(Task task) {
    if (!task) return false;
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(task));
    return true;
}

std::size_t MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        // Swapping lets the lock go before the tasks run, so a task can call Post without
        // deadlock.
        running_.swap(pending_);
    }
    const std::size_t count = running_.size();
    for (Task& task : running_) {
        try {
            task();
        } catch (const std::exception& e) {
            spdlog::error("A task handed to the main thread failed: {}", e.what());
        } catch (...) {
            spdlog::error("A task handed to the main thread failed");
        }
    }
    running_.clear();
    return count;
}

void MainThreadQueue::Close() {
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
    }
    // `dropped` dies here, outside the lock: a task's captures may post on destruction.
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
