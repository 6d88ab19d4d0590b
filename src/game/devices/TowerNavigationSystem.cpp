#include "game/devices/TowerNavigationSystem.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the room's guns at every shot.

void TowerNavigationSystem::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs = ReadTowerLevels<TowerNavigationSystemConfig>(
        tpl, [](TowerRecord& r, TowerNavigationSystemConfig& c) {
            r.Float("percentAttackRange", c.percentAttackRange);
        });
}

void TowerNavigationSystem::Start() {
    Tower::Start();
    SetStats();
}

void TowerNavigationSystem::SetStats() {
    const TowerNavigationSystemConfig* c = Clamped(_configs, level);
    _percentAttackRange = c ? c->percentAttackRange : 0.0f;
}

void TowerNavigationSystem::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

const TowerConfig* TowerNavigationSystem::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerNavigationSystem::GetDescription(int lvl) const {
    const TowerNavigationSystemConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("提升武器攻击范围 <color=#{0}>{1}</color>%", ColorText(),
                       UtilsNumber::Plain(c->percentAttackRange));
}

bool TowerNavigationSystem::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
