#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SkillTreeConfig.h"
#include "game/data/SkinConfig.h"
#include "game/devices/BoosterType.h"
#include "game/level/LevelConfig.h"

namespace game {
struct LevelContent;
}

namespace app {

/// What `roomsiege sim` was asked for.
struct SimOptions {
    int night = 1;           // counted from 1
    uint64_t firstSeed = 1;  // one run per seed, from firstSeed on
    uint64_t seedCount = 1;
    bool autoPlayer = true;             // --player auto (the AutoPlayer) or idle (nobody plays)
    std::string skin;                   // the player's nameSkin; empty: the catalogue's first
    std::vector<std::string> skills;    // SkillTreeType names, repeats raise the skill's level
    std::vector<std::string> boosters;  // "KIND[:N]": N boosters of that kind in stock (N = 1)
    bool firstRun = false;              // the first-night tutorial not yet completed
    bool json = false;                  // JSON lines instead of text
    bool verbose = false;               // the game's info log lines on stderr
};

/// How one simulated night ended.
struct SimRunResult {
    enum class Outcome { Win, Lose, Timeout };

    int night = 0;
    uint64_t seed = 0;
    Outcome outcome = Outcome::Timeout;
    double playSeconds = 0.0;  // scaled time spent in the play state
    int bossesKilled = 0;
    int bossesTotal = 0;
    int doorLevel = 0;  // the player's door level counted from 1; 0 when broken or never claimed
    bool hadRoom = false;
    int towers = 0;  // devices in the player's room at the end
};

/// The running totals of a series of runs (kept as they come, so a series of any length takes
/// the same memory).
struct SimSummary {
    int night = 0;
    uint64_t runs = 0;
    uint64_t wins = 0;
    double playSeconds = 0.0;  // summed over the runs

    void Add(const SimRunResult& run);
};

/// `roomsiege sim --night N [--seeds K | --seed S] [--player auto|idle] [--skin NAME]
/// [--skills KIND,...] [--boosters KIND[:N],...] [--first-run] [--json]`: plays the "Game" scene
/// headless on a fixed 0.02 s step, as fast as possible, through the real frame loop, once per
/// seed, and prints one line per run and a summary. Each run has a fresh engine (seeded), the
/// engine systems without rendering or an audio device, and a temporary data folder deleted
/// afterwards, so no record leaks from one run into the next. A run stops at the end of the night
/// or after the night's survival time plus 60 s of simulated time (a timeout, counted as not won).
/// Runs are played and printed one at a time: nothing is kept per seed.
class SimCommand {
public:
    static constexpr double kStep = 0.02;      // seconds per frame
    static constexpr double kCapSlack = 60.0;  // seconds of simulated time beyond the night's
    static constexpr int kBots = 5;

    explicit SimCommand(std::filesystem::path assetsRoot);

    /// Runs the command; `argv[0]` is "sim". Returns the exit status: 0 done, 2 bad arguments
    /// or content that cannot be played.
    int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
    /// Plays one night with already checked options.
    SimRunResult RunNight(const SimOptions& options, uint64_t seed);

    /// The authored skill values (one SkillTreeConfig per kind); empty (logged) when unreadable.
    static std::vector<game::SkillTreeConfig> LoadSkillConfigs(
        const std::filesystem::path& assetsRoot);

    static std::string FormatRun(const SimRunResult& run, bool json);
    static std::string FormatSummary(const SimSummary& summary, bool json);

private:
    /// Reads the arguments into `options`; the exit status when the command stops there (help
    /// shown, or a bad argument reported on `err`).
    static std::optional<int> ParseArguments(int argc, const char* const* argv, SimOptions& options,
                                             std::ostream& out, std::ostream& err);
    /// Checks the options against the content; the message of the first problem, or nullopt.
    std::optional<std::string> Resolve(const SimOptions& options);
    /// Reads the --boosters entries into boosterStock_; the message of the first bad one.
    std::optional<std::string> ResolveBoosters(const std::vector<std::string>& entries);
    /// The night's skins: the player's, then kBots distinct others drawn from the engine's random.
    std::vector<game::SkinConfig> DrawSkins() const;

    std::filesystem::path assetsRoot_;
    std::shared_ptr<const game::LevelContent> content_;
    game::LevelConfig night_;
    game::SkinConfig playerSkin_;
    /// The skin catalogue read once; put back in each night's engine, which starts without one.
    std::vector<game::SkinConfig> catalogue_;
    std::string skeletonDataAsset_;
    std::vector<game::SkillTreeConfig> skills_;
    std::array<int, game::kBoosterTypeCount> boosterStock_{};  // the stock each night starts with
    int runCounter_ = 0;
};

}  // namespace app
