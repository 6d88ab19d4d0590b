/*
 * Defines the kinds of skill and converts them to and from text through one shared name table, so
 * printing and parsing cannot drift apart.
 */
#pragma once

#include <optional>
#include <string_view>

namespace game {

/// The kinds of skill a night's skill slots can hold.
enum class SkillTreeType : int {
    None = 0,
    DoorHP = 1,
    WeaponDamage = 2,
    WeaponAttackSpeed = 3,
    WeaponMaximumNumber = 4,
    ShockEngine = 5,
    Trap = 6,
    Fridge = 7,
    NavigationSystem = 8,
    ATM4 = 9,
    CoinEngine = 10,
    ChemicalBottle = 11,
    Siren = 12,
    ScanMachine = 13,
};

constexpr int kSkillTreeTypeCount = 14;

inline std::string_view ToString(SkillTreeType type) {
    // Indexed by the enum value, so the order must follow the enumerators: CoinEngine = 10 picks
    // the eleventh name.
    constexpr std::string_view names[kSkillTreeTypeCount] = {
        "None",           "DoorHP",     "WeaponDamage", "WeaponAttackSpeed", "WeaponMaximumNumber",
        "ShockEngine",    "Trap",       "Fridge",       "NavigationSystem",  "ATM4",
        "CoinEngine",     "ChemicalBottle", "Siren",    "ScanMachine"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kSkillTreeTypeCount ? names[i] : std::string_view{"?"};
}

// The match is exact and case-sensitive. "None" parses to a real value, while an unknown name, "?"
// included, gives nullopt.
inline std::optional<SkillTreeType> ParseSkillTreeType(std::string_view name) {
    for (int i = 0; i < kSkillTreeTypeCount; ++i)
        if (ToString(static_cast<SkillTreeType>(i)) == name) return static_cast<SkillTreeType>(i);
    return std::nullopt;
}

}  // namespace game
