#pragma once

// A small night built by hand for the level tests: an engine with the tween, physics, navigation
// and input systems, a tiny LevelContent (one corridor, a few rooms, short configs) and the
// controller. Not the shipped content: tests set exactly the numbers they check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "framework/events/EventHandler.h"
#include "framework/events/StaticBus.h"
#include "game/data/BDataRegistry.h"
#include "game/data/DataTutorial.h"
#include "game/data/SkinManager.h"
#include "game/events/GameEvents.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelHooks.h"
#include "game/level/Player.h"
#include "game/level/Room.h"

namespace game::test {

constexpr double kFrame = 0.02;  // seconds per stepped frame

/// Counts the posts of one event record while it lives (and keeps the last one).
template <typename E>
class EventCounter {
public:
    EventCounter() {
        framework::StaticBus<E>::Subscribe(
            framework::EventHandler<E>::Keyed(this, [this](const E& e) {
                ++count;
                last = std::make_shared<E>(e);
                if (onPost) onPost(e);
            }));
    }
    ~EventCounter() {
        framework::StaticBus<E>::Unsubscribe(
            framework::EventHandler<E>::Keyed(this, [](const E&) {}));
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int count = 0;
    std::shared_ptr<E> last;
    std::function<void(const E&)> onPost;
};

/// A camera whose opening zoom lasts as the real one does (0.5 s delay, then 2.5 s).
class TimedCameraHooks : public LevelCameraHooks {
public:
    void StartOpeningZoom(std::function<void()> onDone) override;
};

/// Records what the level asks of the tutorial; lets taps of the listed tags through.
class RecordingTutorialHooks : public LevelTutorialHooks {
public:
    explicit RecordingTutorialHooks(std::vector<std::string>& calls,
                                    std::vector<std::string> allowed = {})
        : calls_(calls), allowed_(std::move(allowed)) {}
    void ShowTutMove(bool show) override {
        calls_.push_back(show ? "ShowTutMove(true)" : "ShowTutMove(false)");
    }
    void ShowTutBuild(bool show) override {
        calls_.push_back(show ? "ShowTutBuild(true)" : "ShowTutBuild(false)");
    }
    void ShowTutDoorUpgrade(bool show) override {
        calls_.push_back(show ? "ShowTutDoorUpgrade(true)" : "ShowTutDoorUpgrade(false)");
    }
    bool AllowsTap(const char* tag) const override {
        for (const auto& a : allowed_)
            if (a == tag) return true;
        return false;
    }

private:
    std::vector<std::string>& calls_;
    std::vector<std::string> allowed_;
};

/// Door levels: 3 by default, hit points 100, 200, 300, regeneration 2, 4, 6, upgrade prices
/// 50 and 120 gold (level 0 costs nothing).
inline std::vector<DoorConfig> SmallDoorConfigs(int levels = 3) {
    std::vector<DoorConfig> configs;
    for (int i = 0; i < levels; ++i) {
        DoorConfig c;
        c.skin = "door_" + std::to_string(i + 1);
        c.goldPrice = i == 0 ? 0 : 50 + 70 * (i - 1);
        c.energyPrice = 0;
        c.hp = 100.0f * static_cast<float>(i + 1);
        c.hpRegen = 2.0f * static_cast<float>(i + 1);
        configs.push_back(c);
    }
    return configs;
}

inline std::vector<ComputerConfig> SmallComputerConfigs() {
    return {{"", "pc_1", 0, 0, 2, false, 0},
            {"", "pc_2", 40, 0, 3, false, 0},
            {"", "pc_3", 90, 0, 5, true, 2}};
}

inline TowerTemplate SmallTower(TowerType type, int amountLimit,
                                std::vector<nlohmann::json> levels) {
    TowerTemplate t;
    t.type = type;
    t.name = std::string(ToString(type));
    t.amountLimit = amountLimit;
    t.levels = std::move(levels);
    return t;
}

/// A building of `rooms` rooms side by side above one corridor along y = 0; room i is centred
/// on x = 8 i, its door at (8 i, 2) in the gap of its bottom wall, 12 cells in two rows.
inline MapTemplate SmallMap(int rooms, int bots) {
    MapTemplate map;
    map.name = "small";
    const float right = 8.0f * static_cast<float>(rooms - 1) + 4.0f;
    map.floors.push_back({{(right - 4.0f) * 0.5f, 0.0f}, {right + 4.0f, 3.0f}});
    map.walls.push_back({{(right - 4.0f) * 0.5f, -1.65f}, {right + 4.0f, 0.3f}});
    for (int i = 0; i < rooms; ++i) {
        const float x = 8.0f * static_cast<float>(i);
        RoomTemplate room;
        room.name = "R" + std::to_string(i);
        room.floor = {{x, 4.75f}, {6.0f, 6.5f}};
        room.door = {x, 2.0f};
        room.doorSize = {1.6f, 0.4f};
        room.computer = {x, 6.5f};
        room.attackSpot = {x, 0.8f};
        room.inRoom = {{x, 5.0f}, {5.4f, 5.4f}};
        for (float y : {3.0f, 4.2f})
            for (float dx : {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f})
                room.cells.push_back({x + dx, y});
        map.rooms.push_back(room);
        map.walls.push_back({{x - 1.9f, 2.0f}, {2.2f, 0.3f}});  // bottom wall, left of the door
        map.walls.push_back({{x + 1.9f, 2.0f}, {2.2f, 0.3f}});  // bottom wall, right of the door
        map.walls.push_back({{x, 8.0f}, {6.3f, 0.3f}});
        map.walls.push_back({{x - 3.0f, 5.0f}, {0.3f, 6.0f}});
        map.walls.push_back({{x + 3.0f, 5.0f}, {0.3f, 6.0f}});
    }
    map.stations.push_back({"S0", {4.0f, 0.0f}, 3});
    map.stations.push_back({"S1", {right - 4.0f, -0.5f}, 3});
    map.playerStart = {-2.0f, 0.0f};
    for (int i = 0; i < bots; ++i) map.botStarts.push_back({1.0f + static_cast<float>(i), -0.5f});
    map.posAirdropSupply = {0.0f, 10.0f};
    return map;
}

/// Two boss kinds ("a" id 1, "b" id 2) and a third ("c" id 3); one night on the small map.
inline LevelContent SmallContent(int rooms = 3, int bots = 2,
                                 std::vector<std::string> roster = {"a", "b"}) {
    LevelContent content;
    content.factory.colorTextEquipment = "00FF00";
    content.maps.emplace("small", SmallMap(rooms, bots));
    content.doorConfigs = SmallDoorConfigs();
    content.computerConfigs = SmallComputerConfigs();
    content.characterStart = {100, 0};
    for (const auto& [key, id] :
         std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {"c", 3}}) {
        BossTemplate boss;
        boss.key = key;
        boss.id = id;
        boss.name = "Boss " + key;
        boss.configs = {{100.0f, 5.0f}, {200.0f, 8.0f}};
        content.bosses.emplace(key, boss);
    }
    auto level = [](int gold, nlohmann::json extra) {
        nlohmann::json j = {
            {"skin", "lv"}, {"goldPrice", gold}, {"energyPrice", 0}, {"goldRemove", gold / 2}};
        j.update(extra);
        return j;
    };
    content.towers[static_cast<size_t>(TowerType::Gun)] = SmallTower(
        TowerType::Gun, 6,
        {level(20, {{"damage", 10}, {"attackRange", 3}, {"require", false}, {"levelRequire", 0}}),
         level(40,
               {{"damage", 20}, {"attackRange", 3.5}, {"require", false}, {"levelRequire", 0}})});
    content.towers[static_cast<size_t>(TowerType::RepairEngine)] =
        SmallTower(TowerType::RepairEngine, 1,
                   {level(30, {{"percentHPDoor", 5}}), level(60, {{"percentHPDoor", 8}})});
    TowerTemplate siren = SmallTower(
        TowerType::Siren, 1, {level(30, {{"timeImmune", 3}}), level(60, {{"timeImmune", 5}})});
    siren.timeCoolDown = 20.0f;
    content.towers[static_cast<size_t>(TowerType::Siren)] = siren;
    content.levels.push_back({"small", 6, 150.0f, std::move(roster)});
    return content;
}

inline std::vector<SkinConfig> SmallSkins() {
    return {{"skin_a", "Alpha", "", "", 0, 0},    {"skin_v", "Vonem", "", "", 0, 0},
            {"skin_d", "Dracules", "", "", 0, 0}, {"skin_b", "Beta", "", "", 0, 0},
            {"skin_c", "Gamma", "", "", 0, 0},    {"skin_e", "Delta", "", "", 0, 0}};
}

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() {
        engine.AddSystem<engine::InputSystem>();
        engine.AddSystem<engine::TweenSystem>();
        engine.AddSystem<engine::PhysicsSystem>();
        engine.AddSystem<engine::NavigationSystem>();
        BDataRegistry::Clear();
        SkinManager::instance().SetSkins(SmallSkins());
        GameManager::indexLevel = 0;
        Gameplay::isWin = false;
        Gameplay::isDrag = false;
    }
    ~LevelFixture() override {
        BDataRegistry::Clear();
        SkinManager::ResetForTests();
    }

    /// Marks the first-night tutorial as done (the usual case), or not.
    static void SetTutorialDone(bool done) { DataTutorial::SetCompleteTut(done); }

    /// Creates the controller on `content` and runs its first frame (set-up; with the default
    /// camera hook the night is in Readdy afterwards).
    Gameplay& StartNight(LevelContent content, std::unique_ptr<LevelCameraHooks> camera = nullptr,
                         std::unique_ptr<LevelTutorialHooks> tutorial = nullptr) {
        contentPtr = std::make_shared<const LevelContent>(std::move(content));
        engine::GameObject& object = engine::GameObject::Create("Gameplay");
        Gameplay& g = object.AddComponent<Gameplay>();
        g.cheats = false;
        g.SetContent(contentPtr);
        if (camera) g.SetCameraHooks(std::move(camera));
        if (tutorial) g.SetTutorialHooks(std::move(tutorial));
        gameplay = &g;
        Step(kFrame);
        return g;
    }

    void Step(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        engine.StepFrames(frames < 1 ? 1 : frames, kFrame);
    }

    Level& level() { return *gameplay->level.Get(); }
    Room& room(size_t i) { return *level().rooms.at(i).Get(); }
    Door& door(size_t i) { return *room(i).door.Get(); }
    Player& player() { return *gameplay->player.Get(); }
    Bot& bot(size_t i) { return *gameplay->bots.at(i).Get(); }

    /// Seats `character` at room i's computer as a claim does (without walking there) and
    /// switches the door on.
    void Seat(Character& character, Room& r) {
        Computer& computer = *r.computer.Get();
        computer.character = &character;
        character.computer = &computer;
        character.room = &r;
        character.state = CharacterState::OnWorking;
        if (Door* d = r.door.Get()) d->Active();
    }

    /// Dresses a character in a skin of the given display name.
    static void Wear(Character& character, const std::string& nameSkin) {
        character.skinConfig =
            std::make_shared<const SkinConfig>(SkinConfig{"skin", nameSkin, "", "", 0, 0});
    }

    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    engine::LogCapture log;
    std::shared_ptr<const LevelContent> contentPtr;
    Gameplay* gameplay = nullptr;
};

inline void TimedCameraHooks::StartOpeningZoom(std::function<void()> onDone) {
    engine::Tween::DelayedCall(3.0f, std::move(onDone));
}

}  // namespace game::test
