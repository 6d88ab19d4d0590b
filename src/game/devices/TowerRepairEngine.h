#pragma once

#include <string>
#include <vector>

#include "game/level/Tower.h"

namespace game {

struct TowerRepairEngineConfig : TowerConfig {
    float percentHPDoor = 0;
};

/// Adds a percentage of the door's maximum hit points to its regeneration each second.
class TowerRepairEngine : public Tower {
public:
    std::vector<TowerRepairEngineConfig> _configs;
    float percentHPDoor() const { return _percentHPDoor; }

    void SetStats();
    void LevelUp() override;
    std::string GetDescription(int level) const override;
    const TowerConfig* GetConfig(int level) override;
    void Configure(const TowerTemplate& tpl) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    float _percentHPDoor = 0;
};

}  // namespace game
