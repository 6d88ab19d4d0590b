#include "game/devices/TowerPowerBooster.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the room's guns before every shot check.

void TowerPowerBooster::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs = ReadTowerLevels<TowerPowerBoosterConfig>(
        tpl, [](TowerRecord& r, TowerPowerBoosterConfig& c) {
            r.Int("increaseAttackSpeed", c.increaseAttackSpeed);
        });
}

void TowerPowerBooster::Start() {
    Tower::Start();
    SetStats();
}

void TowerPowerBooster::SetStats() {
    const TowerPowerBoosterConfig* c = Clamped(_configs, level);
    _increase = c ? static_cast<float>(c->increaseAttackSpeed) : 0.0f;
}

void TowerPowerBooster::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

const TowerConfig* TowerPowerBooster::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerPowerBooster::GetDescription(int lvl) const {
    const TowerPowerBoosterConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("当Boss攻击你时，这个设备会使武器的速度增加") +
           fmt::format("<color=#{0}>{1}</color>%", ColorText(), c->increaseAttackSpeed);
}

bool TowerPowerBooster::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
