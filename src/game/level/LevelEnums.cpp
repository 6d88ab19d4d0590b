/*
 * Gives boss states and tower types their text form and turns tower names back into types. For
 * towers both directions share one table, so they cannot disagree.
 */
#include "game/level/BossState.h"
#include "game/level/TowerType.h"

namespace game {

const char* ToString(BossState state) {
    switch (state) {
        case BossState::Idle: return "Idle";
        case BossState::MoveToTarget: return "MoveToTarget";
        case BossState::Dead: return "Dead";
        case BossState::MoveToRecoverHP: return "MoveToRecoverHP";
        case BossState::RecoverHP: return "RecoverHP";
        case BossState::Freeze: return "Freeze";
        case BossState::Stun: return "Stun";
        case BossState::Attack: return "Attack";
    }
    // Reached only by a value that matches none of the cases.
    return "?";
}

const std::array<std::string_view, kTowerTypeCount>& TowerTypeNames() {
    // A name's index is its type's number, so the order must follow TowerType: "Gun" is 0 and
    // "Trap" is 13.
    static constexpr std::array<std::string_view, kTowerTypeCount> names = {
        "Gun",          "EnergyGenerator", "RepairEngine", "Atm1",       "Atm2",
        "Atm3",         "Atm4",            "ShockEngine",  "Siren",      "CoinEngine",
        "Fridge",       "ScanMachine",     "DeathMachine", "Trap",       "NavigationSystem",
        "ChemicalBottle", "PowerBooster"};
    return names;
}

std::string_view ToString(TowerType type) {
    const int i = static_cast<int>(type);
    // The range test guards the index; other values give "?".
    return i >= 0 && i < kTowerTypeCount ? TowerTypeNames()[static_cast<size_t>(i)] : "?";
}

// The match is exact, so "gun" finds nothing.
std::optional<TowerType> ParseTowerType(std::string_view name) {
    const auto& names = TowerTypeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<TowerType>(i);
    return std::nullopt;
}

}  // namespace game
