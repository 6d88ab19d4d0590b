#include "game/devices/TowerPowerBooster.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the room's guns before every shot check.

void TowerPowerBooster::ReadLevel(TowerRecord& record, TowerPowerBoosterConfig& config) const {
    record.Int("increaseAttackSpeed", config.increaseAttackSpeed);
}

void TowerPowerBooster::SetStats() {
    _increase = static_cast<float>(CurrentValue(&TowerPowerBoosterConfig::increaseAttackSpeed));
}

std::string TowerPowerBooster::GetDescription(int lvl) const {
    const TowerPowerBoosterConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("当Boss攻击你时，这个设备会使武器的速度增加") +
           fmt::format("<color=#{0}>{1}</color>%", ColorText(), c->increaseAttackSpeed);
}

}  // namespace game
