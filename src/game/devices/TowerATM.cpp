#include "game/devices/TowerATM.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"

namespace game {

namespace {

constexpr float kPayInterval = 1.0f;  // seconds between payouts

}  // namespace

void TowerATM::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs = ReadTowerLevels<TowerATMConfig>(
        tpl, [](TowerRecord& r, TowerATMConfig& c) { r.Int("goldCollect", c.goldCollect); });
}

void TowerATM::Start() {
    Tower::Start();
    SetStats();
}

void TowerATM::SetStats() {
    const TowerATMConfig* c = Clamped(_configs, level);
    _goldCollect = c ? c->goldCollect : 0;
}

void TowerATM::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

void TowerATM::Update() {
    Tower::Update();
    if (!room) return;
    _countTime += engine::Engine::Get().time().deltaTime();
    if (_countTime < kPayInterval) return;
    _countTime = 0.0f;
    Character* o = owner();
    if (!o) return;  // nobody works in the room: nobody to pay
    int amount = _goldCollect;
    if (type == TowerType::Atm4) amount += static_cast<int>(PlayerSkillBonus(SkillTreeType::ATM4));
    o->gold += amount;
    if (Gameplay* gameplay = Gameplay::Current())
        gameplay->fx().GoldPopup(transform().position().xy(), amount);
}

const TowerConfig* TowerATM::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerATM::GetDescription(int lvl) const {
    const TowerATMConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return fmt::format("获得金币: <color=#{0}>{1}</color>金币/s", ColorText(), c->goldCollect);
}

bool TowerATM::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
