/*
 * Decides and carries out the player's purchases: building, upgrading and removing devices, and
 * upgrading the door and computer. Each Can... check tests ownership, limits and requirements
 * before it compares the price with the player's gold and energy. The matching action runs that
 * check again, reads the price, changes the object and pays last, so a refusal costs nothing and
 * panels may call the checks freely. Without a living player the checks answer Invalid.
 */
#include "game/level/PlayerActions.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "game/devices/TowerManager.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelContent.h"
#include "game/level/Player.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/TowerGun.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"

namespace game {

const char* ToString(PurchaseResult result) {
    switch (result) {
        case PurchaseResult::Ok:
            return "Ok";
        case PurchaseResult::NotEnoughGold:
            return "NotEnoughGold";
        case PurchaseResult::NotEnoughEnergy:
            return "NotEnoughEnergy";
        case PurchaseResult::LimitReached:
            return "LimitReached";
        case PurchaseResult::RequirementUnmet:
            return "RequirementUnmet";
        case PurchaseResult::MaxLevel:
            return "MaxLevel";
        case PurchaseResult::Invalid:
            return "Invalid";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

namespace {

bool OwnedByPlayer(const Room* room) {
    return room && room->ownerIsPlayer();
}

}  // namespace

// --- lookups -------------------------------------------------------------------------------

Player* PlayerActions::player() {
    // A dead player counts as none, which stops spending, refunds and room lookups at this one
    // place.
    Gameplay* gameplay = Gameplay::Current();
    Player* p = gameplay ? gameplay->player.Get() : nullptr;
    return p && p->state != CharacterState::Dead ? p : nullptr;
}

Room* PlayerActions::PlayerRoom() {
    Player* p = player();
    // Having a room is not enough: one that does not name the player as its owner gives null.
    Room* room = p ? p->room.Get() : nullptr;
    return OwnedByPlayer(room) ? room : nullptr;
}

const TowerTemplate* PlayerActions::FindTemplate(TowerType type) {
    // The tower manager's templates come first, and the level content is the fallback when there
    // is no manager or it lacks this type.
    if (TowerManager::hasInstance())
        for (const TowerTemplate& tpl : TowerManager::instance()->templates())
            if (tpl.type == type) return &tpl;
    if (const Gameplay* gameplay = Gameplay::Current(); gameplay && gameplay->hasContent())
        return gameplay->content().FindTower(type);
    return nullptr;
}

std::optional<Price> PlayerActions::TemplatePrice(TowerType type, int level) {
    const TowerTemplate* tpl = FindTemplate(type);
    if (!tpl) return std::nullopt;
    // Read as the device reads its records, so a skipped malformed record shifts both alike.
    const std::vector<TowerConfig> configs = ReadTowerLevels<TowerConfig>(*tpl);
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (configs.empty()) return std::nullopt;
    // A level outside the records is pulled to the nearest one: with three records, level 7 reads
    // index 2 and level -1 reads index 0.
    const TowerConfig& c =
        configs[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(configs.size()) - 1))];
    return Price{c.goldPrice, c.energyPrice};
}

std::optional<Price> PlayerActions::UpgradePrice(Tower& tower) {
    if (!tower.GetConfig(tower.level)) return std::nullopt;  // refreshes levelMax
    // Here `levelMax` is a count, unlike for doors and computers: with five records, level 4 is
    // the top because 4 + 1 reaches 5. The GetConfig call above has to run first, or the count may
    // be stale.
    if (tower.level + 1 >= tower.levelMax) return std::nullopt;
    const TowerConfig* next = tower.GetConfig(tower.level + 1);
    if (!next) return std::nullopt;
    return Price{next->goldPrice, next->energyPrice};
}

std::optional<Price> PlayerActions::UpgradePrice(const Door& door) {
    const int next = door.level + 1;
    // A door at a negative level has no upgrade: level -1 would give 0, which is the starting
    // record and not an upgrade.
    if (next < 1 || next >= static_cast<int>(door.configs.size())) return std::nullopt;
    const DoorConfig& c = door.configs[static_cast<size_t>(next)];
    return Price{c.goldPrice, c.energyPrice};
}

std::optional<Price> PlayerActions::UpgradePrice(const Computer& computer) {
    const ComputerConfig* c = computer.Config(computer.level + 1);
    // The level is tested as well, because level -1 would otherwise find record 0 and offer it as
    // an upgrade.
    if (!c || computer.level < 0) return std::nullopt;
    return Price{c->goldPrice, c->energyPrice};
}

int PlayerActions::RemoveRefund(Tower& tower) {
    // The refund is the amount set in the current level's record, not a sum of what was paid;
    // without a record it is 0.
    const TowerConfig* c = tower.GetConfig(tower.level);
    return c ? c->goldRemove : 0;
}

// --- paying --------------------------------------------------------------------------------

PurchaseResult PlayerActions::Afford(const Price& price) {
    // A negative price would add to the player's purse when Pay subtracts it.
    if (price.gold < 0 || price.energy < 0) {
        spdlog::error("PlayerActions: negative price ({} gold, {} energy) refused", price.gold,
                      price.energy);
        return PurchaseResult::Invalid;
    }
    const Player* p = player();
    if (!p) return PurchaseResult::Invalid;
    // Gold is tested before energy, so a player short of both hears about gold. Having exactly the
    // price is enough.
    if (p->gold < price.gold) return PurchaseResult::NotEnoughGold;
    if (p->energy < price.energy) return PurchaseResult::NotEnoughEnergy;
    return PurchaseResult::Ok;
}

void PlayerActions::Pay(const Price& price) {
    // Does not check the balance itself; the actions reach it only after their check returned Ok.
    if (Player* p = player()) {
        p->gold -= price.gold;
        p->energy -= price.energy;
    }
}

// --- devices -------------------------------------------------------------------------------

int PlayerActions::BuildLimit(TowerType type) {
    // An unknown type has a limit of 0. For guns the skill's value is added to the template's
    // limit: 4 with a skill value of 2 allows 6.
    const TowerTemplate* tpl = FindTemplate(type);
    if (!tpl) return 0;
    int limit = tpl->amountLimit;
    if (type == TowerType::Gun)
        if (const Gameplay* gameplay = Gameplay::Current();
            gameplay && gameplay->IsSkillTree(SkillTreeType::WeaponMaximumNumber))
            limit += gameplay->SkillValue(SkillTreeType::WeaponMaximumNumber);
    return limit;
}

PurchaseResult PlayerActions::CanBuild(const Cell& cell, TowerType type) {
    const Room* room = cell.room.Get();
    if (!player() || !OwnedByPlayer(room) || cell.towerCurrent) return PurchaseResult::Invalid;
    const std::optional<Price> price = TemplatePrice(type, 0);
    if (!price) return PurchaseResult::Invalid;
    // Tested before the money, so a full room reports its limit even to a player who could not
    // pay. With a limit of 2, the second device is allowed and the third refused.
    if (room->AmountTower(type) >= BuildLimit(type)) return PurchaseResult::LimitReached;
    // A gun's energy-generator requirement gates its upgrades, never the first build.
    return Afford(*price);
}

PurchaseResult PlayerActions::Build(Cell& cell, TowerType type) {
    const PurchaseResult result = CanBuild(cell, type);
    if (result != PurchaseResult::Ok) return result;
    // Dereferencing is sound because CanBuild returns Ok only after finding this same price.
    const Price price = *TemplatePrice(type, 0);
    // Paying waits for the cell to report success, so a build that fails takes no gold or energy.
    if (!cell.BuildTower(type)) return PurchaseResult::Invalid;
    Pay(price);
    return PurchaseResult::Ok;
}

PurchaseResult PlayerActions::CanUpgrade(Tower& tower) {
    const Room* room = tower.room.Get();
    if (!player() || !OwnedByPlayer(room)) return PurchaseResult::Invalid;
    if (!tower.GetConfig(tower.level))
        return PurchaseResult::Invalid;  // no records (refreshes levelMax)
    if (tower.level + 1 >= tower.levelMax) return PurchaseResult::MaxLevel;
    // Only guns carry this requirement, and it is read from the record being bought, not the
    // current one. If that record asks for 2, the room's TowerLevelMax for energy generators must
    // be at least 2.
    if (const auto* gun = dynamic_cast<const TowerGun*>(&tower)) {
        const auto next = static_cast<size_t>(tower.level + 1);
        if (next < gun->configs.size()) {
            const TowerGunConfig& c = gun->configs[next];
            if (c.require && room->TowerLevelMax(TowerType::EnergyGenerator) < c.levelRequire)
                return PurchaseResult::RequirementUnmet;
        }
    }
    const std::optional<Price> price = UpgradePrice(tower);
    return price ? Afford(*price) : PurchaseResult::Invalid;
}

PurchaseResult PlayerActions::Upgrade(Tower& tower) {
    const PurchaseResult result = CanUpgrade(tower);
    if (result != PurchaseResult::Ok) return result;
    // Read before LevelUp because UpgradePrice looks one level ahead: from level 1 it reads record
    // 2, but after the raise it would charge for record 3.
    const Price price = *UpgradePrice(tower);
    tower.LevelUp();
    Pay(price);
    return PurchaseResult::Ok;
}

PurchaseResult PlayerActions::Remove(Cell& cell) {
    Player* p = player();
    Tower* tower = cell.towerCurrent.Get();
    if (!p || !OwnedByPlayer(cell.room.Get()) || !tower) return PurchaseResult::Invalid;
    // Worked out while the device still stands, since RemoveTower takes away the object whose
    // record is needed.
    int refund = RemoveRefund(*tower);
    if (refund < 0) {
        spdlog::error("PlayerActions: negative refund {} of {} counted as 0", refund,
                      ToString(tower->type));
        refund = 0;
    }
    cell.RemoveTower();
    p->gold += refund;
    return PurchaseResult::Ok;
}

// --- door and computer ---------------------------------------------------------------------

PurchaseResult PlayerActions::CanUpgradeDoor(const Door& door) {
    if (!player() || !OwnedByPlayer(door.room.Get())) return PurchaseResult::Invalid;
    const std::optional<Price> price = UpgradePrice(door);
    // A missing price is reported as the top level, because UpgradePrice gives none once the
    // configs run out.
    if (!price) return PurchaseResult::MaxLevel;
    return Afford(*price);
}

PurchaseResult PlayerActions::UpgradeDoor(Door& door) {
    const PurchaseResult result = CanUpgradeDoor(door);
    if (result != PurchaseResult::Ok) return result;
    // Taken at the old level, as for devices, so the player pays for the level being reached.
    const Price price = *UpgradePrice(door);
    door.LevelUp();
    Pay(price);
    return PurchaseResult::Ok;
}

PurchaseResult PlayerActions::CanUpgradeComputer(const Computer& computer) {
    const Player* p = player();
    // Ownership goes by the character the computer holds, not by its room, so a computer claimed
    // by a bot is refused.
    if (!p || computer.character.Get() != p) return PurchaseResult::Invalid;
    const std::optional<Price> price = UpgradePrice(computer);
    if (!price) return PurchaseResult::MaxLevel;
    // The requirement reads the door of the owner's room; without one no upgrade is open.
    const Room* ownerRoom = p->room.Get();
    const Door* door = ownerRoom ? ownerRoom->door.Get() : nullptr;
    if (!door) return PurchaseResult::RequirementUnmet;
    // The record exists, since UpgradePrice above returned a price from the same index.
    const ComputerConfig& next = *computer.Config(computer.level + 1);
    // Door levels count from 0 and `levelRequire` from 1: a requirement of 3 is met by a door at
    // level 2 and refused at level 1.
    if (next.require && door->level + 1 < next.levelRequire)
        return PurchaseResult::RequirementUnmet;
    return Afford(*price);
}

PurchaseResult PlayerActions::UpgradeComputer(Computer& computer) {
    const PurchaseResult result = CanUpgradeComputer(computer);
    if (result != PurchaseResult::Ok) return result;
    // The price has to be fixed before the level changes, or the following level's price would be
    // charged.
    const Price price = *UpgradePrice(computer);
    computer.LevelUp();
    Pay(price);
    return PurchaseResult::Ok;
}

}  // namespace game
