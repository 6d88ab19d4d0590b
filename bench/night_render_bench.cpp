// Offscreen frames of a night in play, drawn as the player sees it: the 14th night, played in the
// shipped hospital (7 rooms) with its whole roster of 5 bosses, 6 characters seated, 10 devices
// in each of their rooms (4 guns firing and 6 others), the HUD and every world view, 720x1280.
// Each case's label names the map the night's data gives, so a change of the levels shows here.
//  - BM_NightFrame/zoom:0: the whole building in view (every actor on screen), one whole frame
//    (simulation, views, the world and the HUD drawn). Target: under 4 ms.
//  - BM_NightFrame/zoom:8: the usual play zoom, over the player's room.
//  - BM_NightRenderOnly: the drawing alone of the whole-building frame.
// Bosses and doors are made unbreakable, so the night stays in play for the whole run.
// NIGHT_RENDER_BENCH_PNG=<folder> writes the first frame of each case there, to look at.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/singletons/AssetSource.h"
#include "game/data/BDataRegistry.h"
#include "game/data/DataTutorial.h"
#include "game/level/Boss.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/MapTemplate.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/ui/CameraManager.h"
#include "game/ui/GameScene.h"

namespace {

using namespace game;

constexpr double kStep = 0.02;
constexpr size_t kNight = 13;  // the 14th night: the hospital, 5 bosses
constexpr float kUnbreakable = 1.0e9f;
constexpr std::array<TowerType, 10> kRoomDevices = {TowerType::Gun,
                                                    TowerType::Gun,
                                                    TowerType::Gun,
                                                    TowerType::Gun,
                                                    TowerType::EnergyGenerator,
                                                    TowerType::ShockEngine,
                                                    TowerType::Fridge,
                                                    TowerType::Atm1,
                                                    TowerType::Siren,
                                                    TowerType::ChemicalBottle};

void Seat(Character& character, Room& room) {
    Computer& computer = *room.computer.Get();
    if (const engine::GameObject* seat = computer.seat.Get())
        character.transform().SetPosition(seat->transform().position());
    computer.character = &character;
    character.computer = &computer;
    character.room = &room;
    character.OnWorking();
    if (Door* door = room.door.Get()) door->Active();
}

/// Seats the bots in the rooms they were sent to and the player in the first one left.
void SeatEverybody(Gameplay& gameplay) {
    Level& level = *gameplay.level.Get();
    std::vector<bool> taken(level.rooms.size(), false);
    for (const auto& handle : gameplay.bots)
        for (size_t i = 0; i < level.rooms.size(); ++i)
            if (!taken[i] && level.rooms[i]->computer == handle->computerTarget) {
                Seat(*handle.Get(), *level.rooms[i].Get());
                taken[i] = true;
            }
    for (size_t i = 0; i < level.rooms.size(); ++i)
        if (!taken[i]) {
            Seat(*gameplay.player.Get(), *level.rooms[i].Get());
            break;
        }
}

int FurnishRooms(Gameplay& gameplay) {
    int devices = 0;
    for (const auto& room : gameplay.level->rooms) {
        if (!room->owner()) continue;
        size_t next = 0;
        for (const auto& cell : room->cells)
            if (next < kRoomDevices.size() && cell->BuildTower(kRoomDevices[next])) {
                ++next;
                ++devices;
            }
    }
    return devices;
}

void MakeUnbreakable(Gameplay& gameplay) {
    for (const auto& boss : gameplay.bosses) {
        boss->hpMax = boss->hp = kUnbreakable;
        boss->exp = -kUnbreakable;  // no level-up resets the hit points
    }
    for (const auto& room : gameplay.level->rooms)
        if (Door* door = room->door.Get()) door->hpMax = door->hpCurrent = kUnbreakable;
}

/// The whole building in view: the camera over the walls' middle, sized to take them all in.
void ShowWholeBuilding(const MapTemplate& map) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const MapArea& wall : map.walls) {
        left = std::min(left, wall.center.x - wall.size.x * 0.5f);
        right = std::max(right, wall.center.x + wall.size.x * 0.5f);
        bottom = std::min(bottom, wall.center.y - wall.size.y * 0.5f);
        top = std::max(top, wall.center.y + wall.size.y * 0.5f);
    }
    CameraManager& camera = *CameraManager::instance();
    camera.SetTarget(nullptr);
    camera.transform().SetPosition({(left + right) * 0.5f, (bottom + top) * 0.5f, -10.0f});
    const float halfHeight =
        std::max((top - bottom) * 0.5f, (right - left) * 0.5f * 1280.0f / 720.0f);
    camera.camera()->SetOrthographicSize(halfHeight * 1.05f);
}

void ShowPlayersRoom(Gameplay& gameplay) {
    CameraManager& camera = *CameraManager::instance();
    camera.SetTarget(nullptr);
    const engine::Vec3 at = gameplay.player->transform().position();
    camera.transform().SetPosition({at.x, at.y - 3.0f, -10.0f});
    camera.camera()->SetOrthographicSize(8.0f);
}

/// A night of the shipped content, in play, furnished and frozen in its dangers.
class NightScene {
public:
    explicit NightScene(float zoom) {
        spdlog::set_level(spdlog::level::err);
        platform_ = engine::Platform::Create({.mode = engine::DisplayMode::Offscreen});
        if (!platform_) return;
        BDataRegistry::Clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
        engine_->AddSystem<engine::InputSystem>();
        engine_->AddSystem<engine::TweenSystem>();
        engine_->AddSystem<engine::PhysicsSystem>();
        engine_->AddSystem<engine::NavigationSystem>();
        engine_->AddSystem<engine::AudioSystem>(engine::AudioSettings{
            .assetsRoot = ROOMSIEGE_ASSETS_DIR, .output = engine::AudioOutput::None});
        engine_->AddSystem<engine::UISystem>();
        render_ = &engine_->AddSystem<engine::RenderSystem>(
            *platform_, engine::RenderConfig{.assetsRoot = ROOMSIEGE_ASSETS_DIR});
        framework::AssetSource::SetRoot(ROOMSIEGE_ASSETS_DIR);
        DataTutorial::SetCompleteTut(true);
        DataTutorial::SetCompleteTutAirdrop(true);

        const auto content = GameScene::Content(ROOMSIEGE_ASSETS_DIR);
        if (!content || content->levels.size() <= kNight) return;
        GameManager::instance()->level = content->levels[kNight];
        map_ = content->levels[kNight].map;
        GameManager::indexLevel = static_cast<int>(kNight);
        GameSceneOptions options;
        options.assetsRoot = ROOMSIEGE_ASSETS_DIR;
        engine_->RegisterScene("Game", 2, [options](engine::Scene&) { GameScene::Build(options); });
        engine_->LoadScene("Game");

        Gameplay* gameplay = nullptr;
        for (int frame = 0; frame < 4000; ++frame) {
            engine_->Step(kStep);
            gameplay = Gameplay::Current();
            if (gameplay && gameplay->state == GameState::Readdy) break;
        }
        if (!gameplay || !gameplay->level) return;
        SeatEverybody(*gameplay);
        for (int frame = 0; frame < 2000 && gameplay->state != GameState::Play; ++frame)
            engine_->Step(kStep);
        devices_ = FurnishRooms(*gameplay);
        MakeUnbreakable(*gameplay);
        bosses_ = static_cast<int>(gameplay->bosses.size());
        engine_->StepFrames(250, kStep);  // 5 s: bosses spread out, guns find them
        MakeUnbreakable(*gameplay);
        if (zoom > 0.0f) {
            ShowPlayersRoom(*gameplay);
        } else if (const MapTemplate* map = content->FindMap(content->levels[kNight].map)) {
            ShowWholeBuilding(*map);
        }
        engine_->StepFrames(3, kStep);
        ready_ = gameplay->state == GameState::Play;
    }
    ~NightScene() {
        engine_.reset();
        BDataRegistry::Clear();
    }

    bool ready() const { return ready_; }
    engine::Engine& engine() { return *engine_; }
    engine::RenderSystem& render() { return *render_; }
    int devices() const { return devices_; }
    int bosses() const { return bosses_; }
    const std::string& map() const { return map_; }

private:
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render_ = nullptr;
    int devices_ = 0;
    int bosses_ = 0;
    std::string map_;
    bool ready_ = false;
};

/// Writes the current frame to $NIGHT_RENDER_BENCH_PNG/<name>.png when that folder is given.
void MaybeSavePicture(NightScene& night, const std::string& name) {
    const char* folder = std::getenv("NIGHT_RENDER_BENCH_PNG");
    if (!folder || !*folder) return;
    night.render().RenderFrame();
    night.render().Screenshot(std::filesystem::path(folder) / (name + ".png"));
}

void Report(benchmark::State& state, NightScene& night) {
    state.counters["drawn"] = night.render().lastDrawCount();
    state.counters["devices"] = night.devices();
    state.counters["bosses"] = night.bosses();
    state.SetLabel(night.map());
}

void BM_NightFrame(benchmark::State& state) {
    NightScene night(static_cast<float>(state.range(0)));
    if (!night.ready()) {
        state.SkipWithError("the night did not reach play");
        return;
    }
    MaybeSavePicture(night, "night_frame_zoom" + std::to_string(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        night.engine().Step(kStep);
        if (++frames % 500 == 0) MakeUnbreakable(*Gameplay::Current());
    }
    Report(state, night);
}
BENCHMARK(BM_NightFrame)->Arg(0)->Arg(8)->ArgName("zoom")->Unit(benchmark::kMillisecond);

void BM_NightRenderOnly(benchmark::State& state) {
    NightScene night(0.0f);
    if (!night.ready()) {
        state.SkipWithError("the night did not reach play");
        return;
    }
    for (auto _ : state) night.render().RenderFrame();
    Report(state, night);
}
BENCHMARK(BM_NightRenderOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
