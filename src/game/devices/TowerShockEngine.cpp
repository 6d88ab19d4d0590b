#include "game/devices/TowerShockEngine.h"

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// Ready-cooldown cycle: ready (both flags true) -> Active() by a boss's door strike -> cooling
// for _timeCoolDown seconds -> ready. The boss rolls the stun; the engine cools either way.

void TowerShockEngine::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _timeCoolDown = tpl.timeCoolDown;
    _timeShock = tpl.timeShock;
    _configs = ReadTowerLevels<TowerShockEngineConfig>(
        tpl,
        [](TowerRecord& r, TowerShockEngineConfig& c) { r.Float("chanceShock", c.chanceShock); });
}

void TowerShockEngine::Start() {
    Tower::Start();
    SetStats();
    _isCoolDown = true;
    _isActive = true;
}

void TowerShockEngine::SetStats() {
    const TowerShockEngineConfig* c = Clamped(_configs, level);
    _chanceShock = c ? c->chanceShock : 0.0f;
}

void TowerShockEngine::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

void TowerShockEngine::Active() {
    if (!_isActive) return;
    _isActive = false;
    _isCoolDown = false;
}

void TowerShockEngine::Update() {
    Tower::Update();
    if (_isCoolDown) return;
    _coolDown += engine::Engine::Get().time().deltaTime();
    if (_timeCoolDown <= _coolDown) {
        _coolDown = 0.0f;
        _isCoolDown = true;
        _isActive = true;
    }
}

const TowerConfig* TowerShockEngine::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerShockEngine::GetDescription(int lvl) const {
    const TowerShockEngineConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("当被怪物攻击时，你有 ") +
           fmt::format("<color=#{0}>{1}</color>% 机会眩晕它 {2}s", ColorText(),
                       UtilsNumber::Plain(c->chanceShock), UtilsNumber::Plain(_timeShock));
}

bool TowerShockEngine::Inspect(nlohmann::json& out) const {
    out["isCoolDown"] = _isCoolDown;
    out["isActive"] = _isActive;
    out["coolDown"] = _coolDown;
    return true;
}

}  // namespace game
