#pragma once

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

/// A private scratch folder for this fuzzing process (libFuzzer may run several side by side),
/// removed at exit.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("roomsiege-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return dir;
    }();
    return folder;
}

/// Replaces `file` with exactly `size` bytes of `data`.
inline void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// The loaders log every problem they meet; a fuzzing run would spend its time writing them.
inline void QuietLogs() {
    engine::InitLogging(/*quiet=*/true);
    spdlog::set_level(spdlog::level::off);
}

/// Stops the run with a message when an invariant does not hold (libFuzzer keeps the input).
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
