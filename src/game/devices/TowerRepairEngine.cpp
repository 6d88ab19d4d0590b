#include "game/devices/TowerRepairEngine.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the door's regeneration each second.

void TowerRepairEngine::ReadLevel(TowerRecord& record, TowerRepairEngineConfig& config) const {
    record.Float("percentHPDoor", config.percentHPDoor);
}

void TowerRepairEngine::SetStats() {
    _percentHPDoor = CurrentValue(&TowerRepairEngineConfig::percentHPDoor);
}

std::string TowerRepairEngine::GetDescription(int lvl) const {
    const TowerRepairEngineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("它恢复 <color=#{0}>{1}</color>% 的你的生命值每秒", ColorText(),
                       UtilsNumber::Plain(c->percentHPDoor));
}

}  // namespace game
