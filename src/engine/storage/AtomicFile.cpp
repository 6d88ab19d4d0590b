/*
 * Replaces files so that a reader finds either the old content or the new, reads files up to a
 * size limit, and moves damaged ones aside. A write goes to a temporary file beside the target, is
 * flushed, then renamed over it, and last the folder is flushed; a failure before the rename takes
 * effect leaves the target as it was. One mutex for the whole process puts writes in order, since
 * writes to one target share a temporary name, and it also guards the test hook. Reads take no
 * lock and rely on the rename being atomic.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// A local static is built on first use, so a write made during static initialisation finds it
// ready.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

// Touched only with WriteMutex held, both when it is set and when it is called.
AtomicFile::FaultHook& Hook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

// Each text is worded to stand directly before the target's path in the warning from WriteLocked.
const char* StageText(AtomicFile::Stage stage) {
    switch (stage) {
        case AtomicFile::Stage::CreateTemp:
            return "cannot create the temporary file for";
        case AtomicFile::Stage::WriteData:
            return "cannot write";
        case AtomicFile::Stage::SyncData:
            return "cannot flush to disk";
        case AtomicFile::Stage::Rename:
            return "cannot rename the new content over";
    }
    return "failed";
}

/// True when the test hook asks for a failure at this stage; sets errno like a failed call.
bool Injected(AtomicFile::Stage stage, const std::filesystem::path& target) {
    // The hook runs under WriteMutex, which is not recursive, so it must not call Write or set a
    // hook itself.
    if (Hook() && Hook()(stage, target)) {
        errno = EIO;
        return true;
    }
    return false;
}

// One write call may take only part of the data: if 4096 of 10000 bytes go out, the loop carries
// on with the other 5904. A call interrupted by a signal is repeated, and empty input succeeds
// without a call.
bool WriteAll(int fd, const std::byte* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

/// Flushes a folder's entries (the rename) to disk. Some file systems cannot sync folders;
/// the data itself is already safe then, so only a real I/O error is reported.
void SyncFolder(const std::filesystem::path& folder) {
    // A folder can only be opened for reading, and that is enough for fsync.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        spdlog::warn("AtomicFile: cannot flush folder {}: {}", folder.string(),
                     std::strerror(errno));
    }
    ::close(fd);
}

// The caller must hold WriteMutex. The stages run in a fixed order, and each one can be made to
// fail through Injected.
bool WriteLocked(const std::filesystem::path& target, std::span<const std::byte> bytes) {
    const std::filesystem::path temp = AtomicFile::TempPathFor(target);
    std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent path and lies in the current folder.
    if (folder.empty()) folder = ".";

    auto fail = [&](AtomicFile::Stage stage, int fd) {
        // Saved first, because close and remove may overwrite errno before it is logged.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        spdlog::warn("AtomicFile: {} {}: {}; the previous file is kept", StageText(stage),
                     target.string(), std::strerror(error));
        return false;
    };

    if (!AtomicFile::EnsureDirectory(folder)) return false;

    // A stale temporary file (or link) from an interrupted write is discarded, never reused.
    std::error_code ec;
    std::filesystem::remove(temp, ec);

    int fd = -1;
    if (!Injected(AtomicFile::Stage::CreateTemp, target)) {
        // O_EXCL makes this fail if something took the name after the removal. The target ends up
        // with this new file's permissions (0644 less the umask), not those of the file it
        // replaces.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd < 0) return fail(AtomicFile::Stage::CreateTemp, -1);
    if (Injected(AtomicFile::Stage::WriteData, target) ||
        !WriteAll(fd, bytes.data(), bytes.size())) {
        return fail(AtomicFile::Stage::WriteData, fd);
    }
    // The data has to be on disk before the rename; otherwise a power cut could leave the target's
    // name on an empty or partial file.
    if (Injected(AtomicFile::Stage::SyncData, target) || ::fsync(fd) != 0) {
        return fail(AtomicFile::Stage::SyncData, fd);
    }
    // close can still report a write error, so it counts as part of the flush. The descriptor must
    // not be closed twice, hence the -1.
    if (::close(fd) != 0) return fail(AtomicFile::Stage::SyncData, -1);
    if (Injected(AtomicFile::Stage::Rename, target) ||
        ::rename(temp.c_str(), target.c_str()) != 0) {
        return fail(AtomicFile::Stage::Rename, -1);
    }
    // The new content is already in place here, so trouble flushing the folder does not turn the
    // result into a failure.
    SyncFolder(folder);
    return true;
}

}  // namespace

// Adds to the whole name instead of replacing the extension: "save.json" gives "save.json.tmp".
// Staying in the target's folder keeps the rename within one file system.
std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

// Exceptions, such as a failed allocation while building paths, also end as a logged false.
bool AtomicFile::Write(const std::filesystem::path& target, std::span<const std::byte> bytes) {
    try {
        std::lock_guard lock(WriteMutex());
        return WriteLocked(target, bytes);
    } catch (const std::exception& e) {
        spdlog::warn("AtomicFile: cannot write {}: {}", target.string(), e.what());
        return false;
    }
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
    return Write(target, std::as_bytes(std::span(text.data(), text.size())));
}

// A failure's reason goes to `whyNot` when given, otherwise to the log; a missing file without
// `whyNot` is not logged. A file of exactly `maxBytes` is accepted.
std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::size_t maxBytes,
                                            std::string* whyNot) {
    // O_NONBLOCK: opening a FIFO must not hang; it is refused below as not a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        if (whyNot)
            *whyNot = missing ? "missing" : std::strerror(errno);
        else if (!missing)
            spdlog::warn("AtomicFile: cannot open {}: {}", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    // Closes the descriptor as well, so every failure after the open has to leave through here.
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (whyNot)
            *whyNot = why;
        else
            spdlog::warn("AtomicFile: cannot read {}: {}", file.string(), why);
        ::close(fd);
        return std::nullopt;
    };

    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return fail("file too large");

    try {
        std::string content;
        content.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(std::strerror(errno));
            }
            if (n == 0) break;
            // The file may have grown since fstat, so the limit is checked again on what was
            // really read. With a limit of 20000, a chunk of 16384 passes, and 4000 more would
            // make 20384 and is refused.
            if (content.size() + static_cast<std::size_t>(n) > maxBytes) {
                return fail("file too large");
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return content;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

// Creates missing parents too; a folder that already exists counts as success.
bool AtomicFile::EnsureDirectory(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        spdlog::warn("AtomicFile: cannot create folder {}: {}", folder.string(), ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        spdlog::warn("AtomicFile: {} exists but is not a folder", folder.string());
        return false;
    }
    return true;
}

// Renames within the same folder, so nothing is copied. The UTC stamp counts whole seconds, so a
// second copy of the same file in one second gets "-2" at the end, the next "-3".
std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& file,
                                                           std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.filename().string() + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path candidate =
            file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        // A rename would silently replace an existing file, so taken names are skipped.
        // symlink_status looks at a link itself, so even a dangling link counts as taken.
        if (std::filesystem::symlink_status(candidate, ec).type() !=
            std::filesystem::file_type::not_found)
            continue;
        // A failed rename ends the search at once; further numbers are tried only for names
        // already in use.
        std::filesystem::rename(file, candidate, ec);
        if (ec) {
            if (error) *error = ec.message();
            return std::nullopt;
        }
        SyncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
        return candidate;
    }
    if (error) *error = "too many damaged copies already";
    return std::nullopt;
}

// Waits for a running write to finish, so the hook never changes between two stages; an empty hook
// turns the failures off.
void AtomicFile::SetFaultHookForTesting(FaultHook hook) {
    std::lock_guard lock(WriteMutex());
    Hook() = std::move(hook);
}

}  // namespace engine
