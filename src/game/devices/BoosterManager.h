#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/singletons/MonoSingleton.h"
#include "game/data/BValue.h"
#include "game/devices/BoosterConfig.h"

namespace engine {
class Resources;
}

namespace game {

class Gameplay;

/// What became of one use of a booster.
enum class BoosterUse {
    Used,         // the effect started and one unit was taken from the stock
    NotInPlay,    // ignored: the night is not in play
    NoStock,      // refused with a notice: none in stock
    NoBossOnWay,  // ignored (lightning): no boss is on its way to a target; nothing spent
    NoDoor,       // ignored (door shield): the player has no room with a door; nothing spent
};

/// The boosters: the authored list the bar and the shop show, the stock kept in DataBooster,
/// using one in a night and buying one with gems. One instance kept across scene changes.
///
/// The list is read from the authored resource "data/boosters" (version 1):
///   {"version": 1, "boosters": [{"type": "FreezeAllBoss", "icon": "icons/booster_freeze",
///     "name": "Freeze", "description": "...", "price": 30, "timeActive": 5, "coolDown": 30},
///     ...]}
/// `type` is required; numbers are whole and 0 or more. A bad entry is skipped and logged with
/// the resource and field; a type already listed is kept but never found (the first wins).
class BoosterManager : public framework::MonoSingleton<BoosterManager> {
public:
    static constexpr const char* kResource = "data/boosters";
    static constexpr int kFormatVersion = 1;
    /// Cooldown of a booster the list does not hold, seconds.
    static constexpr int kDefaultCooldown = 20;
    /// Share of a boss's maximum hit points one lightning strike takes, percent.
    static constexpr float kLightningPercent = 2.0f;
    /// The skin whose wearer's boosters last twice as long.
    static constexpr const char* kDoubleTimeSkin = "Omari";
    static constexpr const char* kNotEnoughGems = "宝石不足";
    static constexpr const char* kNoStockNotice = "None left: buy more in the booster shop";

    /// In the order the bar and the shop show them.
    std::vector<BoosterConfig> boosters;

    /// Replaces the list with the resource under `resources`; false (logged, the list
    /// unchanged) when it is missing or unusable.
    bool Load(const engine::Resources& resources);
    /// The entries of a parsed list; nullopt (logged) when it is not a usable list.
    static std::optional<std::vector<BoosterConfig>> FromJson(const nlohmann::json& doc,
                                                              std::string_view source);

    /// The stored stock of that kind; null for a value outside the enumeration.
    static BValue<int>* Stock(BoosterType type);
    /// The stored stock of that kind; 0 for a value outside the enumeration.
    static int GetAmountBooster(BoosterType type);
    /// `coolDown` of the first entry of that kind; kDefaultCooldown when there is none.
    int GetCooldownBooster(BoosterType type) const;
    /// `timeActive` of the first entry of that kind; 0 when there is none.
    int GetTimeActiveBooster(BoosterType type) const;
    /// The first entry of that kind, or null.
    const BoosterConfig* Find(BoosterType type) const;

    /// How long a use lasts for the night's player: timeActive, twice that in the "Omari" skin.
    float ActiveTime(BoosterType type, const Gameplay& gameplay) const;
    /// One press of the booster's button in a night: checks the night, the stock and the
    /// booster's own condition, then starts the effect and takes one unit (see BoosterUse).
    BoosterUse Use(BoosterType type);
    /// Buys one unit for `config.price` gems; without enough gems pushes "宝石不足" and changes
    /// nothing. Returns whether it bought.
    static bool Buy(const BoosterConfig& config);
};

}  // namespace game
