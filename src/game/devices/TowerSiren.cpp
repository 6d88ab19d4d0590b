#include "game/devices/TowerSiren.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// Active-window cycle: ready -> Active(t) by the door (at or below 30 % after a hit) opens a
// window of t seconds, the door's shield time -> cooling for _timeCoolDown seconds -> ready.

void TowerSiren::ReadLevel(TowerRecord& record, TowerSirenConfig& config) const {
    record.Float("timeImmune", config.timeImmune);
}

void TowerSiren::SetStats() {
    _timeImmune = CurrentValue(&TowerSirenConfig::timeImmune);
}

void TowerSiren::Active(float timeImmune) {
    _cooldown.OpenWindow(timeImmune, *this);
}

std::string TowerSiren::GetDescription(int lvl) const {
    const TowerSirenConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("当门的生命值低于30%时，它对伤害免疫 ") +
           fmt::format("<color=#{0}>{1}</color>s", ColorText(), UtilsNumber::Plain(c->timeImmune));
}

}  // namespace game
