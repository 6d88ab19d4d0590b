/*
 * Plays the player's character: each frame it walks through the joystick, and at a fixed interval
 * it makes one booster decision and one spending decision. ChooseTarget fills the target, path and
 * corner index, and Steer follows them until the character leaves its idle state. Spending runs
 * through a row of checks that answer with an Outcome: Skip hands over to the next check, while
 * Bought or Wait normally ends the decision. Result turns a purchase result into an Outcome, and
 * EnergyFor answers an energy shortage with a generator purchase. The place in the cycle and the
 * number of waits are kept from one decision to the next.
 */
#include "game/level/AutoPlayer.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DataTutorial.h"
#include "game/devices/BoosterGameplay.h"
#include "game/devices/BoosterUI.h"
#include "game/devices/DoubleDamage.h"
#include "game/level/Boss.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Joystick.h"
#include "game/level/Level.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/TowerGun.h"

namespace game {

namespace {

constexpr float kCornerReached = 0.15f;  // world units
constexpr float kStuckSeconds = 1.0f;    // without headway before it plans again

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Sums the straight pieces between neighbouring points. An empty or one-point path gives 0, so
// ChooseTarget asks for at least two points before it trusts this length; otherwise a room without
// a path would look like the nearest one.
float PathLength(const std::vector<engine::Vec2>& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

// Prefers the physics body's position and falls back to the transform for a player without a body.
engine::Vec2 BodyPosition(const Player& player) {
    if (const auto* body = player.gameObject().GetComponent<engine::Rigidbody2D>())
        return body->position();
    return player.transform().position().xy();
}

}  // namespace

// Walking runs every frame, decisions only once the timer has reached thinkInterval. The timer
// restarts from zero instead of keeping the remainder, so a long frame leads to one decision and
// not to several in a row.
void AutoPlayer::Update() {
    Walk();
    thinkTimer_ += engine::Engine::Get().time().deltaTime();
    if (thinkTimer_ < thinkInterval) return;
    thinkTimer_ = 0.0f;
    UseBoosters();
    Spend();
}

// --- walking -------------------------------------------------------------------------------

void AutoPlayer::Walk() {
    Player* player = gameObject().GetComponent<Player>();
    Joystick* joystick = player ? player->joystickMove.Get() : nullptr;
    if (!joystick || !joystick->shown()) return;
    // Outside the idle state the target is dropped and the stick released, so a later return to
    // idle starts with a fresh choice instead of an old path.
    if (player->state != CharacterState::Idle) {
        target_.Reset();
        joystick->SetDirection({});
        return;
    }
    const Computer* target = target_.Get();
    // A new choice is made only when there is no target or someone else has taken its computer. If
    // no room is free the stick is released and the search is repeated on the next frame.
    if ((!target || target->character) && !ChooseTarget(*player)) {
        joystick->SetDirection({});
        return;
    }
    Steer(*player);
}

// Forgets the old plan before anything can fail, so a false result leaves no target and no path
// behind. On success target_, path_ and corner_ belong together and Steer can use them at once.
bool AutoPlayer::ChooseTarget(Player& player) {
    target_.Reset();
    path_.clear();
    corner_ = 0;
    stuckTimer_ = 0.0f;
    const Gameplay* gameplay = Gameplay::Current();
    const Level* level = gameplay ? gameplay->level.Get() : nullptr;
    if (!level) return false;
    const engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    const engine::NavMesh* mesh =
        navigation && !navigation->navMesh().empty() ? &navigation->navMesh() : nullptr;
    const engine::Vec2 from = BodyPosition(player);

    // On the tutorial night the first room is left for the player, who is shown the way there.
    const bool tutorial = !DataTutorial::completeTut();
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < level->rooms.size(); ++i) {
        // Rooms are looked at in list order. On the tutorial night the search ends as soon as a
        // room after the first has a target to compare with, so the first free room in the list
        // wins there, not the nearest.
        if (tutorial && i > 0 && target_) break;
        const Room* room = level->rooms[i].Get();
        Computer* computer = room ? room->computer.Get() : nullptr;
        if (!computer || computer->character) continue;
        const engine::Vec2 goal = computer->transform().position().xy();
        std::vector<engine::Vec2> path =
            mesh ? mesh->FindPath(from, goal) : std::vector<engine::Vec2>{};
        // Without a path it still tries the straight line, but prefers any room it can reach.
        const float length =
            path.size() >= 2 ? PathLength(path) : Distance(from, goal) * (mesh ? 4.0f : 1.0f);
        if (path.size() < 2) path = {from, goal};
        if (length < best) {
            best = length;
            target_ = computer;
            path_ = std::move(path);
        }
    }
    // Point 0 is where the character already stands, so steering begins at the next one.
    corner_ = 1;
    lastPosition_ = from;
    if (target_)
        spdlog::debug("AutoPlayer: heading for {} ({:.1f} units)", target_->gameObject().Path(),
                      best);
    return static_cast<bool>(target_);
}

// Turns the stored path into a stick direction for this frame, after checking that the character
// is still getting on.
void AutoPlayer::Steer(Player& player) {
    Joystick* joystick = player.joystickMove.Get();
    const Computer* target = target_.Get();
    if (!joystick || !target) return;
    const engine::Vec2 at = BodyPosition(player);
    const float dt = engine::Engine::Get().time().deltaTime();

    // No headway for a while (pushed into a corner, path gone stale): plan again.
    const float expected = std::max(player.speedMove, 0.1f) * dt * 0.25f;
    // Headway means at least a quarter of the distance the speed allows in this frame. At speed 2
    // and a frame of 0.02 s that is 0.01 units. One frame with enough movement sets the timer back
    // to zero, so only an unbroken standstill leads to a new plan.
    stuckTimer_ = Distance(at, lastPosition_) < expected ? stuckTimer_ + dt : 0.0f;
    lastPosition_ = at;
    if (stuckTimer_ >= kStuckSeconds && !ChooseTarget(player)) return;

    while (corner_ < path_.size() && Distance(at, path_[corner_]) < kCornerReached) ++corner_;
    // Reads target_ and not the local pointer, because the new plan above may have picked another
    // computer. Past the last corner it aims straight at the computer.
    const engine::Vec2 aim =
        corner_ < path_.size() ? path_[corner_] : target_->transform().position().xy();
    const engine::Vec2 d{aim.x - at.x, aim.y - at.y};
    const float length = std::hypot(d.x, d.y);
    // The direction has length 1, whatever the distance. Very close to the aim the stick is
    // released, which also avoids dividing by almost zero.
    joystick->SetDirection(length > 1e-4f ? engine::Vec2{d.x / length, d.y / length}
                                          : engine::Vec2{});
}

// --- boosters ------------------------------------------------------------------------------

bool AutoPlayer::PressBooster(BoosterGameplay& bar, BoosterType type) {
    // Answers true only when the press really used a booster. A missing, unready or refused button
    // gives false, and UseBoosters can then try the next kind in the same decision.
    BoosterUI* button = bar.Button(type);
    if (!button || !button->ready()) return false;
    button->BtnBooster_OnClick();
    if (button->lastUse() != BoosterUse::Used) return false;
    ++boostersUsed_;
    spdlog::debug("AutoPlayer: booster {}", ToString(type));
    return true;
}

void AutoPlayer::UseBoosters() {
    Gameplay* gameplay = Gameplay::Current();
    Player* player = gameplay ? gameplay->player.Get() : nullptr;
    // Boosters are considered only in the play phase and with the player at work; the preparation
    // time does not count.
    if (!player || gameplay->state != GameState::Play || player->state != CharacterState::OnWorking)
        return;
    BoosterGameplay* bar = bar_.Get();
    if (!bar) {
        bar = BoosterGameplay::Current();
        bar_ = bar;
    }
    if (!bar || !bar->rootShown() || bar->buttons().empty()) return;

    const Room* room = player->room.Get();
    const Door* door = room ? room->door.Get() : nullptr;
    int alive = 0;
    int onWay = 0;
    int atDoor = 0;   // striking the player's door, not held
    int hunting = 0;  // after the player, on the way or at the door
    for (const auto& handle : gameplay->bosses) {
        const Boss* boss = handle.Get();
        if (!boss || boss->state == BossState::Dead) continue;
        ++alive;
        // Counted before the filter below, so bosses after other characters and held ones add to
        // the lightning crowd too. The two door counts take only free bosses that hunt the player.
        if (boss->state == BossState::MoveToTarget) ++onWay;
        if (boss->characterTarget.Get() != player || boss->held()) continue;
        if (boss->state == BossState::Attack) ++atDoor;
        if (boss->state == BossState::Attack || boss->state == BossState::MoveToTarget) ++hunting;
    }
    const bool shielded = door && door->protect;
    // With 200 hit points at most and a limit of 40 percent, the door counts as low from 80
    // downwards. A door without a maximum does not count as low.
    const bool doorLow =
        door && door->hpMax > 0.0f && door->hpCurrent <= door->hpMax * kFreezeDoorPercent / 100.0f;

    // The order of the three presses is their priority, and a successful press ends the decision.
    // The shield and the freeze are both left alone while the door is already protected.
    if (door && atDoor > 0 && !shielded && PressBooster(*bar, BoosterType::ProtectDoor)) return;
    if (doorLow && hunting > 0 && !shielded && PressBooster(*bar, BoosterType::FreezeAllBoss))
        return;
    // The crowd is two bosses, or one when only one is alive. The check for more than zero is
    // needed because with no boss alive the minimum is 0 and the comparison alone would hold.
    if (onWay > 0 && onWay >= std::min(kLightningCrowd, alive) &&
        PressBooster(*bar, BoosterType::Lightning))
        return;
    // Looks for the first gun that is not doubled yet and has a boss in range. One such gun is
    // reason enough for a single press, and the loop ends there whether the press worked or not.
    for (const TowerGun* gun : DoubleDamage::PlayerGuns(*gameplay)) {
        if (gun->doubleDamage() || !gun->GetBossInRangeAttack()) continue;
        PressBooster(*bar, BoosterType::DoubleDamage);
        return;
    }
}

// --- spending ------------------------------------------------------------------------------

void AutoPlayer::Spend() {
    Player* player = gameObject().GetComponent<Player>();
    if (!player || player->state != CharacterState::OnWorking) return;
    const Computer* computer = player->computer.Get();
    Room* room = computer ? computer->room.Get() : nullptr;
    if (!room) return;
    // The order of these checks is the order of urgency. Wait also ends the decision: if a lower
    // check could still buy something, it would eat up the gold being saved for the more urgent
    // one.
    if (EmergencyDoor(*room) != Outcome::Skip) return;
    if (FirstGun(*room) != Outcome::Skip) return;
    if (FirstGenerator(*room) != Outcome::Skip) return;
    if (PayingComputer(*room) != Outcome::Skip) return;
    if (ThreatenedDoor(*room) != Outcome::Skip) return;

    // One pass over the cycle at most: a waiting step holds the cycle, a finished one passes.
    for (size_t tried = 0; tried < std::size(kCycle); ++tried) {
        Outcome outcome = Outcome::Skip;
        switch (kCycle[cycle_ % std::size(kCycle)]) {
            case Step::Gun:
                outcome = GunStep(*room);
                break;
            case Step::Door:
                outcome = DoorStep(*room);
                break;
            case Step::Computer:
                outcome = ComputerStep(*room);
                break;
            case Step::Defence:
                outcome = DefenceStep(*room);
                break;
        }
        // Only a Wait raises the counter. With a limit of 20, the first 19 waits hold the step and
        // end the decision; the twentieth resets the counter and lets the next step try at once.
        // At the default interval that is about 10 seconds of saving.
        if (outcome == Outcome::Wait && ++waited_ < kMaxWaits) return;
        waited_ = 0;
        cycle_ = (cycle_ + 1) % std::size(kCycle);
        if (outcome == Outcome::Bought) return;
    }
}

// Being short of gold or energy can pass with time and becomes Wait; other refusals become Skip,
// so they do not hold up the plan. Only a completed purchase is counted and logged.
AutoPlayer::Outcome AutoPlayer::Result(PurchaseResult result, const char* what) {
    switch (result) {
        case PurchaseResult::Ok:
            ++purchases_;
            spdlog::debug("AutoPlayer: {}", what);
            return Outcome::Bought;
        case PurchaseResult::NotEnoughGold:
        case PurchaseResult::NotEnoughEnergy:
            return Outcome::Wait;
        default:
            return Outcome::Skip;
    }
}

AutoPlayer::Outcome AutoPlayer::EmergencyDoor(Room& room) {
    const Gameplay* gameplay = Gameplay::Current();
    Door* door = room.door.Get();
    if (!gameplay || gameplay->state != GameState::Play || !door || door->hpMax <= 0.0f)
        return Outcome::Skip;
    // At 35 percent, a door with 200 hit points becomes an emergency from 70 downwards. Above that
    // the later door checks decide.
    if (door->hpCurrent > door->hpMax * kDoorEmergencyPercent / 100.0f) return Outcome::Skip;
    // Short of the price, it saves up for the refill; at the last level nothing refills it.
    const PurchaseResult result = PlayerActions::UpgradeDoor(*door);
    if (result == PurchaseResult::NotEnoughEnergy) return EnergyFor(room);
    return Result(result, "door refilled by an upgrade");
}

// Skip here means that a gun stands already or that nothing can be built now, for instance because
// no cell is empty.
AutoPlayer::Outcome AutoPlayer::FirstGun(Room& room) {
    if (room.AmountTower(TowerType::Gun) > 0) return Outcome::Skip;
    return BuildOnFirstEmptyCell(room, TowerType::Gun);
}

AutoPlayer::Outcome AutoPlayer::FirstGenerator(Room& room) {
    if (room.AmountTower(TowerType::EnergyGenerator) > 0) return Outcome::Skip;
    // Wanted once the door's or the computer's next level costs energy.
    bool needed = false;
    // A door without a next price leaves the flag false. The computer is asked only when the door
    // has not settled the matter.
    if (const Door* door = room.door.Get())
        if (const auto price = PlayerActions::UpgradePrice(*door)) needed = price->energy > 0;
    if (const Computer* computer = room.computer.Get(); computer && !needed)
        if (const auto price = PlayerActions::UpgradePrice(*computer)) needed = price->energy > 0;
    return needed ? BuildOnFirstEmptyCell(room, TowerType::EnergyGenerator) : Outcome::Skip;
}

AutoPlayer::Outcome AutoPlayer::PayingComputer(Room& room) {
    const Gameplay* gameplay = Gameplay::Current();
    Computer* computer = room.computer.Get();
    if (!gameplay || !computer) return Outcome::Skip;
    const ComputerConfig* now = computer->Config(computer->level);
    const ComputerConfig* next = computer->Config(computer->level + 1);
    // Without a next level, or when it brings no more gold, there is nothing to pay back. This
    // also keeps the divisor below above zero.
    if (!now || !next || next->gold <= now->gold) return Outcome::Skip;
    float left = gameplay->timeSurvival;
    if (gameplay->state == GameState::Readdy) left += gameplay->timeReaddy;
    // Seconds until the extra income has repaid the price. A price of 200 for a rise from 10 to 20
    // gold takes 20 income intervals. With 240 s left, a payback of up to 60 s is accepted.
    const float payback = static_cast<float>(next->goldPrice) /
                          static_cast<float>(next->gold - now->gold) * Computer::kIncomeInterval;
    if (payback > left * kPaybackShare) return Outcome::Skip;
    const PurchaseResult result = PlayerActions::UpgradeComputer(*computer);
    // Energy is the generators' business; a door requirement waits for the door step.
    if (result == PurchaseResult::NotEnoughEnergy || result == PurchaseResult::RequirementUnmet)
        return Outcome::Skip;
    return Result(result, "computer raised (it pays)");
}

AutoPlayer::Outcome AutoPlayer::ThreatenedDoor(Room& room) {
    const Gameplay* gameplay = Gameplay::Current();
    Door* door = room.door.Get();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!gameplay || gameplay->state != GameState::Play || !door || !player) return Outcome::Skip;
    // The bosses on their way to the player's door or at it, and how hard they strike.
    float strikes = 0.0f;
    for (const auto& handle : gameplay->bosses) {
        const Boss* boss = handle.Get();
        if (!boss || boss->characterTarget.Get() != player) continue;
        if (boss->state != BossState::MoveToTarget && boss->state != BossState::Attack) continue;
        // Adds up damage per second, as attackSpeedOrigin is the time between strikes. A boss with
        // 10 damage every 2 s adds 5, so the door needs 60 hit points to last 12 s. The check for
        // zero protects the division.
        if (boss->attackSpeedOrigin > 0.0f) strikes += boss->dmgOrigin / boss->attackSpeedOrigin;
    }
    // With no boss after the player the sum is 0, and the door passes this test.
    if (door->hpCurrent >= strikes * kDoorHoldSeconds) return Outcome::Skip;
    const PurchaseResult result = PlayerActions::UpgradeDoor(*door);
    if (result == PurchaseResult::NotEnoughEnergy) return EnergyFor(room);
    return Result(result, "door raised against the bosses at it");
}

AutoPlayer::Outcome AutoPlayer::GunStep(Room& room) {
    if (room.AmountTower(TowerType::Gun) < PlayerActions::BuildLimit(TowerType::Gun)) {
        const Outcome built = BuildOnFirstEmptyCell(room, TowerType::Gun);
        if (built != Outcome::Skip) return built;
    }
    // Reached when the gun limit is met or building was skipped. The lowest gun comes first, so
    // the guns rise evenly.
    Tower* gun = LowestTower(room, TowerType::Gun, true);
    if (!gun) return Outcome::Skip;
    switch (PlayerActions::CanUpgrade(*gun)) {
        case PurchaseResult::Ok:
            return Result(PlayerActions::Upgrade(*gun), "gun raised");
        case PurchaseResult::NotEnoughGold:
            return Outcome::Wait;
        case PurchaseResult::RequirementUnmet:
        case PurchaseResult::NotEnoughEnergy:
            return EnergyFor(room);
        default:
            return Outcome::Skip;
    }
}

// Raises the best generator, or builds one if there is none or the best is at its top. A gold
// shortage comes back as Wait, so the caller's step goes on saving.
AutoPlayer::Outcome AutoPlayer::EnergyFor(Room& room) {
    // The best generator carries the requirement; a second one only when it is at its top.
    Tower* best = nullptr;
    for (const auto& handle : room.cells)
        if (const Cell* cell = handle.Get())
            if (Tower* t = cell->towerCurrent.Get(); t && t->type == TowerType::EnergyGenerator)
                if (!best || t->level > best->level) best = t;
    if (best) {
        const PurchaseResult result = PlayerActions::CanUpgrade(*best);
        if (result == PurchaseResult::Ok)
            return Result(PlayerActions::Upgrade(*best), "energy generator raised");
        if (result != PurchaseResult::MaxLevel) return Result(result, "energy generator raised");
    }
    const Outcome built = BuildOnFirstEmptyCell(room, TowerType::EnergyGenerator);
    // With a generator already running, the energy comes in time.
    return built == Outcome::Skip && best ? Outcome::Wait : built;
}

AutoPlayer::Outcome AutoPlayer::DoorStep(Room& room) {
    Door* door = room.door.Get();
    if (!door) return Outcome::Skip;
    const PurchaseResult result = PlayerActions::UpgradeDoor(*door);
    if (result == PurchaseResult::NotEnoughEnergy) return EnergyFor(room);
    return Result(result, "door raised");
}

AutoPlayer::Outcome AutoPlayer::ComputerStep(Room& room) {
    Computer* computer = room.computer.Get();
    if (!computer) return Outcome::Skip;
    const PurchaseResult result = PlayerActions::UpgradeComputer(*computer);
    if (result == PurchaseResult::NotEnoughEnergy) return EnergyFor(room);
    return Result(result, "computer raised");
}

// Goes through the kinds in their fixed order and stops at the first that is bought or worth
// waiting for. Kinds without a template or already present in the room are passed over.
AutoPlayer::Outcome AutoPlayer::DefenceStep(Room& room) {
    for (TowerType kind : kDefenceOrder) {
        if (!PlayerActions::FindTemplate(kind) || room.AmountTower(kind) > 0) continue;
        const Outcome outcome = BuildOnFirstEmptyCell(room, kind);
        if (outcome != Outcome::Skip) return outcome;
    }
    return Outcome::Skip;
}

AutoPlayer::Outcome AutoPlayer::BuildOnFirstEmptyCell(Room& room, TowerType type) {
    Cell* cell = FirstEmptyCell(room);
    if (!cell) return Outcome::Skip;
    const PurchaseResult result = PlayerActions::Build(*cell, type);
    // Generators are excluded because EnergyFor itself builds through this method; without that
    // the two could call each other without end. Once the room has a generator, the shortage
    // simply becomes a Wait.
    if (result == PurchaseResult::NotEnoughEnergy && type != TowerType::EnergyGenerator) {
        const bool hasGenerator = room.AmountTower(TowerType::EnergyGenerator) > 0;
        if (!hasGenerator) return EnergyFor(room);
    }
    return Result(result, ToString(type).data());
}

Cell* AutoPlayer::FirstEmptyCell(const Room& room) {
    for (const auto& handle : room.cells)
        if (Cell* cell = handle.Get(); cell && !cell->towerCurrent) return cell;
    return nullptr;
}

// On equal levels the first cell in the list wins. With upgradableOnly, towers at their top are
// left out, but those that are only too expensive stay in, so the gun step can save for them.
Tower* AutoPlayer::LowestTower(const Room& room, TowerType type, bool upgradableOnly) {
    Tower* lowest = nullptr;
    for (const auto& handle : room.cells) {
        const Cell* cell = handle.Get();
        Tower* tower = cell ? cell->towerCurrent.Get() : nullptr;
        if (!tower || tower->type != type) continue;
        if (upgradableOnly) {
            const PurchaseResult r = PlayerActions::CanUpgrade(*tower);
            if (r == PurchaseResult::MaxLevel || r == PurchaseResult::Invalid) continue;
        }
        if (!lowest || tower->level < lowest->level) lowest = tower;
    }
    return lowest;
}

}  // namespace game
