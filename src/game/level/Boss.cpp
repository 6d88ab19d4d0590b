#include "game/level/Boss.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/level/BossAnimation.h"

namespace game {

void Boss::Active() {}
void Boss::OnHit(float) {}
void Boss::OnStunned(float) {}
void Boss::OnLocked(float) {}
void Boss::OnFreeze(float) {}
void Boss::OnDead() {}
void Boss::KillTweenAttack() {}
void Boss::SetStats() {}
void Boss::FillHP() {}
void Boss::Exp() {}
void Boss::LevelUp() {}
void Boss::FindTarget() {}
void Boss::SetTarget(Character*) {}
void Boss::Movement() {}
void Boss::OnAttack() {}
void Boss::Attack() {}
void Boss::CheckItem() {}
void Boss::KillCharacter() {}
void Boss::CheckHPLow() {}
void Boss::FindRecoverHP() {}
RecoverHPBoss* Boss::GetRecoverHPNearest() { return nullptr; }
bool Boss::CheckAllBotDead() { return true; }
engine::Vec2 Boss::firePosition() const { return {}; }
BossAnimation* Boss::animation() const { return gameObject().GetComponentInChildren<BossAnimation>(true); }
void Boss::OnTriggerEnter2D(engine::Collider2D&) {}
bool Boss::Inspect(nlohmann::json&) const { return false; }
void Boss::Start() {}
void Boss::Update() {}
engine::Vec2 Boss::WalkingPoint() const { return {}; }

}  // namespace game
