#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

/// Every kind of device a cell can hold.
enum class TowerType : int {
    Gun = 0,
    EnergyGenerator = 1,
    RepairEngine = 2,
    Atm1 = 3,
    Atm2 = 4,
    Atm3 = 5,
    Atm4 = 6,
    ShockEngine = 7,
    Siren = 8,
    CoinEngine = 9,
    Fridge = 10,
    ScanMachine = 11,
    DeathMachine = 12,
    Trap = 13,
    NavigationSystem = 14,
    ChemicalBottle = 15,
    PowerBooster = 16,
};

constexpr int kTowerTypeCount = 17;

/// Member names in enumeration order ("Gun", "EnergyGenerator", ...).
const std::array<std::string_view, kTowerTypeCount>& TowerTypeNames();
std::string_view ToString(TowerType type);
std::optional<TowerType> ParseTowerType(std::string_view name);

}  // namespace game
