/*
 * Runs a computer-controlled character from its state once per frame: Run walks it to a computer
 * nobody occupies, OnWorking spends its gold and energy, Dead keeps it stopped. Active() starts
 * the walk after a random delay, and OnWorking() ends it by zeroing the agent's speed. While
 * working, a clock in AIBot() picks one purchase at a time, a tower, the door or the computer of
 * the bot's own room. Each purchase checks level limit and price before it takes anything, so a
 * bot that can't pay simply waits for the next turn.
 */
#include "game/level/Bot.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "game/level/Cell.h"
#include "game/level/CharacterAnimation.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/PlayerActions.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/TowerTemplate.h"

namespace game {

namespace {

// Falls back to the default of FactoryConfig when no gameplay is running or its content isn't
// loaded yet.
float FactorySpeedMove() {
    if (const Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().factory.speedMove;
    return FactoryConfig{}.speedMove;
}

// The integer draws below rely on an exclusive upper bound: Range(0, 3) has to give 0, 1 or 2.
engine::Random& Rng() {
    return engine::Engine::Get().random();
}

}  // namespace

engine::NavMeshAgent* Bot::agent() const {
    return gameObject().GetComponent<engine::NavMeshAgent>();
}

void Bot::Start() {
    Character::Start();
    if (engine::NavMeshAgent* a = agent()) a->SetSpeed(FactorySpeedMove());
    // Cleared first so that a repeated start can't double the list, which BuildTower() indexes by
    // enumeration value.
    towerTypes.clear();
    for (std::string_view name : TowerTypeNames()) towerTypes.emplace_back(name);
}

void Bot::Active() {
    const float delay = Rng().Range(kStartDelayMin, kStartDelayMax);
    // A second call restarts the wait instead of leaving two timers pending.
    startDelay_.Kill();
    startDelay_ = engine::Tween::DelayedCall(delay, [this] {
                      // A bot that meanwhile sat down or died stays as it is.
                      if (state == CharacterState::Idle) state = CharacterState::Run;
                  }).SetTarget(this);
}

// --- walking -------------------------------------------------------------------------------

void Bot::Update() {
    switch (state) {
        case CharacterState::Run:
            if (engine::NavMeshAgent* a = agent()) Walk(*a);
            break;
        case CharacterState::OnWorking:
            // Without a room there is nothing to buy for, and the build clock stands still as
            // well.
            if (room) AIBot();
            break;
        case CharacterState::Dead:
            // The speed test limits this to the first frame after death, or to whenever something
            // has set the speed again.
            if (engine::NavMeshAgent* a = agent(); a && a->speed() > 0.0f) a->SetSpeed(0.0f);
            break;
        case CharacterState::Idle:
            break;
    }
}

// Checks the target anew every frame, because another character can sit down at it while this bot
// is still on its way.
void Bot::Walk(engine::NavMeshAgent& a) {
    const Computer* target = computerTarget.Get();
    if (!target || target->character) {
        FindWorkplace();
        target = computerTarget.Get();
    }
    // Tested again because FindWorkplace() leaves the old, occupied target in place when no room
    // is free.
    if (!target || target->character) {
        StandStill(a);
        return;
    }
    // isRun marks the running loop as already playing, so the animation is started once and not on
    // every frame.
    if (!isRun) {
        isRun = true;
        if (CharacterAnimation* anim = animation()) anim->AnimRun();
    }
    const engine::Vec2 goal = target->transform().position().xy();
    a.SetDestination(goal);
    if (CharacterAnimation* anim = animation()) anim->AnimFlip(goal.x > transform().position().x);
}

void Bot::StandStill(engine::NavMeshAgent& a) {
    // The bot stays in the Run state here, so Walk() searches again next frame and sets off once a
    // room frees up.
    if (a.destination()) a.ResetPath();
    if (isRun) {
        isRun = false;
        if (CharacterAnimation* anim = animation()) anim->AnimIdle();
    }
}

void Bot::FindWorkplace() {
    const Gameplay* gameplay = Gameplay::Current();
    const Level* level = gameplay ? gameplay->level.Get() : nullptr;
    if (!level) return;
    // Every free room in list order replaces the previous choice: the last one wins.
    for (const auto& handle : level->rooms)
        if (const Room* r = handle.Get())
            if (Computer* c = r->computer.Get(); c && !c->character) computerTarget = c;
}

// Presets the target; Walk() keeps it until it is occupied or gone, then chooses for itself.
void Bot::SetWorkplace(Computer* workplace) {
    computerTarget = workplace;
}

void Bot::OnWorking() {
    state = CharacterState::OnWorking;
    if (engine::NavMeshAgent* a = agent()) a->SetSpeed(0.0f);
    isRun = false;
}

// --- spending ------------------------------------------------------------------------------

void Bot::AIBot() {
    // Time past the interval is dropped, not carried over: reaching 4.02 seconds restarts at 0.
    // The turn is used up even if the drawn purchase then fails.
    countTimeBuild += engine::Engine::Get().time().deltaTime();
    if (countTimeBuild < kBuildInterval) return;
    countTimeBuild = 0.0f;
    // Each of the three purchases has the same one-in-three chance.
    switch (Rng().Range(0, 3)) {
        case 0:
            BuildTower();
            break;
        case 1:
            UpgradeDoor();
            break;
        default:
            UpgradeComputer();
            break;
    }
}

void Bot::BuildTower() {
    // Draws 0 to 99, so half of the tower turns go to the gun.
    if (Rng().Range(0, 100) < 50) {
        BuildTower(TowerType::Gun);
        return;
    }
    // Starts at 1, so entry 0 of the enumeration is never drawn here.
    const int index = Rng().Range(1, kTowerTypeCount);
    const std::string_view name = static_cast<size_t>(index) < towerTypes.size()
                                      ? std::string_view(towerTypes[static_cast<size_t>(index)])
                                      : ToString(static_cast<TowerType>(index));
    if (const auto kind = ParseTowerType(name)) BuildTower(*kind);
}

// Draws one cell from the range meant for the kind, then builds there if it is empty or levels up
// what it holds. With 20 cells and a gun limit of 6, guns draw from cells 0 to 5 and other devices
// from 10 to 19. In a room of 10 cells or fewer, devices may draw any cell, so the ranges can
// overlap.
void Bot::BuildTower(TowerType kind) {
    const Room* r = room.Get();
    if (!r || r->cells.empty()) return;
    const int count = static_cast<int>(r->cells.size());
    int first = 0;
    int last = count - 1;
    if (kind == TowerType::Gun) {
        const TowerTemplate* gun = PlayerActions::FindTemplate(TowerType::Gun);
        if (!gun) return;
        last = std::min(gun->amountLimit, count) - 1;
    } else {
        first = std::max(0, count - kDeviceCells);
    }
    // A gun limit of 0 gives last = -1, an empty range that must not reach the draw.
    if (last < first) return;
    Cell* cell = r->cells[static_cast<size_t>(Rng().Range(first, last + 1))].Get();
    if (!cell) return;

    Tower* occupant = cell->towerCurrent.Get();
    if (!occupant) {
        // A room holds at most amountLimit devices of a kind, for bots as for the player (the
        // player's skills raise only the player's own limits).
        const TowerTemplate* tpl = PlayerActions::FindTemplate(kind);
        if (!tpl || r->AmountTower(kind) >= tpl->amountLimit) return;
        const std::optional<Price> price = PlayerActions::TemplatePrice(kind, 0);
        if (!price || gold < price->gold || energy < price->energy) return;
        // Payment follows the build because the cell may refuse it or the device may not be
        // created.
        if (!cell->BuildTower(kind)) return;  // nothing built, nothing paid
        gold -= price->gold;
        energy -= price->energy;
        return;
    }
    // Whatever stands there levels up, at the drawn kind's price for the occupant's level.
    occupant->GetConfig(occupant->level);  // refreshes levelMax
    // Levels count from 0: with levelMax 5, a tower at level 4 is finished.
    if (occupant->level >= occupant->levelMax - 1) return;
    const std::optional<Price> price = PlayerActions::TemplatePrice(kind, occupant->level);
    if (!price || gold < price->gold || energy < price->energy) return;
    gold -= price->gold;
    energy -= price->energy;
    occupant->LevelUp();
}

void Bot::UpgradeDoor() {
    const Room* r = room.Get();
    Door* door = r ? r->door.Get() : nullptr;
    // The cast to int matters for an empty list: size 0 gives -1 and returns, where unsigned
    // arithmetic would wrap to a huge limit.
    if (!door || door->level < 0 || door->level >= static_cast<int>(door->configs.size()) - 1)
        return;
    const DoorConfig& c = door->configs[static_cast<size_t>(door->level)];
    // The surcharge is both required and paid: a price of 100 gold takes 120.
    if (gold < c.goldPrice + kDoorSurcharge) return;
    if (energy < c.energyPrice) return;
    gold -= c.goldPrice + kDoorSurcharge;
    energy -= c.energyPrice;
    door->LevelUp();
}

void Bot::UpgradeComputer() {
    const Room* r = room.Get();
    Computer* c = r ? r->computer.Get() : nullptr;
    // The last config has no level after it, so a computer standing there is not upgraded.
    if (!c || c->level < 0 || c->level >= static_cast<int>(c->configs.size()) - 1) return;
    const ComputerConfig& config = c->configs[static_cast<size_t>(c->level)];
    if (gold < config.goldPrice + kComputerSurcharge) return;
    if (energy < config.energyPrice) return;
    gold -= config.goldPrice + kComputerSurcharge;
    energy -= config.energyPrice;
    c->LevelUp();
}

bool Bot::Inspect(nlohmann::json& out) const {
    Character::Inspect(out);
    const Computer* target = computerTarget.Get();
    out["target"] = target && target->room ? target->room->gameObject().name() : "";
    return true;
}

}  // namespace game
