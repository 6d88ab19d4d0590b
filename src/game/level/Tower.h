#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/SkillTreeType.h"
#include "game/level/KeptGameplay.h"
#include "game/level/TowerConfig.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Character;
class Room;
struct TowerTemplate;

/// Base of everything a cell can hold: kind, level, room, skin and the upgrade hint with its
/// requirement and price tests. Each kind answers GetConfig and GetDescription from its own list.
///
/// Object layout (made by TowerManager::Create): the device object, a child of its cell, carries
/// the kind's component and an engine::SkeletonAnimation whose skin follows the level; the
/// player's devices also hold an upgrade hint object from the shared pool as a child.
class Tower : public engine::Component {
public:
    /// Pool address of the upgrade hint shown over the player's devices.
    static constexpr int kHintPoolGroup = 2;
    static constexpr int kHintPoolId = 1;
    static constexpr float kHintScale = 1.25f;
    /// The skin-change pop-in: scale 0 to 1 over this many seconds (back ease).
    static constexpr float kScaleInTime = 0.25f;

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
    /// The device's current scale (1 once the pop-in has ended).
    float scaleIn() const;
    /// The pooled hint object over a player's device, or null.
    engine::GameObject* hint() const { return hint_.Get(); }
    engine::SkeletonAnimation* skeleton() const;
    /// The character working at the room's computer, or null.
    Character* owner() const;

    /// `FactoryConfig::colorTextEquipment` of the night's content (the default without one).
    static std::string ColorText();

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    bool ownerIsPlayer() const;
    /// The night's controller, kept: towers ask for it every frame.
    KeptGameplay gameplay_;
    /// The base per-frame step for a tower whose room's owner is `owner` (read by the caller
    /// once for the frame): the player's upgrade hint follows the requirement and price tests.
    void UpdateHint(const Character* owner);
    /// valueIncrease x amount of the skill when the room's owner is the player; 0 otherwise.
    float PlayerSkillBonus(SkillTreeType type) const;

    /// GetConfig's rule: records the list's length as `levelMax` and returns the record at
    /// `lvl` clamped to the list (null for an empty list).
    template <typename C>
    const TowerConfig* ConfigAt(const std::vector<C>& list, int lvl) {
        levelMax = static_cast<int>(list.size());
        return Clamped(list, lvl);
    }
    /// The record at `lvl` clamped to the list, or null for an empty list.
    template <typename C>
    static const C* Clamped(const std::vector<C>& list, int lvl) {
        if (list.empty()) return nullptr;
        return &list[static_cast<size_t>(std::clamp(lvl, 0, static_cast<int>(list.size()) - 1))];
    }
    /// The record at exactly `lvl`, or null when the list has no such level.
    template <typename C>
    static const C* Exact(const std::vector<C>& list, int lvl) {
        if (lvl < 0 || lvl >= static_cast<int>(list.size())) return nullptr;
        return &list[static_cast<size_t>(lvl)];
    }

private:
    void TakeHint();
    void ShowHint(bool shown);
    void PopInHint();

    std::string skin_;
    bool hintShown_ = false;
    engine::Handle<engine::GameObject> hint_;
    engine::TweenHandle scaleTween_;
    engine::TweenHandle hintTween_;
};

}  // namespace game
