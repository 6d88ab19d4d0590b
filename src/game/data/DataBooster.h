#pragma once

#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"

namespace game {

/// Boosters in stock, one count per booster kind (freeze every boss, double damage,
/// lightning, door shield): bought with gems in the booster shop, spent during a night.
/// Stored in "Game.DataBooster"; every accessor reaches the live record.
class DataBooster : public BDataBlock<DataBooster> {
public:
    static constexpr const char* kFullTypeName = "Game.DataBooster";

    static BValue<int>& amountFreezeAllBoss();
    static BValue<int>& amountDoubleDamage();
    static BValue<int>& amountLightning();
    static BValue<int>& amountProtectDoor();

protected:
    void Init() override;

private:
    friend class BDataBlock<DataBooster>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_amountFreezeAllBoss", self._amountFreezeAllBoss, 0, kCountRange);
        visit("_amountDoubleDamage", self._amountDoubleDamage, 0, kCountRange);
        visit("_amountLightning", self._amountLightning, 0, kCountRange);
        visit("_amountProtectDoor", self._amountProtectDoor, 0, kCountRange);
    }

    std::shared_ptr<BValue<int>> _amountFreezeAllBoss;
    std::shared_ptr<BValue<int>> _amountDoubleDamage;
    std::shared_ptr<BValue<int>> _amountLightning;
    std::shared_ptr<BValue<int>> _amountProtectDoor;
};

}  // namespace game
