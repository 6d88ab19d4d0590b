#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/TowerConfig.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
}

namespace game {

class Room;
struct TowerTemplate;

/// Base of everything a cell can hold: kind, level, room, skin and the upgrade hint with its
/// requirement and price tests. Each kind answers GetConfig and GetDescription from its own list.
class Tower : public engine::Component {
public:
    TowerType type = TowerType::Gun;
    int amountLimit = 1;
    int level = 0;
    int levelMax = 0;  // number of configs, recorded whenever the kind answers GetConfig
    engine::Handle<Room> room;

    virtual void LevelUp();
    virtual std::string GetDescription(int level) const;
    /// The shared part of the level's record, clamped to the list; sets `levelMax`.
    virtual const TowerConfig* GetConfig(int level);
    /// Reads the kind's per-level records and template values.
    virtual void Configure(const TowerTemplate& tpl);

    virtual bool IsDoneRequire();
    bool IsEnoughResource();
    void InitSkin();
    const std::string& skin() const { return skin_; }
    bool hintShown() const { return hintShown_; }
    float scaleIn() const;

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    bool ownerIsPlayer() const;

private:
    std::string skin_;
    bool hintShown_ = false;
    engine::Handle<engine::GameObject> hint_;
    engine::TweenHandle scaleTween_;
};

}  // namespace game
