// One simulated night through the real "Game" scene: 6 characters in 6 rooms, 6 bosses and 42
// guns firing for the whole 150-second survival time (plus the 3 s opening zoom and the 30 s
// ready countdown), stepped at 0.02 s as fast as possible.
//  - time per night (target: under 150 ms, 1,000 times faster than real time), and the simulated
//    seconds per second (x_real_time; the night simulates about 183 s, opening and countdown included);
//  - peak memory of the process, getrusage ru_maxrss (target: under 100 MB).
// The night is authored here, not the shipped content: tough bosses and doors keep everybody
// alive, and the guns reach across the whole building, so every gun has a boss in range until
// the survival timer ends the night.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "framework/pool/PoolManager.h"
#include "game/data/BDataRegistry.h"
#include "game/data/DataTutorial.h"
#include "game/data/SkinManager.h"
#include "game/level/Boss.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/ui/GameScene.h"

namespace {

using namespace game;

constexpr double kStep = 0.02;
constexpr int kRooms = 6;
constexpr int kGunsPerRoom = 7;
constexpr float kNightSeconds = 150.0f;

/// Six rooms side by side above one corridor; each with its door in the bottom wall, its
/// computer at the back and 12 cells in two rows near the door.
MapTemplate BenchMap() {
    MapTemplate map;
    map.name = "bench";
    const float right = 8.0f * (kRooms - 1) + 4.0f;
    map.floors.push_back({{(right - 4.0f) * 0.5f, 0.0f}, {right + 4.0f, 3.0f}});
    map.walls.push_back({{(right - 4.0f) * 0.5f, -1.65f}, {right + 4.0f, 0.3f}});
    for (int i = 0; i < kRooms; ++i) {
        const float x = 8.0f * static_cast<float>(i);
        RoomTemplate room;
        room.name = "Room" + std::to_string(i);
        room.floor = {{x, 4.75f}, {6.0f, 6.5f}};
        room.door = {x, 2.0f};
        room.computer = {x, 6.5f};
        room.attackSpot = {x, 0.8f};
        room.inRoom = {{x, 5.0f}, {5.4f, 5.4f}};
        for (float y : {3.0f, 4.2f})
            for (float dx : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f})
                room.cells.push_back({x + dx, y});
        map.rooms.push_back(room);
        // A door gap narrower than a boss: the bench's characters are seated, not walked in.
        map.walls.push_back({{x - 1.675f, 2.0f}, {2.65f, 0.3f}});
        map.walls.push_back({{x + 1.675f, 2.0f}, {2.65f, 0.3f}});
        map.walls.push_back({{x, 8.0f}, {6.3f, 0.3f}});
        map.walls.push_back({{x - 3.0f, 5.0f}, {0.3f, 6.0f}});
        map.walls.push_back({{x + 3.0f, 5.0f}, {0.3f, 6.0f}});
    }
    map.stations.push_back({"S0", {4.0f, 0.0f}, 3});
    map.stations.push_back({"S1", {right - 8.0f, -0.5f}, 3});
    map.playerStart = {-2.0f, 0.0f};
    for (int i = 0; i < 5; ++i)
        map.botStarts.push_back({1.0f + 2.0f * static_cast<float>(i), -0.5f});
    map.posAirdropSupply = {0.0f, 10.0f};
    return map;
}

std::shared_ptr<const LevelContent> BenchContent() {
    LevelContent content;
    content.factory.colorTextEquipment = "00FF00";
    content.maps.emplace("bench", BenchMap());
    for (int i = 0; i < 3; ++i) {
        DoorConfig door;
        door.skin = "door_" + std::to_string(i + 1);
        door.goldPrice = i * 100;
        door.hp = 1.0e7f;
        door.hpRegen = 10.0f;
        content.doorConfigs.push_back(door);
    }
    content.computerConfigs = {{"", "pc_1", 0, 0, 2, false, 0}, {"", "pc_2", 40, 0, 3, false, 0}};
    content.characterStart = {100, 0};
    std::vector<std::string> roster;
    for (int i = 0; i < 6; ++i) {
        BossTemplate boss;
        boss.key = "boss" + std::to_string(i);
        boss.id = i % 3 + 1;
        boss.name = boss.key;
        boss.attackSpeed = 1.0f;
        boss.configs = {{1.0e8f, 1.0f}, {1.0e8f, 1.0f}};
        content.bosses.emplace(boss.key, boss);
        roster.push_back(boss.key);
    }
    auto level = [](int gold, nlohmann::json extra) {
        nlohmann::json j = {
            {"skin", "lv"}, {"goldPrice", gold}, {"energyPrice", 0}, {"goldRemove", gold / 2}};
        j.update(extra);
        return j;
    };
    TowerTemplate gun;
    gun.type = TowerType::Gun;
    gun.name = "Gun";
    gun.amountLimit = 12;
    gun.attackSpeed = 1.0f;
    gun.levels = {
        level(20, {{"damage", 10}, {"attackRange", 50}, {"require", false}, {"levelRequire", 0}}),
        level(40, {{"damage", 20}, {"attackRange", 50}, {"require", false}, {"levelRequire", 0}})};
    content.towers[static_cast<size_t>(TowerType::Gun)] = gun;
    content.levels.push_back({"bench", 6, kNightSeconds, roster});
    return std::make_shared<const LevelContent>(std::move(content));
}

void Seat(Character& character, Room& room) {
    Computer& computer = *room.computer.Get();
    const engine::GameObject* seat = computer.seat.Get();
    character.transform().SetPosition((seat ? seat->transform() : computer.transform()).position());
    computer.character = &character;
    character.computer = &computer;
    character.room = &room;
    character.OnWorking();  // as on reaching the seat: a bot's agent stops, the player's cells wake
    if (Door* door = room.door.Get()) door->Active();
}

/// Seats the bots in the rooms they were sent to and the player in the one left, as if they
/// had walked there.
void SeatEverybody(Gameplay& gameplay) {
    Level& level = *gameplay.level.Get();
    std::vector<bool> taken(level.rooms.size(), false);
    for (const auto& handle : gameplay.bots) {
        Bot& bot = *handle.Get();
        for (size_t i = 0; i < level.rooms.size(); ++i)
            if (!taken[i] && level.rooms[i]->computer == bot.computerTarget) {
                Seat(bot, *level.rooms[i].Get());
                taken[i] = true;
            }
    }
    for (size_t i = 0; i < level.rooms.size(); ++i)
        if (!taken[i]) {
            Seat(*gameplay.player.Get(), *level.rooms[i].Get());
            break;
        }
}

/// Fills every room up to kGunsPerRoom guns through the debug keyboard's build path.
int BuildGuns(Gameplay& gameplay) {
    int guns = 0;
    for (const auto& room : gameplay.level->rooms) {
        int inRoom = room->AmountTower(TowerType::Gun);
        for (const auto& cell : room->cells) {
            if (inRoom >= kGunsPerRoom) break;
            if (cell->towerCurrent) continue;
            cell->BuildTower(TowerType::Gun);
            ++inRoom;
        }
        guns += room->AmountTower(TowerType::Gun);
    }
    return guns;
}

/// One boss per character, kept for the whole night: a whole roster crowding one attack spot
/// jostles bosses through the door gap into the room, which ends the night early.
struct NightFigures {
    int guns = 0;
    int bosses = 0;
    double simulated = 0.0;
    double damage = 0.0;
    int bulletCopies = 0;  // bullets the pool had to hold at once, at most
    bool endedBySurvival = false;
};

NightFigures PlayNight(const std::shared_ptr<const LevelContent>& content) {
    NightFigures figures;
    BDataRegistry::Clear();
    engine::Engine eng{
        engine::EngineConfig{.seed = 7, .fixedDeltaTime = static_cast<float>(kStep)}};
    eng.AddSystem<engine::InputSystem>();
    eng.AddSystem<engine::TweenSystem>();
    eng.AddSystem<engine::PhysicsSystem>();
    eng.AddSystem<engine::NavigationSystem>();
    eng.AddSystem<engine::AudioSystem>(engine::AudioSettings{.assetsRoot = ROOMSIEGE_ASSETS_DIR,
                                                             .output = engine::AudioOutput::None});
    DataTutorial::SetCompleteTut(true);
    GameManager::instance()->level = content->levels.front();
    GameSceneOptions options;
    options.assetsRoot = ROOMSIEGE_ASSETS_DIR;
    eng.RegisterScene("Game", 2,
                      [content, options](engine::Scene&) { GameScene::Build(content, options); });
    eng.LoadScene("Game");

    bool seated = false, built = false;
    Gameplay* gameplay = nullptr;
    while (figures.simulated < 300.0) {
        eng.Step(kStep);
        figures.simulated += kStep;
        gameplay = Gameplay::Current();
        if (!gameplay || gameplay->state == GameState::EndGame) break;
        if (!seated && gameplay->state == GameState::Readdy) {
            SeatEverybody(*gameplay);
            seated = true;
        }
        if (!built && gameplay->state == GameState::Play) {
            figures.guns = BuildGuns(*gameplay);
            figures.bosses = static_cast<int>(gameplay->bosses.size());
            built = true;
        }
    }
    if (gameplay) {
        figures.endedBySurvival = gameplay->state == GameState::EndGame && Gameplay::isWin;
        for (const auto& boss : gameplay->bosses)
            if (boss) figures.damage += boss->hpMax - boss->hp;
        for (const auto& [id, list] : framework::PoolManager::instance()->allListObject().at(1))
            figures.bulletCopies += static_cast<int>(list.size());
    }
    BDataRegistry::Clear();
    return figures;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_SimulatedNight150s(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    SkinManager::instance().SetSkins({{"s0", "Newbie", "", "", 0, 0},
                                      {"s1", "Alpha", "", "", 0, 0},
                                      {"s2", "Beta", "", "", 0, 0},
                                      {"s3", "Gamma", "", "", 0, 0},
                                      {"s4", "Delta", "", "", 0, 0},
                                      {"s5", "Epsilon", "", "", 0, 0}});
    const auto content = BenchContent();
    NightFigures figures;
    double simulatedTotal = 0.0;
    for (auto _ : state) {
        figures = PlayNight(content);
        simulatedTotal += figures.simulated;
    }
    // Simulated seconds per second of the benchmark's clock: how many times faster than real time.
    state.counters["x_real_time"] = benchmark::Counter(simulatedTotal, benchmark::Counter::kIsRate);
    state.counters["guns"] = figures.guns;
    state.counters["bosses"] = figures.bosses;
    state.counters["simulated_s"] = figures.simulated;
    state.counters["damage_dealt"] = figures.damage;
    state.counters["bullet_copies"] = figures.bulletCopies;
    state.counters["survived"] = figures.endedBySurvival ? 1 : 0;
    state.counters["peak_MB"] = PeakMegabytes();
    if (!figures.endedBySurvival || figures.guns < 40 || figures.bosses < 5 ||
        figures.damage <= 0.0)
        state.SkipWithError("the night did not run as designed (see the counters)");
}
BENCHMARK(BM_SimulatedNight150s)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
