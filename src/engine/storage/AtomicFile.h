#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file reads and crash-safe whole-file writes for saves, preferences and caches.
///
/// A write never changes the target in place: the bytes go to "<name>.tmp" in the same folder,
/// which is flushed to disk and then renamed over the target, and the folder is flushed so the
/// rename itself survives a power cut. A reader therefore sees either the complete old file or
/// the complete new one. A temporary file left behind by a crash is ignored by readers and simply
/// replaced by the next write.
///
/// Writes to the same target are serialised within the process; two processes writing the same
/// file at once are not supported (the last rename wins, but one of them may report a failure).
class AtomicFile {
public:
    /// Points of a write at which the test hook can inject a failure.
    enum class Stage { CreateTemp, WriteData, SyncData, Rename };
    /// Returns true to make the write fail at `stage` as if the system call had failed.
    using FaultHook = std::function<bool(Stage stage, const std::filesystem::path& target)>;

    /// Largest file Read accepts by default (64 MiB): anything bigger is treated as unreadable.
    static constexpr std::size_t kDefaultMaxReadBytes = std::size_t{64} << 20;

    /// Replaces `target` with `bytes`, creating missing parent folders. Returns false and logs one
    /// warning on any failure (full disk, no permission, ...), in which case the temporary file is
    /// removed and the previous content of `target`, if any, is left untouched.
    static bool Write(const std::filesystem::path& target, std::span<const std::byte> bytes);
    static bool Write(const std::filesystem::path& target, std::string_view text);

    /// The whole content of `file`; nullopt when it is missing, not a regular file, larger than
    /// `maxBytes` or cannot be read. Never throws. The reason is logged (except for a plainly
    /// missing file), or, when `whyNot` is given, put there instead for the caller's own message.
    static std::optional<std::string> Read(const std::filesystem::path& file,
                                           std::size_t maxBytes = kDefaultMaxReadBytes,
                                           std::string* whyNot = nullptr);

    /// Creates `folder` and its parents when missing. False (logged) when that fails or when the
    /// path exists but is not a folder.
    static bool EnsureDirectory(const std::filesystem::path& folder);

    /// Moves an unusable `file` (or folder) aside in its own folder as
    /// "<name>.damaged-<UTC time>" (with "-2", "-3", ... when that is taken), so a fresh file can
    /// take its place without losing what was there. The new path, or nullopt with the reason in
    /// `error` (nothing is logged).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string* error = nullptr);

    /// Name of the temporary file a write of `target` goes through.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

    /// Test seam: installs (or, with an empty hook, removes) a fault injector used by every write.
    static void SetFaultHookForTesting(FaultHook hook);
};

}  // namespace engine
