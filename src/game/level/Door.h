#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/DoorConfig.h"
#include "game/level/KeptGameplay.h"

namespace game {

class Room;
class DoorAnimation;

/// A room's door: the shield between its owner and the bosses. Inactive until the room is
/// claimed; takes hits, regenerates every second in play, levels up, can be shielded, and for
/// the player's room pauses the night for a repair offer the first three times it breaks.
class Door : public engine::Component {
public:
    static constexpr const char* kSkinChild = "Skin";
    static constexpr const char* kCanvasChild = "Canvas";
    static constexpr const char* kHintChild = "NotifiUpgrade";
    static constexpr const char* kHitEffectChild = "HitEffect";
    /// Share of the maximum hit points at or below which a hit wakes the room's siren.
    static constexpr float kSirenThresholdPercent = 30.0f;
    /// How many times per level the player's door may break and be offered a repair.
    static constexpr int kRepairOffers = 3;

    std::vector<DoorConfig> configs;  // index = level
    int level = 0;
    int levelMax = 0;  // number of configs - 1
    float hpMax = 0.0f;
    float hpCurrent = 0.0f;
    float hpRegen = 0.0f;
    float hpRegenOrigin = 0.0f;
    bool isActive = false;
    bool protect = false;
    bool isDead = false;
    engine::Handle<Room> room;
    /// The navigation gate in this door's gap (NavigationSystem::SetGateOpen), -1 for none:
    /// closed while the door stands, so bosses cannot be pushed through it.
    int navGate = -1;

    void Active();
    void Deactive();
    void SetStats();
    void FillHP();
    void InitSkin();
    void LevelUp();
    /// Shields the door for `t` seconds (a new call restarts the time from its own `t`).
    void Protect(float t);
    void OnHit(float dmg);
    void DoorDestroy();
    bool IsEnoughResource() const;
    std::string GetDescription(int level) const;
    void ClickDoor();
    void CheckItem();

    // Presentation read by the view: bar fill, texts, hint and hit effect state.
    float barFill() const { return hpMax > 0.0f ? hpCurrent / hpMax : 0.0f; }
    const std::string& levelText() const { return levelText_; }
    const std::string& hpText() const { return hpText_; }
    bool hintShown() const { return hintShown_; }
    bool hitEffectPlaying() const { return hitEffectPlaying_; }
    DoorAnimation* animation() const;

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string levelText_;
    std::string hpText_;
    bool hintShown_ = false;
    bool hitEffectPlaying_ = false;
    float regenTimer_ = 0.0f;
    engine::TweenHandle protectTimer_;
    engine::TweenHandle hitEffectTimer_;
    engine::TweenHandle hintPopIn_;
    bool started_ = false;
    bool configWarned_ = false;
    KeptGameplay gameplay_;

    // Presentation children, made by the map builder (any may be missing).
    engine::Handle<engine::GameObject> skinObject_;  // "Skin": skeleton + DoorAnimation
    engine::Handle<engine::GameObject> canvas_;      // "Canvas": bar and texts
    engine::Handle<engine::GameObject> hint_;        // "NotifiUpgrade"
    engine::Handle<engine::GameObject> hitEffect_;   // "HitEffect": skeleton

    void FindParts();
    const DoorConfig* Config(int index) const;
    bool OwnerIsPlayer() const;
    /// IsEnoughResource against the stock of the night of `gameplay` (may be null).
    bool IsEnoughResource(const Gameplay* gameplay) const;
    void ShowHint(bool shown);
    void PopInHint();
    /// Opens or closes this door's navigation gate, when it has one.
    void SetGateOpen(bool open) const;
};

}  // namespace game
