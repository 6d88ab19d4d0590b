#include "game/devices/TowerNavigationSystem.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the room's guns at every shot.

void TowerNavigationSystem::ReadLevel(TowerRecord& record,
                                      TowerNavigationSystemConfig& config) const {
    record.Float("percentAttackRange", config.percentAttackRange);
}

void TowerNavigationSystem::SetStats() {
    _percentAttackRange = CurrentValue(&TowerNavigationSystemConfig::percentAttackRange);
}

std::string TowerNavigationSystem::GetDescription(int lvl) const {
    const TowerNavigationSystemConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("提升武器攻击范围 <color=#{0}>{1}</color>%", ColorText(),
                       UtilsNumber::Plain(c->percentAttackRange));
}

}  // namespace game
