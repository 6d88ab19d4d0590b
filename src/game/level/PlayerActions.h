#pragma once

#include <optional>
#include <string>

#include "game/level/TowerType.h"

namespace game {

class Cell;
class Computer;
class Door;
class Player;
class Room;
class Tower;
struct TowerTemplate;

/// Why a purchase is refused (the panels show the matching notice; the autoplayer skips).
enum class PurchaseResult : int {
    Ok = 0,
    NotEnoughGold,
    NotEnoughEnergy,
    LimitReached,      // the room holds amountLimit towers of the kind
    RequirementUnmet,  // gun: energy generator level; computer: door level
    MaxLevel,
    Invalid,  // no room, occupied/empty cell, wrong owner
};

const char* ToString(PurchaseResult result);

/// A price in the characters' two stocks.
struct Price {
    int gold = 0;
    int energy = 0;
};

/// The player's build, upgrade and removal operations with their prices, limits and
/// requirements: what the build and upgrade panels call, and what the autoplayer calls.
///
/// Every operation acts on the player's own room only (`Gameplay::player`), checks before it
/// pays, pays both prices together, and changes nothing unless it returns Ok. Checks come in
/// this order: Invalid, MaxLevel, LimitReached, RequirementUnmet, NotEnoughGold, NotEnoughEnergy.
/// A negative price is an authoring error and refused as Invalid (it would hand out stock).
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

    /// The price of building a kind (level 0) or of raising one of its devices to `level`, read
    /// from the kind's template with the level clamped to its records, as a device's GetConfig
    /// reads it; nullopt when the kind has no template or no usable level record.
    static std::optional<Price> TemplatePrice(TowerType type, int level);
    /// The night's template of a kind, or null (never logs: callers probe every kind).
    static const TowerTemplate* FindTemplate(TowerType type);

    /// Prices of the next level of each thing (nullopt at the last level or without records).
    static std::optional<Price> UpgradePrice(Tower& tower);
    static std::optional<Price> UpgradePrice(const Door& door);
    static std::optional<Price> UpgradePrice(const Computer& computer);
    /// goldRemove of the tower's current level (0 without a record).
    static int RemoveRefund(Tower& tower);

private:
    static Player* player();
    /// The player's room when the player works there, else null.
    static Room* PlayerRoom();
    static PurchaseResult Afford(const Price& price);
    static void Pay(const Price& price);
};

}  // namespace game
