#include "game/ui/EffectResource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void EffectResource::Show(engine::Vec2 position, bool isGold, int amount) {
    icon_ = isGold ? goldSprite : energySprite;
    text_ = "+" + std::to_string(amount);
    engine::Transform& t = transform();
    engine::Tween::Kill(&gameObject());
    t.SetPosition({position.x, position.y, 0.0f});
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Tween::Scale(t, 1.0f, kPopIn).SetEase(engine::Ease::Linear).OnComplete([self] {
        engine::GameObject* object = self.Get();
        if (!object) return;
        engine::Transform& tr = object->transform();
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
