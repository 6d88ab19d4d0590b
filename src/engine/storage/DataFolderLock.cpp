#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Result DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a program the game starts (a web browser for a link) must not inherit the
    // lock and keep the folder held after the game is gone.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {Outcome::Unavailable, nullptr,
                "cannot open " + file.string() + ": " + std::strerror(errno)};
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return {
            Outcome::Acquired, std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, file)), {}};
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return {Outcome::HeldElsewhere, nullptr, file.string() + " is locked by another process"};
    return {Outcome::Unavailable, nullptr,
            "cannot lock " + file.string() + ": " + std::strerror(error)};
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace engine
