#include "game/devices/TowerDeathMachine.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/UtilsNumber.h"

namespace game {

// Ready-cooldown cycle as the shock engine's: one strike per ready period, on a boss at or
// below _percentHP % of its maximum hit points (the boss checks the threshold).

void TowerDeathMachine::Configure(const TowerTemplate& tpl) {
    CooldownTower::Configure(tpl);
    _percentHP = tpl.percentHP;
}

void TowerDeathMachine::ReadLevel(TowerRecord& record, TowerDeathMachineConfig& config) const {
    record.Float("percentHPReduce", config.percentHPReduce);
}

void TowerDeathMachine::SetStats() {
    _percentHPReduce = CurrentValue(&TowerDeathMachineConfig::percentHPReduce);
}

void TowerDeathMachine::Active() {
    _cooldown.Use();
}

std::string TowerDeathMachine::GetDescription(int lvl) const {
    const TowerDeathMachineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("如果老板的生命值低于") + UtilsNumber::Plain(_percentHP) +
           "%，将造成相当于 " +
           fmt::format("<color=#{0}>{1}</color>% 他最大HP", ColorText(),
                       UtilsNumber::Plain(c->percentHPReduce));
}

}  // namespace game
