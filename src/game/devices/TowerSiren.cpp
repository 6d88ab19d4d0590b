#include "game/devices/TowerSiren.h"

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"
#include "game/level/UtilsNumber.h"

namespace game {

// Active-window cycle: ready -> Active(t) by the door (at or below 30 % after a hit) opens a
// window of t seconds, the door's shield time -> cooling for _timeCoolDown seconds -> ready.

void TowerSiren::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _timeCoolDown = tpl.timeCoolDown;
    _configs = ReadTowerLevels<TowerSirenConfig>(
        tpl, [](TowerRecord& r, TowerSirenConfig& c) { r.Float("timeImmune", c.timeImmune); });
}

void TowerSiren::Start() {
    Tower::Start();
    SetStats();
    _isCoolDown = true;
    _isActive = true;
}

void TowerSiren::SetStats() {
    const TowerSirenConfig* c = Clamped(_configs, level);
    _timeImmune = c ? c->timeImmune : 0.0f;
}

void TowerSiren::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

void TowerSiren::Active(float timeImmune) {
    if (!_isActive) return;
    _isActive = false;
    _tweenCoolDown.Kill();
    engine::Handle<TowerSiren> self(this);
    _tweenCoolDown = engine::Tween::DelayedCall(timeImmune, [self] {
                         if (TowerSiren* siren = self.Get()) siren->_isCoolDown = false;
                     }).SetTarget(&gameObject());
}

void TowerSiren::Update() {
    Tower::Update();
    if (_isCoolDown) return;
    _coolDown += engine::Engine::Get().time().deltaTime();
    if (_timeCoolDown <= _coolDown) {
        _coolDown = 0.0f;
        _isCoolDown = true;
        _isActive = true;
    }
}

void TowerSiren::OnDestroy() {
    _tweenCoolDown.Kill();
}

const TowerConfig* TowerSiren::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerSiren::GetDescription(int lvl) const {
    const TowerSirenConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("当门的生命值低于30%时，它对伤害免疫 ") +
           fmt::format("<color=#{0}>{1}</color>s", ColorText(), UtilsNumber::Plain(c->timeImmune));
}

bool TowerSiren::Inspect(nlohmann::json& out) const {
    out["isCoolDown"] = _isCoolDown;
    out["isActive"] = _isActive;
    out["coolDown"] = _coolDown;
    return true;
}

}  // namespace game
