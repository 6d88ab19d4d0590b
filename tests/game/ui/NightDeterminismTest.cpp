#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "framework/singletons/AssetSource.h"
#include "game/data/BDataRegistry.h"
#include "game/data/SkinManager.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelContent.h"
#include "game/ui/GameScene.h"

// A seeded night played headless by the auto player: the state dump (every inspected field and
// every object's position) is hashed at fixed frames. The same seed must give the same hashes on
// every run, and the committed ones in every build: the simulation uses no wall clock, no
// unordered iteration and no floating point whose result depends on the optimiser.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kStep = 0.02;
constexpr uint64_t kSeed = 11;
constexpr int kNight = 2;
const std::vector<int> kCheckFrames = {100, 600, 1500, 3000, 4500};

/// The hashes of the night above at kCheckFrames. A change of the night's behaviour changes
/// them: when it is meant, put the new values (printed by the failing test) here.
const std::vector<uint64_t> kGolden = {4315570059921266846ull, 9635212488083710751ull,
                                       12895747774563334828ull, 12790457216706175564ull,
                                       13474872121118919102ull};

/// FNV-1a over the canonical text of `value`, with every floating number rounded to a
/// thousandth, so the hash speaks of the game's state rather than of the last bits of a float.
void HashInto(const json& value, uint64_t& hash) {
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
        hash ^= 0xff;  // separator
        hash *= 0x100000001b3ull;
    };
    switch (value.type()) {
        case json::value_t::object:
            for (const auto& [key, item] : value.items()) {  // nlohmann keeps keys sorted
                mix(key);
                HashInto(item, hash);
            }
            break;
        case json::value_t::array:
            mix("[");
            for (const auto& item : value) HashInto(item, hash);
            mix("]");
            break;
        case json::value_t::number_float: {
            const double x = value.get<double>();
            mix(std::isfinite(x) ? std::to_string(std::llround(x * 1000.0)) : std::string("nan"));
            break;
        }
        default:
            mix(value.dump());
    }
}

uint64_t StateHash(const engine::Engine& eng) {
    json state = eng.Dump();
    json positions = json::object();
    for (engine::GameObject* o : eng.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        const engine::Vec3 p = o->transform().position();
        std::string key = o->Path();
        for (int n = 2; positions.contains(key); ++n) key = o->Path() + "#" + std::to_string(n);
        positions[key] = {p.x, p.y};
    }
    state["positions"] = std::move(positions);
    uint64_t hash = 0xcbf29ce484222325ull;
    HashInto(state, hash);
    return hash;
}

/// Plays the night and returns the hashes at kCheckFrames.
std::vector<uint64_t> PlayNight() {
    const fs::path assets = ROOMSIEGE_ASSETS_DIR;
    const fs::path dataDir = fs::temp_directory_path() / "roomsiege-determinism";
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    std::vector<uint64_t> hashes;
    {
        engine::Engine eng{engine::EngineConfig{.seed = kSeed,
                                                .fixedDeltaTime = static_cast<float>(kStep),
                                                .headless = true,
                                                .dataPath = dataDir}};
        eng.AddSystem<engine::InputSystem>();
        eng.AddSystem<engine::TweenSystem>();
        eng.AddSystem<engine::PhysicsSystem>();
        eng.AddSystem<engine::NavigationSystem>();
        framework::AssetSource::SetRoot(assets);
        game::BDataRegistry::Clear();
        auto& skins = game::SkinManager::instance();
        if (skins.skins().empty()) {
            EXPECT_TRUE(skins.Load(engine::Resources(assets)));
        }
        const auto content = game::GameScene::Content(assets);
        EXPECT_TRUE(content);
        if (!content) return {};

        game::GameManager* manager = game::GameManager::instance();
        manager->level = content->levels.at(kNight - 1);
        game::GameManager::indexLevel = kNight - 1;
        manager->characterGameplays.assign(
            skins.skins().begin(),
            skins.skins().begin() + std::min<std::ptrdiff_t>(6, skins.skins().size()));
        manager->skillTreeConfigs.clear();

        game::GameSceneOptions scene;
        scene.assetsRoot = assets;
        scene.autoPlayer = true;
        scene.completeTutorial = true;
        eng.RegisterScene(game::GameScene::kName, game::GameScene::kBuildIndex,
                          game::GameScene::Builder(scene));
        eng.LoadScene(game::GameScene::kName);
        int frame = 0;
        for (const int check : kCheckFrames) {
            for (; frame < check; ++frame) eng.Step(kStep);
            hashes.push_back(StateHash(eng));
        }
    }
    game::BDataRegistry::Clear();
    fs::remove_all(dataDir, ec);
    return hashes;
}

std::string Listed(const std::vector<uint64_t>& hashes) {
    std::string out;
    for (const uint64_t h : hashes) out += std::to_string(h) + "ull, ";
    return out;
}

TEST(NightDeterminismTest, OneSeedGivesTheSameStateHashesOnEveryRunAndInEveryBuild) {
    const std::vector<uint64_t> first = PlayNight();
    const std::vector<uint64_t> second = PlayNight();
    ASSERT_EQ(first.size(), kCheckFrames.size());
    EXPECT_EQ(first, second) << "two runs of one seed differ: " << Listed(first) << "/ "
                             << Listed(second);
    // The night really moves: no two checkpoints alike.
    for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << i;
    EXPECT_EQ(first, kGolden) << "the night plays differently from the committed one; if that "
                                 "is meant, the new hashes are: "
                              << Listed(first);
}

}  // namespace
