#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    double fixedDt = 0.02;          // frame length of headless runs, seconds
    uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> scene;  // scene to start in
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    bool cheats = false;
    bool quiet = false;
};

/// The process should stop at once with this status (help printed, or a bad option reported).
struct ExitNow {
    int status = 0;
};

/// Parses the command line. Bad options print one clear message to stderr and give status 2.
std::variant<AppOptions, ExitNow> ParseOptions(int argc, char** argv);

}  // namespace app
