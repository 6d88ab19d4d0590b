/*
 * Plays one night without a window for a range of seeds and prints a line for each run, then a
 * summary. Run parses the arguments, lets Resolve check them and load the night, skins, skills and
 * boosters into members, and then calls RunNight once for each seed. RunNight depends on those
 * members, so Resolve must have succeeded first. Each night gets its own engine and data
 * directory, while the game's singletons and statics are set up afresh before its scene loads.
 * Results travel as SimRunResult values, which SimSummary adds up and the Format functions turn
 * into text or JSON.
 */
#include "app/SimCommand.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <system_error>

#include "app/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "framework/singletons/AssetSource.h"
#include "game/data/BDataRegistry.h"
#include "game/data/SkillTreeType.h"
#include "game/data/SkinManager.h"
#include "game/devices/BoosterManager.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/ui/GameScene.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kSkillsResource = "data/skills";

const char* OutcomeName(SimRunResult::Outcome outcome) {
    switch (outcome) {
        case SimRunResult::Outcome::Win:
            return "win";
        case SimRunResult::Outcome::Lose:
            return "lose";
        case SimRunResult::Outcome::Timeout:
            return "timeout";
    }
    // Reached only by a value outside the enum; the switch has no default.
    return "?";
}

std::string Fixed1(double value) {
    return fmt::format("{:.1f}", value);
}

std::string KnownSkills() {
    std::string names;
    for (int i = 1; i < game::kSkillTreeTypeCount; ++i) {
        if (!names.empty()) names += ", ";
        names += game::ToString(static_cast<game::SkillTreeType>(i));
    }
    return names;
}

/// The player's room at the end: the one it works in, else the one whose door it lost.
const game::Room* PlayerRoom(const game::Player& player) {
    if (const game::Room* room = player.room.Get()) return room;
    const game::Computer* computer = player.computer.Get();
    return computer ? computer->room.Get() : nullptr;
}

}  // namespace

// A bad entry is logged and skipped while the others still load. An unreadable file or a wrong
// outer shape gives an empty list, and Resolve then reports any requested skill as having no
// values.
std::vector<game::SkillTreeConfig> SimCommand::LoadSkillConfigs(const fs::path& assetsRoot) {
    std::vector<game::SkillTreeConfig> configs;
    const auto doc = engine::Resources(assetsRoot).LoadJson(kSkillsResource);
    if (!doc) return configs;
    // Calling find before the is_object test is fine here, because on a JSON value that is not an
    // object it returns end().
    const auto skills = doc->find("skills");
    if (!doc->is_object() || skills == doc->end() || !skills->is_array()) {
        spdlog::error("skills.json: skills: expected a list");
        return configs;
    }
    for (size_t i = 0; i < skills->size(); ++i) {
        const json& entry = (*skills)[i];
        const auto type = entry.is_object() && entry.contains("type") && entry["type"].is_string()
                              ? game::ParseSkillTreeType(entry["type"].get<std::string>())
                              : std::nullopt;
        // Past this point the entry is known to be an object, since type is only set for one, so
        // the lookups below need no further test.
        if (!type || *type == game::SkillTreeType::None) {
            spdlog::error("skills.json: skills[{}].type: expected a skill kind; entry skipped", i);
            continue;
        }
        if (!entry.contains("valueIncrease") || !entry["valueIncrease"].is_number_integer()) {
            spdlog::error(
                "skills.json: skills[{}].valueIncrease: expected a whole number; entry skipped", i);
            continue;
        }
        configs.push_back({*type, entry.value("icon", std::string{}),
                           entry["valueIncrease"].get<int>(), entry.value("info", std::string{})});
    }
    return configs;
}

SimCommand::SimCommand(fs::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

// Returns an exit status when the command should stop, which includes a request for help, and
// nullopt when options are ready for Resolve.
std::optional<int> SimCommand::ParseArguments(int argc, const char* const* argv,
                                              SimOptions& options, std::ostream& out,
                                              std::ostream& err) {
    CLI::App cli{"Plays nights headless as fast as possible and reports their outcomes",
                 "roomsiege sim"};
    constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();
    std::string player = "auto";
    AddWholeOption(cli, "--night", options.night, 1, std::numeric_limits<int>::max(),
                   "Night to play, counted from 1")
        ->required();
    auto* seedsOpt =
        AddWholeOption(cli, "--seeds", options.seedCount, uint64_t{1}, kMaxSeed, "Play seeds 1..K");
    auto* seedOpt = AddWholeOption(cli, "--seed", options.firstSeed, uint64_t{0}, kMaxSeed,
                                   "Play this one seed");
    // The two options fill different fields, and the end of this method relies on at most one of
    // them being given.
    seedsOpt->excludes(seedOpt);
    AddTextOption(cli, "--player", player, "Who plays the player's character: auto or idle")
        ->check(CLI::IsMember({"auto", "idle"}));
    AddTextOption(cli, "--skin", options.skin, "The player's skin (its name in the skin shop)");
    cli.add_option_function<std::vector<std::string>>(
           "--skills",
           [&options](const std::vector<std::string>& names) {
               // ValidationError is a ParseError, so an empty name takes the ordinary error path
               // below and gives status 2. The list is stored only after each name has passed.
               for (const std::string& name : names)
                   if (name.empty()) throw CLI::ValidationError("--skills", "an empty skill name");
               options.skills = names;
           },
           "Equipped skills, comma separated (a repeat raises the level)")
        ->delimiter(',');
    cli.add_option("--boosters", options.boosters,
                   "Boosters in stock, comma separated KIND[:N] (N = 1 when left out)")
        ->delimiter(',');
    cli.add_flag("--first-run", options.firstRun,
                 "Play with the first-night tutorial not yet completed");
    cli.add_flag("--json", options.json, "Print JSON lines");
    cli.add_flag("--verbose", options.verbose, "Show the game's log lines");
    try {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would be printed as an error with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "roomsiege sim: " << e.what() << " (see roomsiege sim --help)\n";
        return 2;
    }
    // IsMember has limited the text to "auto" and "idle", so anything but "auto" means idle.
    options.autoPlayer = player == "auto";
    // Both forms become a start and a count. Plain --seeds 5 plays seeds 1 to 5, while --seed 7
    // gives a start of 7 and a count of 1. Testing the option's count rather than its value lets
    // --seed 0 work.
    if (seedOpt->count() == 0)
        options.firstSeed = 1;
    else
        options.seedCount = 1;
    return std::nullopt;
}

// Status 2 stands for arguments or content that cannot be used. Once the nights have been played
// the status is 0, whether they were won or lost.
int SimCommand::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    SimOptions options;
    if (const auto status = ParseArguments(argc, argv, options, out, err)) return *status;

    // Set up before Resolve, whose loading code writes to the log.
    engine::InitLogging(!options.verbose);
    if (const auto problem = Resolve(options)) {
        err << "roomsiege sim: " << *problem << "\n";
        return 2;
    }

    SimSummary summary;
    summary.night = options.night;
    // Counted, not listed: --seeds 1000000000 takes no more memory than --seeds 1.
    for (uint64_t i = 0; i < options.seedCount; ++i) {
        // The sum cannot wrap: a count above 1 comes only with a start of 1, so the highest seed
        // equals the count.
        const SimRunResult run = RunNight(options, options.firstSeed + i);
        summary.Add(run);
        // The flush lets a reader of the output see each night as soon as it ends, not when a
        // buffer fills.
        out << FormatRun(run, options.json) << "\n" << std::flush;
    }
    out << FormatSummary(summary, options.json) << "\n";
    return 0;
}

// Returns the first problem found, or nullopt once every member that RunNight reads is filled. The
// order matters: the night is picked from the loaded content, and the player's skin from the
// loaded catalogue.
std::optional<std::string> SimCommand::Resolve(const SimOptions& options) {
    game::SkinManager& skins = game::SkinManager::instance();
    // Skins already present in the singleton are used as they are, so the file is read only when
    // there are none.
    if (skins.skins().empty() && !skins.Load(engine::Resources(assetsRoot_)))
        return "cannot read the skin catalogue under " + assetsRoot_.string();
    // Kept so that RunNight can hand the catalogue to the manager again for each engine.
    catalogue_ = skins.skins();
    skeletonDataAsset_ = skins.skeletonDataAsset();
    content_ = game::GameScene::Content(assetsRoot_);
    if (!content_)
        return "cannot load the level content under " + assetsRoot_.string() + " (see the log)";
    if (const auto problems = content_->Validate(); !problems.empty())
        return "the level content is not playable: " + problems.front();

    // Nights count from 1 and levels from 0, so night 3 is levels[2]. The range test must come
    // before the index.
    const int nights = static_cast<int>(content_->levels.size());
    if (options.night < 1 || options.night > nights)
        return fmt::format("unknown night {} (nights 1 to {})", options.night, nights);
    night_ = content_->levels[static_cast<size_t>(options.night - 1)];

    if (options.skin.empty()) {
        playerSkin_ = skins.skins().front();
    } else if (const game::SkinConfig* skin = skins.GetSkinByName(options.skin)) {
        playerSkin_ = *skin;
    } else {
        std::string known;
        for (const auto& s : skins.skins()) known += (known.empty() ? "" : ", ") + s.nameSkin;
        return fmt::format("unknown skin '{}' (skins: {})", options.skin, known);
    }
    // The player and the bots wear different skins, so kBots + 1 are needed. DrawSkins does not
    // report a shortage itself; it would just return a shorter list.
    if (skins.skins().size() < static_cast<size_t>(kBots) + 1)
        return fmt::format("the skin catalogue holds {} skins; a night needs {}",
                           skins.skins().size(), kBots + 1);

    // Emptied first so that a second call does not add to the skills of the one before.
    skills_.clear();
    if (!options.skills.empty()) {
        const auto configs = LoadSkillConfigs(assetsRoot_);
        for (const std::string& name : options.skills) {
            const auto type = game::ParseSkillTreeType(name);
            if (!type || *type == game::SkillTreeType::None)
                return fmt::format("unknown skill '{}' (skills: {})", name, KnownSkills());
            const auto config =
                std::find_if(configs.begin(), configs.end(),
                             [&](const game::SkillTreeConfig& c) { return c.type == *type; });
            if (config == configs.end())
                return fmt::format("skill '{}' has no values in skills.json", name);
            // A name given twice is pushed twice, and the repeat is what raises the skill's level.
            // If skills.json lists a kind more than once, the search above takes its first entry.
            skills_.push_back(*config);
        }
    }
    return ResolveBoosters(options.boosters);
}

// Kinds that are not named end with a stock of 0. Entries for the same kind add up, so KIND:2
// followed by KIND gives 3.
std::optional<std::string> SimCommand::ResolveBoosters(const std::vector<std::string>& entries) {
    boosterStock_.fill(0);
    std::string known;
    for (const std::string_view name : game::kBoosterTypeNames)
        known += (known.empty() ? "" : ", ") + std::string(name);
    for (const std::string& entry : entries) {
        const size_t colon = entry.find(':');
        // Without a colon, find gives npos and substr then returns the whole entry, so the count
        // stays at 1.
        const std::string name = entry.substr(0, colon);
        const auto type = game::ParseBoosterType(name);
        if (!type) return fmt::format("unknown booster '{}' (boosters: {})", name, known);
        int count = 1;
        if (colon != std::string::npos) {
            const std::string number = entry.substr(colon + 1);
            size_t used = 0;
            try {
                count = std::stoi(number, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character it cannot use, so "3x" gives 3 with one character
            // used and is caught by the length test. "KIND:" leaves an empty number, which makes
            // stoi throw and sets used to 0.
            if (used == 0 || used != number.size() || count < 0)
                return fmt::format("booster '{}': '{}' is not a count of 0 or more", name, number);
        }
        boosterStock_[static_cast<size_t>(*type)] += count;
    }
    return std::nullopt;
}

// Returns the player's skin first, followed by up to kBots others in shuffled order. It needs a
// live engine and a filled SkinManager, so RunNight calls it after setting up both.
std::vector<game::SkinConfig> SimCommand::DrawSkins() const {
    std::vector<game::SkinConfig> others;
    for (const auto& s : game::SkinManager::instance().skins())
        if (s.nameSkin != playerSkin_.nameSkin) others.push_back(s);
    // Drawing from the engine's own generator ties the choice of skins to the night's seed.
    auto& random = engine::Engine::Get().random();
    // Shuffles from the back: with four skins, i runs 4, 3, 2 and places 3, 2 and 1 are settled in
    // turn. The indexing relies on Range leaving out its upper bound.
    for (size_t i = others.size(); i > 1; --i)
        std::swap(others[i - 1], others[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    std::vector<game::SkinConfig> chosen{playerSkin_};
    for (size_t i = 0; i < others.size() && chosen.size() < static_cast<size_t>(kBots) + 1; ++i)
        chosen.push_back(others[i]);
    return chosen;
}

// Plays one night from start to finish and collects its result. The engine lives in the inner
// block, so the game state must be read before that block closes, and the clean-up after it runs
// with the engine gone.
SimRunResult SimCommand::RunNight(const SimOptions& options, uint64_t seed) {
    SimRunResult result;
    result.night = options.night;
    result.seed = seed;

    // Cleared here and again after the night, so that entries registered in one night are not met
    // by the next.
    game::BDataRegistry::Clear();
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // The process id keeps commands running side by side apart, and the counter does the same for
    // the nights within one process.
    const fs::path dataDir =
        tmp / fmt::format("roomsiege-sim-{}-{}", static_cast<long>(::getpid()), ++runCounter_);
    // Clears what an earlier process with the same id may have left. Errors go to ec and are not
    // acted on.
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    {
        // The configured fixed step equals the kStep passed to Step below, so the fixed and frame
        // clocks use the same interval.
        engine::Engine eng{engine::EngineConfig{.seed = seed,
                                                .fixedDeltaTime = static_cast<float>(kStep),
                                                .headless = true,
                                                .dataPath = dataDir}};
        eng.AddSystem<engine::InputSystem>();
        eng.AddSystem<engine::TweenSystem>();
        eng.AddSystem<engine::PhysicsSystem>();
        eng.AddSystem<engine::NavigationSystem>();
        eng.AddSystem<engine::AudioSystem>(
            engine::AudioSettings{.assetsRoot = assetsRoot_, .output = engine::AudioOutput::None});
        framework::AssetSource::SetRoot(assetsRoot_);
        // Must come before DrawSkins, which reads its candidates from this manager.
        game::SkinManager::instance().SetSkins(catalogue_, skeletonDataAsset_);

        // The night, skins, skills and stock are all in place before LoadScene, so the scene is
        // built with them.
        game::GameManager* manager = game::GameManager::instance();
        manager->level = night_;
        game::GameManager::indexLevel = options.night - 1;
        manager->characterGameplays = DrawSkins();
        manager->skillTreeConfigs = skills_;
        // Each kind that has a stock is set, even to 0, so a night starts from the requested
        // numbers and not from stored or default ones.
        for (int kind = 0; kind < game::kBoosterTypeCount; ++kind)
            if (auto* stock = game::BoosterManager::Stock(static_cast<game::BoosterType>(kind)))
                stock->SetValue(boosterStock_[static_cast<size_t>(kind)]);

        game::GameSceneOptions scene;
        scene.assetsRoot = assetsRoot_;
        scene.autoPlayer = options.autoPlayer;
        scene.completeTutorial = !options.firstRun;
        eng.RegisterScene(game::GameScene::kName, game::GameScene::kBuildIndex,
                          game::GameScene::Builder(scene));
        eng.LoadScene(game::GameScene::kName);

        // The limit is checked against unscaled time since the engine started, so it also covers
        // the time before play begins.
        const double cap = static_cast<double>(night_.time) + kCapSlack;
        // Negative means that play has not begun; a night that never gets there keeps the result's
        // initial playSeconds.
        double playStart = -1.0;
        game::Gameplay* gameplay = nullptr;
        while (true) {
            eng.Step(kStep);
            gameplay = game::Gameplay::Current();
            // With no Gameplay there is nothing left to follow, and the pointer stays null so that
            // the statistics below are skipped.
            if (!gameplay) break;
            if (playStart < 0.0 && gameplay->state == game::GameState::Play)
                playStart = eng.time().time();
            // Tested before the limit, so a night that ends on the very step that reaches the cap
            // still counts as won or lost. Leaving at the cap keeps the outcome the result started
            // with.
            if (gameplay->state == game::GameState::EndGame) {
                result.outcome = game::Gameplay::isWin ? SimRunResult::Outcome::Win
                                                       : SimRunResult::Outcome::Lose;
                break;
            }
            if (eng.time().unscaledTime() >= cap) break;
        }
        // Uses the scaled clock, as playStart does, so the length is in game seconds, unlike the
        // limit above.
        if (playStart >= 0.0) result.playSeconds = eng.time().time() - playStart;
        if (gameplay) {
            for (const auto& [id, total] : gameplay->dictBossTotal) result.bossesTotal += total;
            for (const auto& [id, killed] : gameplay->dictBossAmount) result.bossesKilled += killed;
            if (const game::Player* player = gameplay->player.Get()) {
                if (const game::Room* room = PlayerRoom(*player)) {
                    result.hadRoom = true;
                    if (const game::Door* door = room->door.Get())
                        result.doorLevel = door->level + 1;
                    for (const auto& cell : room->cells)
                        if (cell && cell->towerCurrent) ++result.towers;
                }
            }
        }
    }
    // Runs after the engine's destructor, so nothing it does on the way out can write into the
    // directory once it has been removed.
    game::BDataRegistry::Clear();
    fs::remove_all(dataDir, ec);
    return result;
}

// dump() without an indent stays on one line, which gives one JSON object per line. Its keys come
// out in alphabetical order, not in the order written here. Seconds are rounded to two places, so
// 83.456 becomes 83.46.
std::string SimCommand::FormatRun(const SimRunResult& run, bool asJson) {
    if (asJson) {
        return json{{"type", "run"},
                    {"night", run.night},
                    {"seed", run.seed},
                    {"outcome", OutcomeName(run.outcome)},
                    {"playSeconds", std::round(run.playSeconds * 100.0) / 100.0},
                    {"bossesKilled", run.bossesKilled},
                    {"bossesTotal", run.bossesTotal},
                    {"room", run.hadRoom},
                    {"doorLevel", run.doorLevel},
                    {"towers", run.towers}}
            .dump();
    }
    // hadRoom is asked first, because a door level of 0 alone would not tell a missing room from a
    // lost door.
    const std::string door = !run.hadRoom        ? "no room"
                             : run.doorLevel > 0 ? fmt::format("door level {}", run.doorLevel)
                                                 : std::string("door broken");
    return fmt::format("night {} seed {}: {}, {} s in play, bosses {}/{} killed, {}, {} towers",
                       run.night, run.seed, OutcomeName(run.outcome), Fixed1(run.playSeconds),
                       run.bossesKilled, run.bossesTotal, door, run.towers);
}

// A timeout counts as a run but not as a win, and its play time still enters the mean.
void SimSummary::Add(const SimRunResult& run) {
    ++runs;
    if (run.outcome == SimRunResult::Outcome::Win) ++wins;
    playSeconds += run.playSeconds;
}

std::string SimCommand::FormatSummary(const SimSummary& summary, bool asJson) {
    // With no runs the divisor becomes 1, so rate and mean come out as 0 instead of NaN.
    const double count = summary.runs == 0 ? 1.0 : static_cast<double>(summary.runs);
    const double rate = static_cast<double>(summary.wins) / count;
    const double mean = summary.playSeconds / count;
    if (asJson) {
        return json{{"type", "summary"},
                    {"night", summary.night},
                    {"runs", summary.runs},
                    {"wins", summary.wins},
                    {"winRate", std::round(rate * 10000.0) / 10000.0},
                    {"meanPlaySeconds", std::round(mean * 100.0) / 100.0}}
            .dump();
    }
    return fmt::format("night {}: {} runs, {} won ({} %), mean {} s in play", summary.night,
                       summary.runs, summary.wins, Fixed1(rate * 100.0), Fixed1(mean));
}

}  // namespace app
