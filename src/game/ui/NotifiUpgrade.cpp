/*
 * Shows an upgrade marker made of two sprites, a cell and an arrow, that fade in together when the
 * owner wants the hint. LateUpdate compares that wish with shown_ and calls Show or Hide only when
 * they differ. The arrow's bob is a separate endless tween that keeps running while the sprites
 * are transparent, so hiding works through alpha alone.
 */
#include "game/ui/NotifiUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/level/Tower.h"

namespace game {

namespace {

constexpr int kSortingOrder = 40;  // above devices, doors and characters

engine::SpriteRenderer& Part(engine::GameObject& owner, const char* name, engine::Vec2 size,
                             engine::Color color, engine::Vec3 at) {
    // Reuses a child of this name if there is one and leaves its position as it is; only a newly
    // made part is placed at the given point.
    engine::Transform* found = owner.transform().Find(name);
    engine::GameObject& part =
        found ? found->gameObject() : engine::GameObject::Create(name, &owner);
    if (!found) part.transform().SetLocalPosition(at);
    engine::SpriteRenderer* sprite = part.GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        sprite = &part.AddComponent<engine::SpriteRenderer>(std::string{}, size, color);
        sprite->SetSortingOrder(kSortingOrder);
    }
    return *sprite;
}

}  // namespace

NotifiUpgrade& NotifiUpgrade::Attach(engine::GameObject& hint) {
    // Attaching twice returns the first marker, so a hint never gets two from here.
    if (NotifiUpgrade* existing = hint.GetComponent<NotifiUpgrade>()) return *existing;
    return hint.AddComponent<NotifiUpgrade>();
}

void NotifiUpgrade::FindParts() {
    if (!_cell)
        _cell =
            &Part(gameObject(), "Cell", {0.5f, 0.5f}, engine::Color::FromRgb(0x66BB6A, 0.85f), {});
    if (!_arrow)
        _arrow = &Part(gameObject(), "Arrow", {0.22f, 0.3f}, engine::Color::FromRgb(0xFFEB3B),
                       {0.0f, 0.1f, 0.0f});
}

void NotifiUpgrade::Awake() {
    FindParts();
    // Makes both sprites transparent at once, so they are not seen before the first fade.
    Hide();
}

void NotifiUpgrade::Start() {
    engine::SpriteRenderer* arrow = _arrow.Get();
    if (!arrow) return;
    engine::Transform& at = arrow->transform();
    const engine::Vec3 p = at.localPosition();
    // Prevents a second bob on the same arrow. The new one changes only the height, between where
    // the arrow stands now and kBobHeight.
    t.Kill();
    t = engine::Tween::MoveLocal(at, {p.x, kBobHeight, p.z}, kBobSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void NotifiUpgrade::OnEnable() {
    if (OwnerWantsShown()) Show();
}

void NotifiUpgrade::OnDisable() {
    KillFades();
    // Forgetting the shown state makes the marker fade in afresh after the object is enabled
    // again.
    shown_ = false;
}

void NotifiUpgrade::LateUpdate() {
    const bool wanted = OwnerWantsShown();
    // Without this check the fade would restart every frame and never get past its delay.
    if (wanted == shown_) return;
    if (wanted)
        Show();
    else
        Hide();
}

void NotifiUpgrade::OnDestroy() {
    t.Kill();
    KillFades();
}

// Under a Tower the hint object can be active while unwanted, so the tower is asked. Elsewhere the
// object's own active state is the answer.
bool NotifiUpgrade::OwnerWantsShown() const {
    const engine::Transform* parent = transform().parent();
    if (const Tower* tower = parent ? parent->gameObject().GetComponent<Tower>() : nullptr)
        return tower->hintShown();
    return gameObject().activeInHierarchy();
}

void NotifiUpgrade::KillFades() {
    fadeCell_.Kill();
    fadeArrow_.Kill();
}

void NotifiUpgrade::Show(float /*scale*/) {
    // Sets both alphas to 0 so the fade starts from nothing. It also clears shown_, which is why
    // the flag is set after it.
    Hide();
    shown_ = true;
    auto fade = [](const engine::Handle<engine::SpriteRenderer>& part) {
        engine::SpriteRenderer* sprite = part.Get();
        if (!sprite) return engine::TweenHandle{};
        engine::Handle<engine::SpriteRenderer> h = part;
        // The tween reaches the sprite through a handle. If the sprite is gone, reading gives the
        // final value 1 and writing does nothing.
        return engine::Tween::Fade([h] { return h ? h->alpha() : 1.0f; },
                                   [h](float a) {
                                       if (engine::SpriteRenderer* s = h.Get()) s->SetAlpha(a);
                                   },
                                   1.0f, kFadeSeconds)
            .SetDelay(kFadeDelay)
            .SetEase(engine::Ease::Linear)
            .SetTarget(sprite);
    };
    fadeCell_ = fade(_cell);
    fadeArrow_ = fade(_arrow);
}

void NotifiUpgrade::Hide() {
    KillFades();
    shown_ = false;
    if (engine::SpriteRenderer* s = _cell.Get()) s->SetAlpha(0.0f);
    if (engine::SpriteRenderer* s = _arrow.Get()) s->SetAlpha(0.0f);
}

}  // namespace game
