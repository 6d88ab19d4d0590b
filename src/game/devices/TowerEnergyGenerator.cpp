#include "game/devices/TowerEnergyGenerator.h"

#include <spdlog/fmt/fmt.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"

namespace game {

namespace {

constexpr float kPayInterval = 1.0f;  // seconds between payouts
constexpr const char* kPayAnim = "Idle";

}  // namespace

void TowerEnergyGenerator::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _configs = ReadTowerLevels<TowerEnergyMachineConfig>(
        tpl, [](TowerRecord& r, TowerEnergyMachineConfig& c) { r.Int("energy", c.energy); });
}

void TowerEnergyGenerator::Start() {
    Tower::Start();
    SetStats();
}

void TowerEnergyGenerator::SetStats() {
    const TowerEnergyMachineConfig* c = Clamped(_configs, level);
    _energy = c ? c->energy : 0;
}

void TowerEnergyGenerator::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

void TowerEnergyGenerator::Update() {
    Tower::Update();
    _countTime += engine::Engine::Get().time().deltaTime();
    if (_countTime < kPayInterval) return;
    _countTime = 0.0f;
    if (!room) return;
    if (Character* o = owner()) {
        o->energy += _energy;
        if (Gameplay* gameplay = Gameplay::Current())
            gameplay->fx().EnergyPopup(transform().position().xy(), _energy);
    }
    if (engine::SkeletonAnimation* s = skeleton()) s->SetAnimation(0, kPayAnim, false);
}

const TowerConfig* TowerEnergyGenerator::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerEnergyGenerator::GetDescription(int lvl) const {
    const TowerEnergyMachineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("获得能量:") + "\n" +
           fmt::format("<color=#{0}>{1}</color> 能量/s", ColorText(), c->energy);
}

bool TowerEnergyGenerator::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes kind and level

}  // namespace game
