/*
 * Assembles one playable night from level content and options. Content is loaded once per assets
 * folder and shared; Build then checks it and creates the camera, Gameplay with its hooks, the
 * managers, the characters, the HUD and the optional parts, each after the objects it is handed.
 * Skins, boosters and the level list are filled only where they are still empty. When the content
 * is missing or unusable the scene gets just a camera and Build returns false.
 */
#include "game/ui/GameScene.h"

#include <spdlog/spdlog.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/pool/PoolManager.h"
#include "framework/popups/UIPopupHelper.h"
#include "game/data/DataTutorial.h"
#include "game/data/SkinManager.h"
#include "game/devices/BoosterGameplay.h"
#include "game/devices/BoosterManager.h"
#include "game/devices/TowerManager.h"
#include "game/level/ActorFactory.h"
#include "game/level/AirdropSupply.h"
#include "game/level/AutoPlayer.h"
#include "game/level/Bot.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Joystick.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelManager.h"
#include "game/level/MapBuilder.h"
#include "game/level/NightToPlay.h"
#include "game/level/Player.h"
#include "game/ui/CameraHooks.h"
#include "game/ui/CameraManager.h"
#include "game/ui/FxHooks.h"
#include "game/ui/FxManager.h"
#include "game/ui/HudLayout.h"
#include "game/ui/LevelPanels.h"
#include "game/ui/PoolLayout.h"
#include "game/ui/RepairOfferStandIn.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialHooks.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/WorldViews.h"

namespace game {

namespace {

using engine::GameObject;

constexpr float kCameraZ = -10.0f;

// A function-local static is made on first use, so it does not depend on the order in which other
// files' globals are set up. The entries are shared pointers: clearing the map drops the cache's
// share, while a night that holds the content keeps it alive.
std::map<std::string, std::shared_ptr<const LevelContent>>& ContentCache() {
    static std::map<std::string, std::shared_ptr<const LevelContent>> cache;
    return cache;
}

// Counts as one level when the content has no gun template, so the pool layout never gets 0 for a
// missing gun.
int GunLevels(const LevelContent& content) {
    const TowerTemplate* gun = content.FindTower(TowerType::Gun);
    return gun ? static_cast<int>(gun->levels.size()) : 1;
}

CameraManager& CreateCamera(engine::Vec2 at) {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetLocalPosition({at.x, at.y, kCameraZ});
    object.AddComponent<engine::Camera>(80.0f).SetBackgroundColor(engine::Color::FromRgb(0x151A24));
    return object.AddComponent<CameraManager>();
}

template <typename T>
T& CreateManager(const char* name) {
    return GameObject::Create(name).AddComponent<T>();
}

void CompleteTutorial() {
    DataTutorial::SetCompleteTut(true);
    DataTutorial::SetCompleteTutAirdrop(true);
    DataTutorial::SetCompleteTutBuildGun(true);
    DataTutorial::SetCompleteTutBuildEnergy(true);
    DataTutorial::SetCompleteTutBuildBTS(true);
}

Player& CreatePlayer(const LevelContent& content, const MapTemplate& map, bool autoPlayer) {
    Player& player = ActorFactory::CreatePlayer(content, map.playerStart);
    // A joystick already set on the player is kept. Otherwise one found on the object is used, and
    // only if there is none is a new one added, which avoids a second Joystick component.
    if (!player.joystickMove) {
        Joystick* joystick = player.gameObject().GetComponent<Joystick>();
        player.joystickMove = joystick ? joystick : &player.gameObject().AddComponent<Joystick>();
    }
    if (autoPlayer) player.gameObject().AddComponent<AutoPlayer>();
    return player;
}

void CreateBots(const LevelContent& content, const MapTemplate& map, Gameplay& gameplay) {
    // A map with 3 starts gives 3 bots and a warning, while one with 8 gives 5 bots on the first
    // five starts. The seat number is both the bot's number and the index of its start.
    const size_t seats = std::min<size_t>(GameScene::kBots, map.botStarts.size());
    if (seats < GameScene::kBots)
        spdlog::warn("GameScene: map '{}' has {} bot starts for {} bots", map.name,
                     map.botStarts.size(), GameScene::kBots);
    for (size_t seat = 0; seat < seats; ++seat)
        gameplay.bots.emplace_back(
            &ActorFactory::CreateBot(content, static_cast<int>(seat), map.botStarts[seat]));
}

}  // namespace

std::shared_ptr<const LevelContent> GameScene::Content(const std::filesystem::path& assetsRoot) {
    // The path is normalised so that "./assets" and "assets" share one entry. The lookup inserts
    // an empty slot, and a failed load leaves it empty, so the next call tries again.
    auto& slot = ContentCache()[assetsRoot.lexically_normal().string()];
    if (slot) return slot;
    auto loaded = LevelContent::Load(engine::Resources(assetsRoot));
    if (!loaded) {
        spdlog::error("GameScene: the level content under '{}' cannot be loaded",
                      assetsRoot.string());
        return nullptr;
    }
    slot = std::make_shared<const LevelContent>(std::move(*loaded));
    return slot;
}

void GameScene::ForgetContent() {
    ContentCache().clear();
}

namespace {
// Content is read once per engine: a new one (a test, a night of a simulation) reads it afresh.
const bool kResetRegistered =
    engine::ProcessReset::Register("content cache", &GameScene::ForgetContent);
}  // namespace

engine::SceneBuilder GameScene::Builder(GameSceneOptions options) {
    // The options are moved into the closure, so the builder owns them and can run more than once.
    // The result of Build is dropped here; a failure shows only in the log and in the bare scene.
    return [options = std::move(options)](engine::Scene&) { Build(options); };
}

bool GameScene::Build(const GameSceneOptions& options) {
    return Build(Content(options.assetsRoot), options);
}

bool GameScene::Build(std::shared_ptr<const LevelContent> content,
                      const GameSceneOptions& options) {
    // Skins and boosters are loaded before the content is checked, so they are filled even when
    // the night itself cannot be built.
    if (SkinManager::instance().skins().empty())
        SkinManager::instance().Load(engine::Resources(options.assetsRoot));
    if (BoosterManager* boosters = BoosterManager::instance();
        boosters && boosters->boosters.empty())
        boosters->Load(engine::Resources(options.assetsRoot));
    if (!content) {
        CreateCamera({});
        return false;
    }
    LevelManager* levels = LevelManager::instance();
    // Content or levels that the manager already has are kept. This comes before NightToPlay is
    // asked for the night, so the manager is filled by then.
    if (levels) {
        if (!levels->content()) levels->SetContent(content);
        if (levels->levels.empty()) levels->levels = content->levels;
    }
    const LevelConfig* night = NightToPlay(content.get());
    // A missing night leaves the map null as well, so the one test below covers both cases.
    const MapTemplate* map = night ? content->FindMap(night->map) : nullptr;
    const auto problems = content->Validate();
    // Nothing of the night exists yet at this point, so giving up needs no clean-up. A single
    // validation problem is enough to refuse.
    if (!map || !problems.empty()) {
        spdlog::error(
            "GameScene: the night cannot be set up ({})",
            !map ? "its map is missing" : std::to_string(problems.size()) + " content problem(s)");
        CreateCamera({});
        return false;
    }
    // Done before Tutorial::Create, so the tutorial finds its lessons already marked when it is
    // made.
    if (options.completeTutorial) CompleteTutorial();

    CameraManager& camera = CreateCamera(map->playerStart);
    Gameplay& gameplay = CreateManager<Gameplay>("Gameplay");
    gameplay.SetContent(content);
    // The option can only switch cheats on; false leaves Gameplay's own default in place.
    if (options.cheats) gameplay.cheats = true;  // debug builds have it on already
    // Turns the layer number into a bit mask: layer 3, say, would give 8.
    gameplay.layerMaskItem = 1 << Layers::Item;
    gameplay.posAidropSupply = map->posAirdropSupply;
    gameplay.airdropSupply = &AirdropSupply::Create(map->posAirdropSupply);
    // Gameplay takes ownership of the hook objects, which pass its requests on to the camera and
    // the tutorial. The camera manager therefore has to exist first.
    gameplay.SetCameraHooks(std::make_unique<CameraHooks>(camera));
    gameplay.SetTutorialHooks(std::make_unique<TutorialHooks>(Tutorial::Create()));

    // Entries of content->towers may be null, so only real templates are copied. The manager is
    // handed these copies and the shared content stays unchanged.
    std::vector<TowerTemplate> towers;
    for (const auto& tower : content->towers)
        if (tower) towers.push_back(*tower);
    CreateManager<TowerManager>("TowerManager").SetTemplates(towers);
    // The pool is optional: without one the layout step is skipped and the night is still built.
    if (framework::PoolManager* pool = framework::PoolManager::instance())
        PoolLayout::Configure(*pool, engine::Resources(options.assetsRoot), GunLevels(*content));

    FxManager& fx = CreateManager<FxManager>("FxManager");
    gameplay.SetFxHooks(std::make_unique<FxHooks>(fx));
    UIGameplay& hud = CreateManager<UIGameplay>("UIGameplay");
    if (options.repairOfferStandIn) CreateManager<RepairOfferStandIn>("RepairOffer");

    Player& player = CreatePlayer(*content, *map, options.autoPlayer);
    // Set before HudLayout::Build below, which is given gameplay and can then find the player and
    // the bots in it.
    gameplay.player = &player;
    CreateBots(*content, *map, gameplay);
    // The camera was created over the same player start, so following begins without a jump across
    // the map.
    camera.SetTarget(&player.gameObject());
    HudLayout::Build(hud, gameplay);
    BoosterGameplay::Create();  // hidden until play starts with the player at work
    if (options.panels) LevelPanels::CreateWithCanvas(options.assetsRoot);
    // Popups and notices go on a canvas of their own above the HUD and the panels.
    framework::UIPopupHelper::SetPopupRoot(
        &engine::UIFactory::CreateCanvas("Popups", GameScene::kPopupSortingOrder).transform());
    // Views need both the option and a RenderSystem, so an engine without rendering skips them and
    // still counts as a successful build.
    if (options.views && engine::Engine::Get().GetSystem<engine::RenderSystem>())
        WorldViews::Install();
    return true;
}

}  // namespace game
