/*
 * Each enable restarts the countdown from the full lifetime, and the Update that uses it up
 * deactivates the object.
 */
#include "game/ui/PooledEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void PooledEffect::OnEnable() {
    remaining_ = lifetime;
}

void PooledEffect::Update() {
    remaining_ -= engine::Engine::Get().time().deltaTime();
    if (remaining_ <= 0.0f) gameObject().SetActive(false);
}

}  // namespace game
