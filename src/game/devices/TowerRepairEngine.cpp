#include "game/devices/TowerRepairEngine.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the door's regeneration each second.

void TowerRepairEngine::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs = ReadTowerLevels<TowerRepairEngineConfig>(
        tpl, [](TowerRecord& r, TowerRepairEngineConfig& c) {
            r.Float("percentHPDoor", c.percentHPDoor);
        });
}

void TowerRepairEngine::Start() {
    Tower::Start();
    SetStats();
}

void TowerRepairEngine::SetStats() {
    const TowerRepairEngineConfig* c = Clamped(_configs, level);
    _percentHPDoor = c ? c->percentHPDoor : 0.0f;
}

void TowerRepairEngine::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

const TowerConfig* TowerRepairEngine::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerRepairEngine::GetDescription(int lvl) const {
    const TowerRepairEngineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("它恢复 <color=#{0}>{1}</color>% 的你的生命值每秒", ColorText(),
                       UtilsNumber::Plain(c->percentHPDoor));
}

bool TowerRepairEngine::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
