/*
 * Turns argv into an AppOptions, or into an ExitNow when the process should end at once. Each Add
 * function registers its option with CLI11 as plain text, and a lambda then checks that text and
 * stores the result. A refused value is thrown as a CLI::ValidationError, which ParseOptions
 * catches as a ParseError and reports with status 2. The lambdas write through references, so the
 * variables they fill must outlive the cli.parse call.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <system_error>

namespace app {

// Checks the characters first, so a sign or a space gets the digits-only message, and converts
// afterwards. `error` is written only on failure. With min 1 and max 10, "7" gives 7, "0" is out
// of range and "-1" stops at the minus sign.
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max,
                                         std::string& error) {
    const auto range = [&] { return fmt::format("a whole number from {} to {}", min, max); };
    if (text.empty()) {
        error = "is empty; expected " + range();
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            error = fmt::format("'{}' is not {} (decimal digits only)", text, range());
            return std::nullopt;
        }
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Two cases share this message: digits that do not fit in 64 bits, such as
    // 18446744073709551616, and a converted value outside min and max.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc{} && (value < min || value > max))) {
        error = fmt::format("{} is out of range; expected {}", text, range());
        return std::nullopt;
    }
    if (ec != std::errc{} || end != text.data() + text.size()) {
        error = fmt::format("'{}' is not {}", text, range());
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseRealNumber(std::string_view text, double min, double max,
                                      std::string& error) {
    const auto range = [&] { return fmt::format("a number from {} to {}", min, max); };
    if (text.empty()) {
        error = "is empty; expected " + range();
        return std::nullopt;
    }
    // from_chars also reads "nan" and "inf"; only digits, a sign, a point and an exponent pass.
    for (const char c : text) {
        // Only the characters are checked here, not their order: "1-2" passes and is left to the
        // conversion below.
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) {
            error = fmt::format("'{}' is not {}", text, range());
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1e999" does not fit in a double and fails by its error code; 5 in a range of 0.001 to 1
    // converts and fails the comparison.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc{} && (!std::isfinite(value) || value < min || value > max))) {
        error = fmt::format("{} is out of range; expected {}", text, range());
        return std::nullopt;
    }
    // from_chars takes no leading plus, so "+1" ends here with an error code, while "1-2" converts
    // as 1 but leaves `end` short of the text's end.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        error = fmt::format("'{}' is not {}", text, range());
        return std::nullopt;
    }
    return value;
}

CLI::Option* AddWholeOption(CLI::App& cli, const std::string& name, uint64_t min, uint64_t max,
                            std::function<void(uint64_t)> store, const std::string& description) {
    // Asking CLI11 for a std::string keeps it from converting the number by its own rules, so
    // ParseWholeNumber alone decides what is accepted.
    return cli
        .add_option_function<std::string>(
            name,
            [name, min, max, store = std::move(store)](const std::string& text) {
                std::string error;
                const auto value = ParseWholeNumber(text, min, max, error);
                if (!value) throw CLI::ValidationError(name, error);
                store(*value);
            },
            description)
        ->type_name("N");
}

CLI::Option* AddRealOption(CLI::App& cli, const std::string& name, double& out, double min,
                           double max, const std::string& description) {
    return cli
        .add_option_function<std::string>(
            name,
            [name, min, max, &out](const std::string& text) {
                std::string error;
                const auto value = ParseRealNumber(text, min, max, error);
                if (!value) throw CLI::ValidationError(name, error);
                out = *value;
            },
            description)
        ->type_name("S");
}

CLI::Option* AddTextOption(CLI::App& cli, const std::string& name, std::string& out,
                           const std::string& description) {
    return cli
        .add_option_function<std::string>(
            name,
            [name, &out](const std::string& text) {
                // ParseOptions relies on this refusal: a string still empty after parsing means
                // the option was not given.
                if (text.empty()) throw CLI::ValidationError(name, "is empty; expected a value");
                out = text;
            },
            description)
        ->type_name("TEXT");
}

std::variant<AppOptions, ExitNow> ParseOptions(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Room Siege - a night-defence game"};
    cli.set_version_flag("--version", std::string(ROOMSIEGE_VERSION));
    cli.footer(
        "Subcommands:\n  sim   Play nights headless and report their outcomes (roomsiege sim "
        "--help)");

    std::string dataDir, scene, screenshot, script, dump;
    cli.add_flag("--headless", options.headless,
                 "Render offscreen, no audio device, run as fast as possible on a fixed step");
    // The upper bound is the int64_t maximum so that the cast to the signed frame count cannot
    // turn negative.
    AddWholeOption(
        cli, "--frames", 1, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()),
        [&options](uint64_t n) { options.frames = static_cast<int64_t>(n); },
        "Stop after N frames");
    AddRealOption(cli, "--fixed-dt", options.fixedDt, 0.001, 1.0,
                  "Frame length of headless runs, seconds");
    // The zero is written as uint64_t{0} because the template deduces T from the target and both
    // bounds; a plain 0 would be an int and the deduction would fail.
    AddWholeOption(cli, "--seed", options.seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(),
                   "Seed of the game's random source");
    AddTextOption(cli, "--data-dir", dataDir, "Folder where progress is stored");
    AddTextOption(cli, "--scene", scene, "Scene to start in (Splash, Home or Game)");
    AddTextOption(cli, "--screenshot", screenshot, "Write a PNG of the last frame on exit");
    AddTextOption(cli, "--script", script, "Run a JSON script of timed actions")
        ->check(CLI::ExistingFile);
    AddTextOption(cli, "--dump", dump, "Write a JSON dump of the game state on exit");
    cli.add_flag("--cheats", options.cheats, "Enable the debug keyboard");
    cli.add_flag("--quiet", options.quiet, "Log warnings and errors only");

    // In CLI11 the help and version exceptions also derive from ParseError, so their handlers must
    // come first, or --help would be reported as a bad option. For these two, cli.exit prints the
    // text and returns 0.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return ExitNow{cli.exit(e)};
    } catch (const CLI::CallForVersion& e) {
        return ExitNow{cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "roomsiege: " << e.what() << " (see --help)\n";
        return ExitNow{2};
    }

    // Copied only when given, so an absent option leaves its optional unset and the code that
    // reads it can choose a default.
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!scene.empty()) options.scene = scene;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!script.empty()) options.script = script;
    if (!dump.empty()) options.dump = dump;
    return options;
}

}  // namespace app
