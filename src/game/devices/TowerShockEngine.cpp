#include "game/devices/TowerShockEngine.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// Ready-cooldown cycle: ready (both flags true) -> Active() by a boss's door strike -> cooling
// for _timeCoolDown seconds -> ready. The boss rolls the stun; the engine cools either way.

void TowerShockEngine::Configure(const TowerTemplate& tpl) {
    CooldownTower::Configure(tpl);
    _timeShock = tpl.timeShock;
}

void TowerShockEngine::ReadLevel(TowerRecord& record, TowerShockEngineConfig& config) const {
    record.Float("chanceShock", config.chanceShock);
}

void TowerShockEngine::SetStats() {
    _chanceShock = CurrentValue(&TowerShockEngineConfig::chanceShock);
}

void TowerShockEngine::Active() {
    _cooldown.Use();
}

std::string TowerShockEngine::GetDescription(int lvl) const {
    const TowerShockEngineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("当被怪物攻击时，你有 ") +
           fmt::format("<color=#{0}>{1}</color>% 机会眩晕它 {2}s", ColorText(),
                       UtilsNumber::Plain(c->chanceShock), UtilsNumber::Plain(_timeShock));
}

}  // namespace game
