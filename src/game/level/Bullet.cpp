#include "game/level/Bullet.h"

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
    const engine::Vec3 here = transform().position();
    const engine::Vec2 goal = target->firePosition();
    const engine::Vec2 toGoal = goal - here.xy();
    const engine::Vec2 d = toGoal.Normalized();
    if (d.x != 0.0f || d.y != 0.0f) FaceAlong(d);
    // Homing at kSpeed; a long frame stops on the target instead of flying past it.
    const float step = kSpeed * engine::Engine::Get().time().deltaTime();
    const float distance = toGoal.Length();
    const engine::Vec2 next = here.xy() + d * std::min(step, distance);
    transform().SetPosition({next.x, next.y, here.z});
    if (engine::Vec2::Distance(next, goal) <= kHitDistance && !hit) {
        hit = true;
        OnHit();
    }
}

void Bullet::FaceAlong(engine::Vec2 direction) {
    // Headings closer than 1e-4 (about 0.006 degrees) share an angle.
    constexpr float kSameHeading = 1e-8f;  // squared distance between the unit vectors
    const engine::Vec2 change = direction - heading_;
    if (engine::Vec2::Dot(change, change) > kSameHeading) {
        heading_ = direction;
        headingDegrees_ = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f - 90.0f;
    }
    const engine::Transform* parent = transform().parent();
    transform().SetLocalRotation(headingDegrees_ - (parent ? parent->rotation() : 0.0f));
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
        framework::PoolManager::instance()->Deactivate(poolGroup, poolId, &gameObject());
        return;
    }
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
