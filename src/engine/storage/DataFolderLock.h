#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Keeps one running copy of the game per data folder: an exclusive advisory lock (flock) on a
/// file in the folder, held for as long as the object lives. The system drops it when the
/// process ends in any way, a crash or SIGKILL included, so a dead copy never blocks the next
/// one. The lock file stays in the folder (removing it would race with a copy taking it).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "roomsiege.lock";

    enum class Outcome {
        /// This process holds the folder.
        Acquired,
        /// Another process holds it (another copy of the game is running on the folder).
        HeldElsewhere,
        /// The lock file could not be opened, or the file system takes no locks: the caller
        /// may go on without the lock.
        Unavailable,
    };

    struct Result {
        Outcome outcome = Outcome::Unavailable;
        /// Held while it lives (set only when Acquired).
        std::unique_ptr<DataFolderLock> lock;
        /// One line on why the lock was not taken (empty when Acquired).
        std::string reason;
    };

    /// Tries once, without waiting, to lock `folder` (which must exist).
    static Result TryAcquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    DataFolderLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}

    int fd_ = -1;
    std::filesystem::path file_;
};

}  // namespace engine
