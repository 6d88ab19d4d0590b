#pragma once

#include <string>

#include "game/level/TowerType.h"

namespace game {

class Cell;
class Computer;
class Door;
class Player;
class Tower;

/// Why a purchase is refused (the panels show the matching notice; the autoplayer skips).
enum class PurchaseResult : int {
    Ok = 0,
    NotEnoughGold,
    NotEnoughEnergy,
    LimitReached,     // the room holds amountLimit towers of the kind
    RequirementUnmet, // gun: energy generator level; computer: door level
    MaxLevel,
    Invalid,          // no room, occupied/empty cell, wrong owner
};

/// The player's build, upgrade and removal operations with their prices, limits and
/// requirements: what the build and upgrade panels call, and what the autoplayer calls.
class PlayerActions {
public:
    /// Build limit of a kind in the player's room (the gun's grows with WeaponMaximumNumber).
    static int BuildLimit(TowerType type);
    static PurchaseResult CanBuild(const Cell& cell, TowerType type);
    static PurchaseResult Build(Cell& cell, TowerType type);
    static PurchaseResult CanUpgrade(Tower& tower);
    static PurchaseResult Upgrade(Tower& tower);
    /// Removes the tower on the cell and refunds goldRemove of its current level.
    static PurchaseResult Remove(Cell& cell);
    static PurchaseResult CanUpgradeDoor(const Door& door);
    static PurchaseResult UpgradeDoor(Door& door);
    static PurchaseResult CanUpgradeComputer(const Computer& computer);
    static PurchaseResult UpgradeComputer(Computer& computer);
};

}  // namespace game
