#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// The small "upgrade possible" marker over the player's devices and door (and computer): a
/// cell frame and an arrow that bobs up and down. It lives on the hint object its owner shows
/// (door, computer: by switching the object on; devices: by their hint flag) and fades in each
/// time it is shown.
///
/// Parts: the children "Cell" and "Arrow" with a SpriteRenderer each (added with a plain look
/// when the object has none). Times are scaled seconds, heights world units.
class NotifiUpgrade : public engine::Component {
public:
    static constexpr float kBobHeight = 0.15f;
    static constexpr float kBobSeconds = 1.0f;
    static constexpr float kFadeDelay = 0.25f;
    static constexpr float kFadeSeconds = 0.5f;

    engine::Handle<engine::SpriteRenderer> _cell;
    engine::Handle<engine::SpriteRenderer> _arrow;
    /// The arrow's bob.
    engine::TweenHandle t;

    /// Puts a marker on `hint` (its "Cell" and "Arrow" children are made when missing).
    static NotifiUpgrade& Attach(engine::GameObject& hint);

    /// Both parts turn transparent at once, then each fades in (0.25 s delay, 0.5 s, linear).
    /// The owner sets the marker's scale; `scale` is kept for its call sites.
    void Show(float scale = 1.0f);
    /// Both parts turn transparent at once.
    void Hide();
    bool shown() const { return shown_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FindParts();
    /// What the owner wants: a device's hint flag; otherwise being switched on is being shown.
    bool OwnerWantsShown() const;
    void KillFades();

    bool shown_ = false;
    engine::TweenHandle fadeCell_;
    engine::TweenHandle fadeArrow_;
};

}  // namespace game
