#include "game/devices/TowerFridge.h"

#include <spdlog/fmt/fmt.h>

namespace game {

// Active-window cycle: ready -> Active() opens a window of _timeActive seconds during which
// `isCoolDown` stays true (the boss keeps counting the fridge) -> cooling for _timeCoolDown
// seconds -> ready.

void TowerFridge::Configure(const TowerTemplate& tpl) {
    CooldownTower::Configure(tpl);
    _timeActive = tpl.timeActive;
}

void TowerFridge::ReadLevel(TowerRecord& record, TowerFridgeConfig& config) const {
    record.Int("reduceDamage", config.reduceDamage);
}

void TowerFridge::SetStats() {
    _reduce = static_cast<float>(CurrentValue(&TowerFridgeConfig::reduceDamage));
}

void TowerFridge::Active() {
    _cooldown.OpenWindow(_timeActive, *this);
}

std::string TowerFridge::GetDescription(int lvl) const {
    const TowerFridgeConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("它冻结门以减少BOSS的伤害 ") +
           fmt::format("<color=#{0}>{1}</color>%", ColorText(), c->reduceDamage);
}

}  // namespace game
