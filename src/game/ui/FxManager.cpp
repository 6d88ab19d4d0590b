/*
 * Serves each effect with an object taken from the shared pool, and skips the effect when none
 * comes back.
 */
#include "game/ui/FxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/PoolManager.h"
#include "game/ui/EffectResource.h"

namespace game {

namespace {
engine::GameObject* Take(int group, int id) {
    if (!framework::PoolManager::hasInstance()) return nullptr;
    return framework::PoolManager::instance()->Activate(group, id);
}
}  // namespace

void FxManager::FXUpgrade(engine::Vec2 position, float scale) {
    engine::GameObject* burst = Take(kEffectGroup, kUpgradeBurstId);
    if (!burst) return;
    // The caller gives only x and y, so the burst keeps its own depth.
    const float z = burst->transform().position().z;
    burst->transform().SetPosition({position.x, position.y, z});
    // Set on each use, because a pooled object can still carry the scale of its last one.
    burst->transform().SetLocalScale({scale, scale, scale});
}

void FxManager::ShowResource(engine::Vec2 position, bool isGold, int amount) {
    engine::GameObject* popup = Take(kEffectGroup, kResourcePopupId);
    if (!popup) return;
    if (auto* effect = popup->GetComponent<EffectResource>())
        effect->Show(position, isGold, amount);
    else
        popup->SetActive(false);  // not a pop-up: give it straight back
}

}  // namespace game
