/*
 * Delivers a series of strikes to one boss from a temporary object. Start lands the first strike
 * itself, Update times the rest, and Strike counts them and ends the routine through Finish.
 */
#include "game/devices/LightningStrike.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/PoolManager.h"
#include "game/devices/BoosterManager.h"
#include "game/devices/Lightning.h"
#include "game/level/Boss.h"

namespace game {

LightningStrike& LightningStrike::Start(Boss& boss, float strikes) {
    engine::GameObject& object = engine::GameObject::Create("Lightning");
    LightningStrike& routine = object.AddComponent<LightningStrike>();
    routine.boss = &boss;
    // Both fields must be set before Strike, which reads them; with 0 strikes it finishes at once
    // without a hit.
    routine.strikes = strikes;
    routine.Strike();
    return routine;
}

void LightningStrike::Strike() {
    Boss* target = boss.Get();
    // Comparing the count as a float rounds a fraction up: 2.5 strikes lands at counts 0, 1 and 2,
    // so three in all.
    if (!target || static_cast<float>(struck_) >= strikes) {
        Finish();
        return;
    }
    ++struck_;
    if (framework::PoolManager* pool = framework::PoolManager::existing())
        if (engine::GameObject* effect =
                pool->Activate(Lightning::kPoolGroup, Lightning::kPoolId)) {
            const engine::Vec2 at = target->firePosition();
            effect->transform().SetPosition({at.x, at.y, target->transform().position().z});
        }
    // A boss with 500 maximum hit points loses 10 per strike, however many it has left.
    target->OnHit(target->hpMax * BoosterManager::kLightningPercent / 100.0f);
    if (static_cast<float>(struck_) >= strikes) Finish();
}

void LightningStrike::Finish() {
    if (!gameObject().isDestroying()) engine::GameObject::Destroy(&gameObject());
}

void LightningStrike::Update() {
    if (gameObject().isDestroying()) return;
    if (!boss) {
        Finish();
        return;
    }
    // A little slack, so fifty frames of 0.02 s make one second.
    timer_ += engine::Engine::Get().time().deltaTime();
    // A long frame catches up: 2.5 s lands two strikes and carries 0.5 s over. The second test
    // stops the loop once Strike has finished the routine.
    while (timer_ + 1e-4f >= kInterval && !gameObject().isDestroying()) {
        timer_ -= kInterval;
        Strike();
    }
}

bool LightningStrike::Inspect(nlohmann::json& out) const {
    out["strikes"] = strikes;
    out["struck"] = struck_;
    return true;
}

}  // namespace game
