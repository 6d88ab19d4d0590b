#pragma once

#include "game/devices/DeviceCooldown.h"
#include "game/devices/LeveledTower.h"

namespace game {

/// A leveled device on the ready / cooling cycle of DeviceCooldown (shock engine, death machine,
/// fridge, siren): the cooldown seconds come from the template, the device is ready again at its
/// start, cools every frame after the base step, and writes its flags to state dumps.
/// `isCoolDown` true: ready or inside its active window; false: cooling down. `isActive` true:
/// ready to be triggered.
template <typename Config>
class CooldownTower : public LeveledTower<Config> {
public:
    float _timeCoolDown = 0.0f;  // cooldown seconds (template)

    bool isCoolDown() const { return _cooldown.isCoolDown(); }
    bool isActive() const { return _cooldown.isActive(); }

    void Configure(const TowerTemplate& tpl) override {
        LeveledTower<Config>::Configure(tpl);
        _timeCoolDown = tpl.timeCoolDown;
    }
    bool Inspect(nlohmann::json& out) const override {
        _cooldown.Inspect(out);
        return true;
    }

protected:
    void Start() override {
        LeveledTower<Config>::Start();
        _cooldown.Ready();
    }
    void Update() override {
        LeveledTower<Config>::Update();
        _cooldown.Tick(_timeCoolDown);
    }
    void OnDestroy() override {
        LeveledTower<Config>::OnDestroy();
        _cooldown.Stop();
    }

    DeviceCooldown _cooldown;
};

}  // namespace game
