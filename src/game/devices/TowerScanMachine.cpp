#include "game/devices/TowerScanMachine.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the boss at every attack on the room's door from
// outside.

void TowerScanMachine::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs =
        ReadTowerLevels<TowerScanMachineConfig>(tpl, [](TowerRecord& r, TowerScanMachineConfig& c) {
            r.Float("percentReduceHPBoss", c.percentReduceHPBoss);
        });
}

void TowerScanMachine::Start() {
    Tower::Start();
    SetStats();
}

void TowerScanMachine::SetStats() {
    const TowerScanMachineConfig* c = Clamped(_configs, level);
    _percentHPBoss = c ? c->percentReduceHPBoss : 0.0f;
}

void TowerScanMachine::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

const TowerConfig* TowerScanMachine::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerScanMachine::GetDescription(int lvl) const {
    const TowerScanMachineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("Boss 失去 <color=#{0}>{1}</color>% 最大 HP 每次当他攻击房门时", ColorText(),
                       UtilsNumber::Plain(c->percentReduceHPBoss));
}

bool TowerScanMachine::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
