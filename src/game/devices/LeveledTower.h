#pragma once

#include <vector>

#include "game/level/Tower.h"
#include "game/level/TowerRecord.h"
#include "game/level/TowerTemplate.h"

namespace game {

/// A device whose levels are an ordered list of `Config` records (index = level, 0-based; list
/// length = number of levels), read from its template's per-level records.
///
/// Owns the list and the plumbing every kind shares: GetConfig (clamped to the list, records
/// levelMax), Configure (the shared template values, then the records), and SetStats after the
/// base start and after every level-up. A kind supplies SetStats, the reading of its record's own
/// field (ReadLevel) and its description; kinds with template values of their own override
/// Configure and call this one first.
template <typename Config>
class LeveledTower : public Tower {
public:
    std::vector<Config> _configs;

    /// Copies the current level's value into the kind's field.
    virtual void SetStats() = 0;

    void LevelUp() override {
        Tower::LevelUp();
        SetStats();
    }
    const TowerConfig* GetConfig(int lvl) override { return ConfigAt(_configs, lvl); }
    void Configure(const TowerTemplate& tpl) override {
        Tower::Configure(tpl);
        _configs = ReadTowerLevels<Config>(
            tpl, [this](TowerRecord& record, Config& config) { ReadLevel(record, config); });
    }

protected:
    void Start() override {
        Tower::Start();
        SetStats();
    }

    /// Reads the kind's own field of one level record (kinds that add none keep this).
    virtual void ReadLevel(TowerRecord& /*record*/, Config& /*config*/) const {}

    /// `field` of the current level's record (clamped to the list); the field type's zero when
    /// the device has no levels.
    template <typename T>
    T CurrentValue(T Config::*field) const {
        const Config* config = Clamped(_configs, level);
        return config ? config->*field : T{};
    }
};

}  // namespace game
