#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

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

// --- The rules every option of the game and of its subcommands follows --------------------
// Whole numbers are decimal digits only (no sign, no spaces, no 0x; leading zeros are still
// decimal: "010" is ten). Real numbers are decimal ("0.02", "2e-2"); NaN and infinities are
// refused. Both are checked against their option's range, and text values may not be empty.
// Each problem is one message naming the option.

/// The whole number in `text` when it lies in [min, max]; otherwise nullopt and `error` says why.
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max,
                                         std::string& error);
/// The finite real number in `text` when it lies in [min, max]; otherwise nullopt and `error`.
std::optional<double> ParseRealNumber(std::string_view text, double min, double max,
                                      std::string& error);

/// Adds a whole-number option read by ParseWholeNumber; `store` receives the checked value.
CLI::Option* AddWholeOption(CLI::App& cli, const std::string& name, uint64_t min, uint64_t max,
                            std::function<void(uint64_t)> store, const std::string& description);
/// The same, stored in `out` (any integer type that holds [min, max]).
template <typename T>
CLI::Option* AddWholeOption(CLI::App& cli, const std::string& name, T& out, T min, T max,
                            const std::string& description) {
    return AddWholeOption(
        cli, name, static_cast<uint64_t>(min), static_cast<uint64_t>(max),
        [&out](uint64_t value) { out = static_cast<T>(value); }, description);
}
/// Adds a real-number option read by ParseRealNumber into `out`.
CLI::Option* AddRealOption(CLI::App& cli, const std::string& name, double& out, double min,
                           double max, const std::string& description);
/// Adds a text option that refuses an empty value.
CLI::Option* AddTextOption(CLI::App& cli, const std::string& name, std::string& out,
                           const std::string& description);

}  // namespace app
