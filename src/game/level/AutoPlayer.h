#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/devices/BoosterType.h"
#include "game/level/PlayerActions.h"
#include "game/level/TowerType.h"

namespace game {

class BoosterGameplay;
class Cell;
class Computer;
class Player;
class Room;
class Tower;

/// Plays the player's character in headless runs as a sensible person would: walks to the
/// nearest free room, builds guns first, adds energy generators to unlock gun levels,
/// upgrades the door and computer when it can, adds defence devices. Acts only through
/// PlayerActions and the joystick, like a person at the panels.
///
/// Walking: once the joystick shows, it heads for the free computer with the shortest path on
/// the navigation mesh (straight-line distance without a mesh; on the tutorial night the first
/// room, which is left for the player) and steers the joystick along the path's corners; it
/// picks again when that computer is taken or it stops making headway.
///
/// Spending, one purchase per decision at most, in this order of concern:
///  1. the door is refilled by an upgrade when it falls to kDoorEmergencyPercent in play (it
///     saves up for the refill when it is short, and gets a generator when it lacks energy);
///  2. the first gun;
///  3. the first energy generator, once the next door or computer level costs energy;
///  4. the computer, while a level pays for itself within kPaybackShare of the night's time
///     left (saving up for it);
///  5. the door, when the bosses on their way to the player or at its door would break what is
///     left of it within kDoorHoldSeconds;
///  6. then a fixed cycle of steps (see kCycle): gun (build up to the limit, then raise the
///     lowest gun, getting energy generators for the levels that need them), door, defence
///     device (each kind of kDefenceOrder once), computer. A step that is short of gold or
///     energy waits for it a while (kMaxWaits decisions); one with nothing left to buy is
///     skipped.
///
/// Boosters, when it has some (the night's booster bar shows a button for each), are pressed on
/// the same decisions, at most one per decision and only when the button is ready: the door
/// shield when a boss strikes its door, the freeze when its door is low with bosses at it or
/// after it, lightning on a crowd (kLightningCrowd bosses on their way, or every boss left when
/// fewer remain), and double damage while a gun of its room has a boss in range.
class AutoPlayer : public engine::Component {
public:
    float thinkInterval = 0.5f;  // seconds between decisions
    /// Share of the door's hit points (percent) at or below which refilling it comes first.
    static constexpr float kDoorEmergencyPercent = 35.0f;
    /// A computer level is worth saving for while its price comes back as extra income within
    /// this share of the time left in the night.
    static constexpr float kPaybackShare = 0.25f;
    /// The door is raised ahead of the cycle while what is left of it could not take the
    /// strikes of every boss hunting the player for this long.
    static constexpr float kDoorHoldSeconds = 12.0f;
    /// Decisions a step of the cycle may wait for gold or energy before the cycle moves on.
    static constexpr int kMaxWaits = 20;
    /// Share of the door's hit points (percent) at or below which it freezes the bosses.
    static constexpr float kFreezeDoorPercent = 40.0f;
    /// Bosses on their way that make a crowd worth a lightning use.
    static constexpr int kLightningCrowd = 2;

    enum class Step { Gun, Door, Computer, Defence };
    static constexpr Step kCycle[] = {Step::Gun,     Step::Door, Step::Gun,
                                      Step::Defence, Step::Gun,  Step::Computer};
    static constexpr TowerType kDefenceOrder[] = {TowerType::RepairEngine,
                                                  TowerType::Siren,
                                                  TowerType::ShockEngine,
                                                  TowerType::Fridge,
                                                  TowerType::PowerBooster,
                                                  TowerType::ChemicalBottle,
                                                  TowerType::NavigationSystem,
                                                  TowerType::CoinEngine,
                                                  TowerType::Trap,
                                                  TowerType::DeathMachine,
                                                  TowerType::ScanMachine,
                                                  TowerType::Atm1,
                                                  TowerType::Atm2,
                                                  TowerType::Atm3,
                                                  TowerType::Atm4};

    /// The computer it is walking to (null once seated or before it chose one).
    Computer* target() const { return target_.Get(); }
    /// Purchases made so far.
    int purchases() const { return purchases_; }
    /// Boosters used so far.
    int boostersUsed() const { return boostersUsed_; }

protected:
    void Update() override;

private:
    /// What one step of the plan came to.
    enum class Outcome { Bought, Wait, Skip };

    void Walk();
    void Spend();
    /// Presses at most one booster button the situation calls for.
    void UseBoosters();
    bool PressBooster(BoosterGameplay& bar, BoosterType type);
    bool ChooseTarget(Player& player);
    void Steer(Player& player);

    Outcome EmergencyDoor(Room& room);
    Outcome FirstGun(Room& room);
    Outcome FirstGenerator(Room& room);
    Outcome PayingComputer(Room& room);
    Outcome ThreatenedDoor(Room& room);
    Outcome GunStep(Room& room);
    Outcome DoorStep(Room& room);
    Outcome ComputerStep(Room& room);
    Outcome DefenceStep(Room& room);
    /// Gets the energy-generator level a gun upgrade needs, or energy the upgrade costs.
    Outcome EnergyFor(Room& room);
    Outcome BuildOnFirstEmptyCell(Room& room, TowerType type);
    Outcome Result(PurchaseResult result, const char* what);

    static Cell* FirstEmptyCell(const Room& room);
    static Tower* LowestTower(const Room& room, TowerType type, bool upgradableOnly);

    float thinkTimer_ = 0.0f;
    size_t cycle_ = 0;
    int waited_ = 0;  // decisions the current step has waited
    int purchases_ = 0;
    int boostersUsed_ = 0;
    engine::Handle<BoosterGameplay> bar_;

    engine::Handle<Computer> target_;
    std::vector<engine::Vec2> path_;
    size_t corner_ = 0;
    engine::Vec2 lastPosition_;
    float stuckTimer_ = 0.0f;
};

}  // namespace game
