// Writes player records into a data folder before a scripted run of the game, through the
// game's own record API, so end-to-end runs start as a returning player would.
//
//   roomsiege_seed_records DATA_DIR [--tutorial-done] [--gems N] [--boosters N]
//
// --tutorial-done marks every first-night lesson done; --gems sets the gem stock; --boosters
// puts N of each booster in stock. Exit status 0
// when the records were written, 2 on bad arguments, 1 when a record could not be saved.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/data/BDataRegistry.h"
#include "game/data/DataBooster.h"
#include "game/data/DataResource.h"
#include "game/data/DataTutorial.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: roomsiege_seed_records DATA_DIR [--tutorial-done] [--gems N] "
                     "[--boosters N]\n";
        return 2;
    }
    bool tutorialDone = false;
    int gems = -1;
    int boosters = -1;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--tutorial-done") {
            tutorialDone = true;
        } else if ((arg == "--gems" || arg == "--boosters") && i + 1 < argc) {
            int& out = arg == "--gems" ? gems : boosters;
            const std::string_view value = argv[++i];
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), out);
            if (error != std::errc{} || end != value.data() + value.size() || out < 0) {
                std::cerr << "roomsiege_seed_records: " << arg
                          << " needs a whole number of 0 or more\n";
                return 2;
            }
        } else {
            std::cerr << "roomsiege_seed_records: unknown argument '" << arg << "'\n";
            return 2;
        }
    }
    engine::InitLogging(true);
    const auto folder = engine::DataFolder::Resolve(std::filesystem::path(argv[1]));
    if (!folder) return 1;
    bool saved = true;
    {
        engine::Engine engine{engine::EngineConfig{.seed = 1, .dataPath = *folder}};
        if (tutorialDone) {
            game::DataTutorial::SetCompleteTut(true);
            game::DataTutorial::SetCompleteTutAirdrop(true);
            game::DataTutorial::SetCompleteTutBuildGun(true);
            game::DataTutorial::SetCompleteTutBuildEnergy(true);
            game::DataTutorial::SetCompleteTutBuildBTS(true);
            saved = game::DataTutorial::Save() && saved;
        }
        if (gems >= 0) {
            game::DataResource::gem().SetValue(gems);
            saved = game::DataResource::Save() && saved;
        }
        if (boosters >= 0) {
            game::DataBooster::amountFreezeAllBoss().SetValue(boosters);
            game::DataBooster::amountDoubleDamage().SetValue(boosters);
            game::DataBooster::amountLightning().SetValue(boosters);
            game::DataBooster::amountProtectDoor().SetValue(boosters);
            saved = game::DataBooster::Save() && saved;
        }
        game::BDataRegistry::Clear();
    }
    return saved ? 0 : 1;
}
