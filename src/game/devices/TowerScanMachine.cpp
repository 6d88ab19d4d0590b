#include "game/devices/TowerScanMachine.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the boss at every attack on the room's door from
// outside.

void TowerScanMachine::ReadLevel(TowerRecord& record, TowerScanMachineConfig& config) const {
    record.Float("percentReduceHPBoss", config.percentReduceHPBoss);
}

void TowerScanMachine::SetStats() {
    _percentHPBoss = CurrentValue(&TowerScanMachineConfig::percentReduceHPBoss);
}

std::string TowerScanMachine::GetDescription(int lvl) const {
    const TowerScanMachineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("Boss 失去 <color=#{0}>{1}</color>% 最大 HP 每次当他攻击房门时", ColorText(),
                       UtilsNumber::Plain(c->percentReduceHPBoss));
}

}  // namespace game
