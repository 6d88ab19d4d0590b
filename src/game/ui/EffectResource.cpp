/*
 * Plays one resource pop-up as a chain of tweens on its own object. Show sets the look and the
 * start state, the end of the pop-in starts the shrink and the rise together, and the end of the
 * rise switches the object off.
 */
#include "game/ui/EffectResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

constexpr engine::Color kGoldColor = engine::Color::FromRgb(0xFFC83D);
constexpr engine::Color kEnergyColor = engine::Color::FromRgb(0x40C4FF);

/// Puts the pop-up's icon colour and text on its "Icon" and "Text" children, when they draw.
void ApplyLook(engine::GameObject& popup, bool isGold, const std::string& text) {
    const engine::Color color = isGold ? kGoldColor : kEnergyColor;
    if (engine::Transform* icon = popup.transform().Find("Icon"))
        if (auto* shape = icon->gameObject().GetComponent<engine::ShapeRenderer>()) shape->SetColor(color);
    if (engine::Transform* label = popup.transform().Find("Text"))
        if (auto* renderer = label->gameObject().GetComponent<engine::TextRenderer>()) {
            renderer->SetText(text);
            renderer->SetColor(color);
        }
}

}  // namespace

void EffectResource::Show(engine::Vec2 position, bool isGold, int amount) {
    icon_ = isGold ? goldSprite : energySprite;
    text_ = "+" + std::to_string(amount);
    ApplyLook(gameObject(), isGold, text_);
    engine::Transform& t = transform();
    // A reused pop-up may still have tweens from its last showing; they are stopped before
    // position and scale are reset, or they could go on changing both.
    engine::Tween::Kill(&gameObject());
    t.SetPosition({position.x, position.y, 0.0f});
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    // The callbacks hold a handle and check it, as the object may be destroyed before they run.
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Tween::Scale(t, 1.0f, kPopIn).SetEase(engine::Ease::Linear).OnComplete([self] {
        engine::GameObject* object = self.Get();
        if (!object) return;
        engine::Transform& tr = object->transform();
        // The delay holds full size for 0.4 s, while the rise starts at once and runs from 0.1 s
        // to 0.8 s after Show.
        engine::Tween::Scale(tr, 0.0f, kShrink).SetEase(engine::Ease::Linear).SetDelay(kHold);
        const engine::Vec3 from = tr.position();
        engine::Tween::Move(tr, {from.x, from.y + kRiseHeight, from.z}, kRise)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
                if (engine::GameObject* o = self.Get()) o->SetActive(false);
            });
    });
}

}  // namespace game
