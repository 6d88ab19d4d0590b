/*
 * Takes one night from set-up through the ready countdown and play to its outcome. OnStart picks
 * the night, creates the characters and hands out their skins; InitBoss builds the map and its
 * bosses; the end of the opening zoom leads to OnReaddy, which sends the bots to their rooms.
 * TickNightClocks runs the countdown into OnPlay and the survival time into a win, while
 * CheckWinKillBoss wins once no boss is left. Both meet in EndGame, which keeps the first outcome
 * and saves. Actors and the map are held through handles that can turn empty, so they are checked
 * before use.
 */
#include "game/level/Gameplay.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "framework/events/StaticBus.h"
#include "game/data/BDataHelper.h"
#include "game/data/DataTutorial.h"
#include "game/data/SkinManager.h"
#include "game/devices/TowerManager.h"
#include "game/events/GameEvents.h"
#include "game/level/ActorFactory.h"
#include "game/level/Boss.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Character.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/GameHelper.h"
#include "game/level/GameManager.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelManager.h"
#include "game/level/MapBuilder.h"
#include "game/level/NightToPlay.h"
#include "game/level/Player.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Room.h"

namespace game {

// Static, so both flags outlive the controller of a single level scene and can still be read once
// it is gone. ResetNightFlags is what puts them back to false.
bool Gameplay::isWin = false;
bool Gameplay::isDrag = false;

namespace {
void ResetNightFlags() {
    Gameplay::isWin = false;
    Gameplay::isDrag = false;
}
// Registers while the program's statics are initialised; the constant exists for that side effect
// and its value is not read.
const bool kResetRegistered = engine::ProcessReset::Register("night flags", &ResetNightFlags);
}  // namespace

namespace {

constexpr float kCheatStunSeconds = 3.0f;

struct BuildKey {
    engine::Key key;
    TowerType type;
};

// The debug keyboard's build keys, in the order they are tested.
constexpr std::array<BuildKey, 17> kBuildKeys = {{
    {engine::Key::Num1, TowerType::Gun},
    {engine::Key::Num2, TowerType::EnergyGenerator},
    {engine::Key::Num3, TowerType::RepairEngine},
    {engine::Key::Num4, TowerType::Atm1},
    {engine::Key::Num5, TowerType::Atm2},
    {engine::Key::Num6, TowerType::Atm3},
    {engine::Key::Num7, TowerType::Atm4},
    {engine::Key::Num8, TowerType::ShockEngine},
    {engine::Key::Num9, TowerType::Siren},
    {engine::Key::Num0, TowerType::CoinEngine},
    {engine::Key::P, TowerType::Fridge},
    {engine::Key::O, TowerType::ScanMachine},
    {engine::Key::I, TowerType::DeathMachine},
    {engine::Key::U, TowerType::Trap},
    {engine::Key::Y, TowerType::NavigationSystem},
    {engine::Key::T, TowerType::ChemicalBottle},
    {engine::Key::R, TowerType::PowerBooster},
}};

/// The keypad keys by name: keypad 1 builds a gun at level index 0, keypad 2..9 at 1..8 and
/// keypad 0 at 9. The engine reports a key only when it tells the keypad apart from the digit row.
std::optional<engine::Key> KeypadKey(int digit) {
    // Digit 3 asks for the name "Keypad3". An empty result makes Cheat skip that digit.
    return engine::ParseKey("Keypad" + std::to_string(digit));
}

}  // namespace

Gameplay::Gameplay() {
    // A bit mask, not a layer number: only the item layer's bit is set, so a layer numbered 3
    // would give 8.
    layerMaskItem = 1 << Layers::Item;
#ifndef NDEBUG
    cheats = true;
#endif
}

Gameplay* Gameplay::Current() {
    return existing();
}

// --- level start ---------------------------------------------------------------------------

void Gameplay::Start() {
    // A second pass through OnStart would instantiate another map and another set of bosses, so
    // the set-up is let through once.
    if (started_) return;
    started_ = true;
    OnStart();
}

// Fills in only what is not there yet: a player or bots already assigned are kept. Without a map
// the player is still created, at the zero position, but no bots are, since their number is the
// number of the map's bot starts.
void Gameplay::CreateActors() {
    const MapTemplate* map = night_ ? content_->FindMap(night_->map) : nullptr;
    if (!player) {
        const engine::Vec2 start = map ? map->playerStart : engine::Vec2{};
        player = &ActorFactory::CreatePlayer(*content_, start);
    }
    if (bots.empty() && map) {
        for (size_t i = 0; i < map->botStarts.size(); ++i)
            bots.emplace_back(
                &ActorFactory::CreateBot(*content_, static_cast<int>(i), map->botStarts[i]));
    }
}

void Gameplay::OnStart() {
    state = GameState::Start;
    // Content installed through SetContent wins; the LevelManager's is taken only when the scene
    // brought none.
    if (!content_ && LevelManager::hasInstance()) content_ = LevelManager::instance()->content();
    if (!content_) {
        spdlog::error("Gameplay: no level content installed; the night cannot be set up");
        return;
    }
    GameManager* manager = GameManager::instance();
    // Copied into night_, so the night being played does not change when the choice in GameManager
    // does.
    if (const LevelConfig* night = NightToPlay(content_.get())) night_ = *night;
    if (!night_) {
        spdlog::error("Gameplay: the content holds no night; the night cannot be set up");
        return;
    }
    timeReaddy = kTimeReaddy;
    // Only a night chosen in GameManager brings its own time; otherwise the 150-second default
    // counts.
    timeSurvival = manager && !manager->level.empty() ? manager->level.time : kTimeSurvivalDefault;

    // Must be set before the opening zoom is requested below: its callback reads this flag to tell
    // whether the map exists yet.
    settingUp_ = true;
    GameHelper::LogPlay(GameLoggerLevelPlayState::PLAY, GameManager::indexLevel);
    CreateActors();

    // The chosen line-up is used when there is one, else the full skin list. Each skin is copied
    // into shared storage, so the event and the skins() readers do not depend on the source list.
    skins_.clear();
    const std::vector<SkinConfig>& source = manager && !manager->characterGameplays.empty()
                                                ? manager->characterGameplays
                                                : SkinManager::instance().skins();
    for (const SkinConfig& skin : source)
        skins_.push_back(std::make_shared<const SkinConfig>(skin));
    // The player takes skin 0 and bot i takes skin i + 1, so 5 bots need 6 skins. The test has to
    // come before the OnInit calls, which index the list without a check of their own. Surplus
    // skins are allowed.
    if (skins_.size() < bots.size() + 1) {
        spdlog::error("Gameplay: {} skins for {} characters; the night cannot be set up",
                      skins_.size(), bots.size() + 1);
        settingUp_ = false;
        return;
    }
    if (Player* p = player.Get()) p->OnInit(*skins_[0]);
    for (size_t i = 0; i < bots.size(); ++i)
        if (Bot* bot = bots[i].Get()) bot->OnInit(*skins_[i + 1]);
    framework::StaticBus<game::EventUIGameplayStart>::Post(game::EventUIGameplayStart(skins_));

    // The callback holds a handle instead of `this`, because the zoom may finish after the scene
    // and its controller are gone. It may also run inside this very call; OnReaddy would then find
    // no level and the bots would get no rooms, so that case is only noted and served after
    // InitBoss.
    camera().StartOpeningZoom([handle = engine::Handle<Gameplay>(this)] {
        Gameplay* self = handle.Get();
        if (!self) return;
        if (self->settingUp_)
            self->readdyPending_ = true;  // the zoom ended at once; ready once the map exists
        else
            self->OnReaddy();
    });
    InitBoss();
    settingUp_ = false;
    // Catches up on a zoom that ended during the set-up; the flag is cleared first so the request
    // is served once.
    if (readdyPending_) {
        readdyPending_ = false;
        OnReaddy();
    }
}

// Builds the night's map, then one boss per key in the night's list, and publishes the result to
// the UI. The order matters: bosses stand at stations of the built map, the kinds are derived from
// the bosses, and the totals from both. An unknown boss key is logged and skipped, leaving the
// other bosses in play.
void Gameplay::InitBoss() {
    if (!content_ || !night_) return;
    const MapTemplate* map = content_->FindMap(night_->map);
    if (!map) {
        spdlog::error("Gameplay: night map '{}' is not in the content", night_->map);
        return;
    }
    std::vector<TowerTemplate> towers;
    // Device kinds without a template have an empty slot and are left out of the copy.
    for (const auto& tower : content_->towers)
        if (tower) towers.push_back(*tower);
    if (TowerManager* manager = TowerManager::instance()) manager->SetTemplates(towers);

    Level& built = MapBuilder::Instantiate(*map, *content_);
    level = &built;
    posAidropSupply = map->posAirdropSupply;

    bosses.clear();
    auto& random = engine::Engine::Get().random();
    for (const std::string& key : night_->bosses) {
        const BossTemplate* tpl = content_->FindBoss(key);
        if (!tpl) {
            spdlog::error("Gameplay: boss '{}' of night map '{}' is not in the content; skipped",
                          key, night_->map);
            continue;
        }
        if (built.recoverHPBosses.empty()) {
            spdlog::error("Gameplay: map '{}' has no recovery station to place boss '{}'; skipped",
                          map->name, key);
            continue;
        }
        // The upper bound has to be exclusive for the index to be valid: with 3 stations the draw
        // must be 0, 1 or 2. Each boss draws on its own, so two can share a station.
        const int index = random.Range(0, static_cast<int>(built.recoverHPBosses.size()));
        const RecoverHPBoss* station = built.recoverHPBosses[static_cast<size_t>(index)].Get();
        engine::Vec2 position = station ? station->transform().position().xy() : engine::Vec2{};
        // One unit below the station's own position.
        position.y -= 1.0f;
        bosses.emplace_back(&ActorFactory::CreateBoss(*tpl, position));
    }
    // Has to precede GetAmountTotalBoss, which walks bossTemps to know which ids to count.
    bossTemps = BossTemps(bosses);
    GetAmountTotalBoss();
    framework::StaticBus<game::EventInitBossUI>::Post(game::EventInitBossUI(bossTemps));
    framework::StaticBus<game::EventBossUI>::Post(game::EventBossUI(bossTemps));
}

// Reduces a boss list to one living representative per id, keeping the first of each and their
// order. Bosses with ids 1, 1, 2 give two handles: the first boss of id 1 and the one of id 2.
// Empty handles and dead bosses are passed over.
std::vector<engine::Handle<Boss>> Gameplay::BossTemps(
    const std::vector<engine::Handle<Boss>>& list) {
    std::vector<engine::Handle<Boss>> result;
    for (const auto& handle : list) {
        const Boss* boss = handle.Get();
        if (!boss || boss->state == BossState::Dead) continue;
        const bool seen = std::any_of(
            result.begin(), result.end(),
            [boss](const engine::Handle<Boss>& r) { return r.Get() && r->id == boss->id; });
        if (!seen) result.push_back(handle);
    }
    return result;
}

// Records, per boss id, how many the night started with and a kill count of 0. For ids 1, 1, 2 the
// totals become {1: 2, 2: 1}. The numbers come from the full `bosses` list; bossTemps only
// supplies the distinct ids.
void Gameplay::GetAmountTotalBoss() {
    for (const auto& handle : bossTemps) {
        const Boss* temp = handle.Get();
        if (!temp) continue;
        const int total =
            static_cast<int>(std::count_if(bosses.begin(), bosses.end(), [temp](const auto& b) {
                return b.Get() && b->id == temp->id;
            }));
        // emplace leaves an existing entry as it is, so an id that was already counted keeps its
        // numbers and is reported.
        if (!dictBossTotal.emplace(temp->id, total).second ||
            !dictBossAmount.emplace(temp->id, 0).second)
            spdlog::error("Gameplay: boss id {} counted twice", temp->id);
    }
}

// --- ready and play ------------------------------------------------------------------------

void Gameplay::OnReaddy() {
    // Only the step out of Start is accepted, so a repeated call cannot shuffle the rooms or
    // activate the bots again.
    if (state != GameState::Start) return;
    state = GameState::Readdy;
    if (Player* p = player.Get()) p->OnActive();
    Level* lvl = level.Get();
    if (!lvl) return;

    size_t first = 0;
    if (DataTutorial::completeTut()) {
        auto& random = engine::Engine::Get().random();
        auto& rooms = lvl->rooms;
        // Fisher-Yates shuffle from the back: with 4 rooms, slot 3 swaps with one of 0..3, then
        // slot 2 with one of 0..2, then slot 1 with 0 or 1. It reorders the level's own list, so
        // anything reading `rooms` later sees the new order.
        for (size_t i = rooms.size(); i > 1; --i) {
            const auto j = static_cast<size_t>(random.Range(0, static_cast<int>(i)));
            std::swap(rooms[i - 1], rooms[j]);
        }
    } else {
        tutorial().ShowTutMove(true);
        first = 1;  // room 0 is left for the player
    }
    for (size_t i = 0; i < bots.size(); ++i) {
        Bot* bot = bots[i].Get();
        if (!bot) continue;
        // Distinct bots get distinct rooms. After the tutorial, bots 0, 1, 2 take the first three
        // shuffled rooms; during it they take rooms 1, 2, 3 in authored order.
        const size_t roomIndex = i + first;
        if (roomIndex < lvl->rooms.size()) {
            if (Room* room = lvl->rooms[roomIndex].Get()) bot->computerTarget = room->computer;
        } else {
            spdlog::error("Gameplay: no room left for bot {} ({} rooms)", i, lvl->rooms.size());
        }
        // Runs even when no room was left, in which case the bot starts without a computer target
        // from here.
        bot->Active();
    }
}

void Gameplay::OnPlay() {
    // Start is not refused here, so play can be entered without the ready phase; a night in play
    // or already decided is left alone.
    if (state == GameState::Play || state == GameState::EndGame) return;
    if (tutorial().LessonsPending()) {
        // The countdown asks again every frame: the night starts once the last lesson is done,
        // so nothing can end it while the player is still being taught.
        if (!playWaiting_) spdlog::info("the night waits for the lessons");
        playWaiting_ = true;
        return;
    }
    playWaiting_ = false;
    state = GameState::Play;
    // The booster event is posted only when the player is already at work as play begins.
    if (const Player* p = player.Get(); p && p->state == CharacterState::OnWorking)
        framework::StaticBus<game::EventBoosterGameplay>::Post();
    SpawnBoss();
    spdlog::info("play");
}

void Gameplay::SpawnBoss() {
    const auto roster = bosses;  // a boss may die while it starts
    for (const auto& handle : roster)
        if (Boss* boss = handle.Get()) boss->Active();
}

// --- outcome -------------------------------------------------------------------------------

void Gameplay::CheckWinKillBoss(Boss& boss) {
    dictBossAmount[boss.id] += 1;
    // Handles that have already turned empty are removed too; one left behind would keep the list
    // from ever becoming empty and block the win.
    bosses.erase(
        std::remove_if(bosses.begin(), bosses.end(),
                       [&boss](const engine::Handle<Boss>& b) { return b.Get() == &boss || !b; }),
        bosses.end());
    // bossTemps is not rebuilt, so the UI keeps the same line-up of kinds and reads the progress
    // from the kill counts.
    framework::StaticBus<game::EventBossUI>::Post(game::EventBossUI(bossTemps));
    camera().MoveTo(boss.transform().position().xy());
    if (bosses.empty()) {
        camera().ClearFollow();
        EndGame(true);
    }
}

void Gameplay::EndGame(bool win) {
    // The first outcome stands: a survival win and a defeat in the same frame cannot both count.
    // State and isWin are set before the events go out, so listeners see the final result and a
    // call back into EndGame returns at once.
    if (state == GameState::EndGame) return;
    state = GameState::EndGame;
    isWin = win;
    framework::StaticBus<game::EventUpgradeClose>::Post();
    framework::StaticBus<game::EventEndGame>::Post();
    spdlog::info("End game");
    BDataHelper::SaveAll();  // the night's outcome and lessons are kept even if the game dies now
}

void Gameplay::TickNightClocks() {
    if (!nightClocks) return;
    const float dt = engine::Engine::Get().time().deltaTime();
    if (state == GameState::Readdy) {
        timeReaddy -= dt;
        // Held at 0 while the state is still Readdy, so the next frame lands here again and
        // repeats the request until OnPlay accepts it.
        if (timeReaddy <= 0.0f) {
            timeReaddy = 0.0f;
            OnPlay();
        }
    } else if (state == GameState::Play) {
        // The cap matters when time has been added: 10050 seconds drop to 10000 on the next tick.
        timeSurvival = std::min(timeSurvival - dt, kTimeSurvivalMax);
        if (timeSurvival <= 0.0f) {
            timeSurvival = 0.0f;
            EndGame(true);
        }
    }
}

void Gameplay::Update() {
    // Clocks go first, so the debug keys act on the state this frame has just reached.
    TickNightClocks();
    Cheat();
}

// --- questions -----------------------------------------------------------------------------

Character* Gameplay::GetCharacter(const SkinConfig& config) {
    // Starts at 1 because skin 0 belongs to the player, so the player's own skin normally yields
    // null. Skin i maps to bot i - 1; with 4 skins and 2 bots, skin 3 has no bot and gives null.
    // The first skin with a matching name decides.
    for (size_t i = 1; i < skins_.size(); ++i) {
        if (skins_[i]->nameSkin != config.nameSkin) continue;
        return i - 1 < bots.size() ? bots[i - 1].Get() : nullptr;
    }
    return nullptr;
}

namespace {

// Without a GameManager there are no equipped skills, and the queries below answer null or 0
// instead of failing.
const std::vector<SkillTreeConfig>* EquippedSkills() {
    if (!GameManager::hasInstance()) return nullptr;
    return &GameManager::instance()->skillTreeConfigs;
}

}  // namespace

bool Gameplay::IsSkillTree(SkillTreeType type) const {
    return GetSkillTreeConfig(type) != nullptr;
}

// Returns the first entry of the kind, pointing into GameManager's own list: use it at once, as a
// change to that list can leave it dangling. None never matches, even if an entry carries it.
const SkillTreeConfig* Gameplay::GetSkillTreeConfig(SkillTreeType type) const {
    const auto* skills = EquippedSkills();
    if (!skills || type == SkillTreeType::None) return nullptr;
    for (const SkillTreeConfig& skill : *skills)
        if (skill.type == type) return &skill;
    return nullptr;
}

// Counts duplicates, unlike SkillValue, which takes the value of the first entry alone.
int Gameplay::GetAmountSkillTree(SkillTreeType type) const {
    const auto* skills = EquippedSkills();
    if (!skills || type == SkillTreeType::None) return 0;
    return static_cast<int>(
        std::count_if(skills->begin(), skills->end(),
                      [type](const SkillTreeConfig& s) { return s.type == type; }));
}

int Gameplay::SkillValue(SkillTreeType type) const {
    const SkillTreeConfig* skill = GetSkillTreeConfig(type);
    return skill ? skill->valueIncrease : 0;
}

// --- building and debug --------------------------------------------------------------------

Cell* Gameplay::FirstEmptyCellOfPlayer() const {
    const Player* p = player.Get();
    const Room* room = p ? p->room.Get() : nullptr;
    if (!room) return nullptr;
    for (const auto& handle : room->cells)
        if (Cell* cell = handle.Get(); cell && !cell->towerCurrent) return cell;
    return nullptr;
}

void Gameplay::BuildTowerGun() {
    Cell* cell = FirstEmptyCellOfPlayer();
    if (!cell) return;
    cell->BuildTower(TowerType::Gun);
    spdlog::info("build gun airdrop");
}

void Gameplay::Cheat() {
    if (!cheats) return;
    const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (!input) return;

    // Ending the night by key works without a room; everything after the player check below needs
    // one.
    if (state == GameState::Play) {
        if (input->GetKeyDown(engine::Key::W)) EndGame(true);
        if (input->GetKeyDown(engine::Key::L)) EndGame(false);
    }
    const Player* p = player.Get();
    if (!p || !p->room) return;

    // K: the player's door takes a hit of all its hit points (to reach the repair offer).
    if (state == GameState::Play && input->GetKeyDown(engine::Key::K))
        if (Door* door = p->room->door.Get()) door->OnHit(door->hpCurrent);
    // H: every living boss back to full hit points (keeps a night going for a test of its own).
    if (input->GetKeyDown(engine::Key::H)) {
        for (const auto& handle : bosses) {
            Boss* boss = handle.Get();
            if (!boss || boss->state == BossState::Dead) continue;
            boss->hp = boss->hpMax;
            boss->FillHP();
        }
    }

    if (input->GetKeyDown(engine::Key::Space)) {
        // Walks a copy, so a change to `bosses` made during the calls cannot invalidate the loop.
        const auto roster = bosses;
        for (const auto& handle : roster)
            if (Boss* boss = handle.Get()) boss->OnStunned(kCheatStunSeconds);
    }
    if (input->GetKeyDown(engine::Key::D) && !bosses.empty())
        if (Boss* last = bosses.back().Get()) last->OnDead();

    // Looked up once per frame for all build keys; hence the return after a build, as the cell is
    // no longer known to be empty.
    Cell* cell = FirstEmptyCellOfPlayer();
    if (!cell) return;
    for (const BuildKey& build : kBuildKeys) {
        if (input->GetKeyDown(build.key)) {
            cell->BuildTower(build.type);
            return;
        }
    }
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        const auto key = KeypadKey(digit);
        if (!key || !input->GetKeyDown(*key)) continue;
        if (digit == 1)
            cell->BuildTower(TowerType::Gun);
        else
            cell->BuildTowerLevel(TowerType::Gun, digit == 0 ? 9 : digit - 1);
        return;
    }
}

bool Gameplay::Inspect(nlohmann::json& out) const {
    out["state"] = static_cast<int>(state);
    out["revive"] = revive;
    out["isWin"] = isWin;
    out["timeReaddy"] = timeReaddy;
    out["playWaiting"] = playWaiting_;
    out["timeSurvival"] = timeSurvival;
    out["bosses"] = bosses.size();
    nlohmann::json total = nlohmann::json::object();
    // JSON object keys are texts, so the integer boss ids are converted: {1: 2} is written as
    // {"1": 2}.
    for (const auto& [id, count] : dictBossTotal) total[std::to_string(id)] = count;
    nlohmann::json killed = nlohmann::json::object();
    for (const auto& [id, count] : dictBossAmount) killed[std::to_string(id)] = count;
    out["dictBossTotal"] = std::move(total);
    out["dictBossAmount"] = std::move(killed);
    return true;
}

}  // namespace game
