#include "game/devices/TowerDeathMachine.h"

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// Ready-cooldown cycle as the shock engine's: one strike per ready period, on a boss at or
// below _percentHP % of its maximum hit points (the boss checks the threshold).

void TowerDeathMachine::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _timeCoolDown = tpl.timeCoolDown;
    _percentHP = tpl.percentHP;
    _configs = ReadTowerLevels<TowerDeathMachineConfig>(
        tpl, [](TowerRecord& r, TowerDeathMachineConfig& c) {
            r.Float("percentHPReduce", c.percentHPReduce);
        });
}

void TowerDeathMachine::Start() {
    Tower::Start();
    SetStats();
    _isCoolDown = true;
    _isActive = true;
}

void TowerDeathMachine::SetStats() {
    const TowerDeathMachineConfig* c = Clamped(_configs, level);
    _percentHPReduce = c ? c->percentHPReduce : 0.0f;
}

void TowerDeathMachine::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

void TowerDeathMachine::Active() {
    if (!_isActive) return;
    _isActive = false;
    _isCoolDown = false;
}

void TowerDeathMachine::Update() {
    Tower::Update();
    if (_isCoolDown) return;
    _coolDown += engine::Engine::Get().time().deltaTime();
    if (_timeCoolDown <= _coolDown) {
        _coolDown = 0.0f;
        _isCoolDown = true;
        _isActive = true;
    }
}

const TowerConfig* TowerDeathMachine::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerDeathMachine::GetDescription(int lvl) const {
    const TowerDeathMachineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("如果老板的生命值低于") + UtilsNumber::Plain(_percentHP) +
           "%，将造成相当于 " +
           fmt::format("<color=#{0}>{1}</color>% 他最大HP", ColorText(),
                       UtilsNumber::Plain(c->percentHPReduce));
}

bool TowerDeathMachine::Inspect(nlohmann::json& out) const {
    out["isCoolDown"] = _isCoolDown;
    out["isActive"] = _isActive;
    out["coolDown"] = _coolDown;
    return true;
}

}  // namespace game
