#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

/// The four boosters a player can spend in a night.
enum class BoosterType : int {
    FreezeAllBoss = 0,
    DoubleDamage = 1,
    Lightning = 2,
    ProtectDoor = 3,
};

constexpr int kBoosterTypeCount = 4;

/// Member names in enumeration order ("FreezeAllBoss", ...).
constexpr std::array<std::string_view, kBoosterTypeCount> kBoosterTypeNames = {
    "FreezeAllBoss", "DoubleDamage", "Lightning", "ProtectDoor"};

constexpr std::string_view ToString(BoosterType type) {
    const auto index = static_cast<size_t>(type);
    return index < kBoosterTypeNames.size() ? kBoosterTypeNames[index] : std::string_view{"?"};
}

/// The kind of that member name (exact spelling), or nullopt.
constexpr std::optional<BoosterType> ParseBoosterType(std::string_view name) {
    for (size_t i = 0; i < kBoosterTypeNames.size(); ++i)
        if (kBoosterTypeNames[i] == name) return static_cast<BoosterType>(i);
    return std::nullopt;
}

}  // namespace game
