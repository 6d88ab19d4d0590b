#include "game/devices/TowerChemicalBottle.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the room's guns before every shot check.

void TowerChemicalBottle::ReadLevel(TowerRecord& record, TowerChemicalBottleConfig& config) const {
    record.Int("increaseAttackSpeed", config.increaseAttackSpeed);
}

void TowerChemicalBottle::SetStats() {
    _increase = static_cast<float>(CurrentValue(&TowerChemicalBottleConfig::increaseAttackSpeed));
}

std::string TowerChemicalBottle::GetDescription(int lvl) const {
    const TowerChemicalBottleConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("提升武器射速 ") +
           fmt::format("<color=#{0}>{1}</color>%", ColorText(), c->increaseAttackSpeed);
}

}  // namespace game
