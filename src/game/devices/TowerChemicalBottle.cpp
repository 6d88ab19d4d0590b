#include "game/devices/TowerChemicalBottle.h"

#include <spdlog/fmt/fmt.h>

#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// No timer of its own: its value is read by the room's guns before every shot check.

void TowerChemicalBottle::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs = ReadTowerLevels<TowerChemicalBottleConfig>(
        tpl, [](TowerRecord& r, TowerChemicalBottleConfig& c) {
            r.Int("increaseAttackSpeed", c.increaseAttackSpeed);
        });
}

void TowerChemicalBottle::Start() {
    Tower::Start();
    SetStats();
}

void TowerChemicalBottle::SetStats() {
    const TowerChemicalBottleConfig* c = Clamped(_configs, level);
    _increase = c ? static_cast<float>(c->increaseAttackSpeed) : 0.0f;
}

void TowerChemicalBottle::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

const TowerConfig* TowerChemicalBottle::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerChemicalBottle::GetDescription(int lvl) const {
    const TowerChemicalBottleConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("提升武器射速 ") +
           fmt::format("<color=#{0}>{1}</color>%", ColorText(), c->increaseAttackSpeed);
}

bool TowerChemicalBottle::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
