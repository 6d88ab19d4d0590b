#include "game/devices/TowerFridge.h"

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"

namespace game {

// Active-window cycle: ready -> Active() opens a window of _timeActive seconds during which
// `isCoolDown` stays true (the boss keeps counting the fridge) -> cooling for _timeCoolDown
// seconds -> ready.

void TowerFridge::Configure(const TowerTemplate& tpl) {
    Tower::Configure(tpl);
    _timeCoolDown = tpl.timeCoolDown;
    _timeActive = tpl.timeActive;
    _configs = ReadTowerLevels<TowerFridgeConfig>(
        tpl, [](TowerRecord& r, TowerFridgeConfig& c) { r.Int("reduceDamage", c.reduceDamage); });
}

void TowerFridge::Start() {
    Tower::Start();
    SetStats();
    _isCoolDown = true;
    _isActive = true;
}

void TowerFridge::SetStats() {
    const TowerFridgeConfig* c = Clamped(_configs, level);
    _reduce = c ? static_cast<float>(c->reduceDamage) : 0.0f;
}

void TowerFridge::LevelUp() {
    Tower::LevelUp();
    SetStats();
}

void TowerFridge::Active() {
    if (!_isActive) return;
    _isActive = false;
    _tweenCoolDown.Kill();
    engine::Handle<TowerFridge> self(this);
    _tweenCoolDown = engine::Tween::DelayedCall(_timeActive, [self] {
                         if (TowerFridge* fridge = self.Get()) fridge->_isCoolDown = false;
                     }).SetTarget(&gameObject());
}

void TowerFridge::Update() {
    Tower::Update();
    if (_isCoolDown) return;
    _coolDown += engine::Engine::Get().time().deltaTime();
    if (_timeCoolDown <= _coolDown) {
        _coolDown = 0.0f;
        _isCoolDown = true;
        _isActive = true;
    }
}

void TowerFridge::OnDestroy() {
    _tweenCoolDown.Kill();
}

const TowerConfig* TowerFridge::GetConfig(int lvl) {
    return ConfigAt(_configs, lvl);
}

std::string TowerFridge::GetDescription(int lvl) const {
    const TowerFridgeConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("它冻结门以减少BOSS的伤害 ") +
           fmt::format("<color=#{0}>{1}</color>%", ColorText(), c->reduceDamage);
}

bool TowerFridge::Inspect(nlohmann::json& out) const {
    out["isCoolDown"] = _isCoolDown;
    out["isActive"] = _isActive;
    out["coolDown"] = _coolDown;
    return true;
}

}  // namespace game
