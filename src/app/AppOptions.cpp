/*
 * Turns the command line into an AppOptions value, or into an ExitNow when the process should end
 * at once. Options with a plain default are bound straight to the result, while optional ones are
 * parsed into locals and copied over afterwards, so that an option left out stays nullopt.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

std::variant<AppOptions, ExitNow> ParseOptions(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Room Siege - a night-defence game"};
    cli.set_version_flag("--version", std::string(ROOMSIEGE_VERSION));
    cli.footer("Subcommands:\n  sim   Play nights headless and report their outcomes (roomsiege sim --help)");

    int64_t frames = 0;
    // CLI11 keeps references to these locals and writes to them during parse, so they must outlive
    // that call.
    std::string dataDir, scene, screenshot, script, dump;
    cli.add_flag("--headless", options.headless,
                 "Render offscreen, no audio device, run as fast as possible on a fixed step");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")
                          ->check(CLI::PositiveNumber);
    cli.add_option("--fixed-dt", options.fixedDt, "Frame length of headless runs, seconds")
        ->check(CLI::Range(0.001, 1.0));
    cli.add_option("--seed", options.seed, "Seed of the game's random source");
    cli.add_option("--data-dir", dataDir, "Folder where progress is stored");
    cli.add_option("--scene", scene, "Scene to start in (Splash, Home or Game)");
    cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame on exit");
    cli.add_option("--script", script, "Run a JSON script of timed actions")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump", dump, "Write a JSON dump of the game state on exit");
    cli.add_flag("--cheats", options.cheats, "Enable the debug keyboard");
    cli.add_flag("--quiet", options.quiet, "Log warnings and errors only");

    // The help and version exceptions derive from ParseError, so they have to be caught first.
    // Otherwise --help would be reported as a bad option with status 2 instead of printing its
    // text and giving 0.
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

    // Presence is taken from the option's count here, and from a non-empty string below. An empty
    // argument such as --scene "" therefore counts as not given.
    if (framesOpt->count() > 0) options.frames = frames;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!scene.empty()) options.scene = scene;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!script.empty()) options.script = script;
    if (!dump.empty()) options.dump = dump;
    return options;
}

}  // namespace app
