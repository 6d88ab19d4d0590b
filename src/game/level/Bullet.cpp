#include "game/level/Bullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/PoolManager.h"
#include "game/data/SkillTreeType.h"
#include "game/devices/TowerCoinEngine.h"
#include "game/level/Boss.h"
#include "game/level/Gameplay.h"
#include "game/level/Room.h"

namespace game {

Bullet& Bullet::Make(engine::GameObject* parent, const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    engine::GameObject& look = engine::GameObject::Create(kVisualChild, &object);
    look.SetActive(false);
    Bullet& bullet = object.AddComponent<Bullet>();
    bullet.visual = &look;
    return bullet;
}

void Bullet::Spawn(Room* r, Boss* b, float dmg, int lvl) {
    room = r;
    boss = b;
    damage = dmg;
    level = lvl;
    hit = false;
    // `fire` stays as it was: a bullet reused from the pool keeps flying, unseen, until
    // Active() shows it.
    if (!visual) {
        if (engine::Transform* t = transform().Find(kVisualChild)) visual = &t->gameObject();
    }
    if (engine::GameObject* v = visual.Get()) v->SetActive(false);
}

void Bullet::Active() {
    if (engine::GameObject* v = visual.Get()) v->SetActive(true);
    fire = true;
}

void Bullet::Update() {
    if (!fire) return;
    Boss* target = boss.Get();
    if (!target) {  // the boss object itself is gone (its scene ended): nothing left to hit
        fire = false;
        Release();
        return;
    }
    engine::Transform& t = transform();
    const engine::Vec3 here = t.position();
    const engine::Vec2 goal = target->firePosition();
    const engine::Vec2 toGoal = goal - here.xy();
    const float distance = toGoal.Length();
    // The unit direction to the target (as Vec2::Normalized, sharing the length computed once).
    const engine::Vec2 d = distance > 1e-6f ? toGoal / distance : engine::Vec2{};
    if (d.x != 0.0f || d.y != 0.0f) FaceAlong(t, d);
    // Homing at kSpeed; a long frame stops on the target instead of flying past it.
    const float step = kSpeed * engine::Engine::Get().time().deltaTime();
    const engine::Vec2 next = here.xy() + d * std::min(step, distance);
    t.SetPosition({next.x, next.y, here.z});
    const engine::Vec2 left = goal - next;
    if (engine::Vec2::Dot(left, left) <= kHitDistance * kHitDistance && !hit) {
        hit = true;
        OnHit();
    }
}

float Bullet::UpAngleDegrees(engine::Vec2 direction) {
    // atan2 folded onto [0, 1] and a degree-9 odd polynomial for atan there (Abramowitz and
    // Stegun 4.4.49, error at most 1e-5 radians, about 0.0006 degrees).
    constexpr float kPi = 3.14159265f;
    const float ax = std::fabs(direction.x);
    const float ay = std::fabs(direction.y);
    if (ax == 0.0f && ay == 0.0f) return std::atan2(direction.y, direction.x) * 180.0f / kPi - 90.0f;
    const bool steep = ay > ax;
    const float t = steep ? ax / ay : ay / ax;
    const float t2 = t * t;
    float a = t * (0.9998660f +
                   t2 * (-0.3302995f + t2 * (0.1801410f + t2 * (-0.0851330f + t2 * 0.0208351f))));
    if (steep) a = 0.5f * kPi - a;
    if (direction.x < 0.0f) a = kPi - a;
    if (std::signbit(direction.y)) a = -a;
    return a * 180.0f / kPi - 90.0f;
}

void Bullet::FaceAlong(engine::Transform& t, engine::Vec2 direction) {
    const engine::Transform* parent = t.parent();
    const float parentRotation = parent ? parent->rotation() : 0.0f;
    if (parentRotation == 0.0f) {
        t.SetLocalUp(direction);  // the angle itself is worked out once something reads it
        return;
    }
    t.SetLocalRotation(UpAngleDegrees(direction) - parentRotation);
}

void Bullet::OnHit() {
    if (Room* r = room.Get()) {
        if (auto* engineCoin = dynamic_cast<TowerCoinEngine*>(r->GetTower(TowerType::CoinEngine))) {
            int coins = level + 1;
            if (r->ownerIsPlayer())
                if (const Gameplay* gameplay = Gameplay::Current();
                    gameplay && gameplay->IsSkillTree(SkillTreeType::CoinEngine))
                    coins += gameplay->SkillValue(SkillTreeType::CoinEngine) *
                             gameplay->GetAmountSkillTree(SkillTreeType::CoinEngine);
            engineCoin->GoldCollect(coins);
        }
    }
    if (Boss* target = boss.Get()) target->OnHit(damage);
    Release();
}

void Bullet::Release() {
    if (poolId != 0 && framework::PoolManager::hasInstance()) {
        // The look waits hidden in the pool, as the next Spawn wants it: showing and hiding the
        // bullet then leaves the look's own objects alone.
        if (engine::GameObject* v = visual.Get()) v->SetActive(false);
        framework::PoolManager::instance()->Deactivate(poolGroup, poolId, &gameObject());
        return;
    }
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
