#include "game/devices/TowerTrap.h"

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/level/Boss.h"
#include "game/level/UtilsNumber.h"

namespace game {

// Armed -> a boss leaving the room's owner (new target or retreat) rolls against the chance:
//   caught: the boss is held _timeTrap seconds, then the trap idles and re-arms _timeCoolDown
//           seconds later;
//   missed: the trap idles for the rest of the night.

void TowerTrap::Configure(const TowerTemplate& tpl) {
    LeveledTower::Configure(tpl);
    _timeCoolDown = tpl.timeCoolDown;
    _timeTrap = tpl.timeTrap;
}

void TowerTrap::ReadLevel(TowerRecord& record, TowerTrapConfig& config) const {
    record.Float("chanceTrap", config.chanceTrap);
}

void TowerTrap::Start() {
    LeveledTower::Start();
    Arm();
}

void TowerTrap::SetStats() {
    _chanceTrap = CurrentValue(&TowerTrapConfig::chanceTrap);
}

void TowerTrap::Arm() {
    if (engine::SkeletonAnimation* s = skeleton()) s->SetAnimation(0, _animAction, true);
    _action = true;
}

void TowerTrap::GoIdle() {
    if (engine::SkeletonAnimation* s = skeleton()) s->SetAnimation(0, _animIdle, true);
    _action = false;
}

void TowerTrap::Active(Boss& boss) {
    if (!_action) return;
    const float chance = _chanceTrap + PlayerSkillBonus(SkillTreeType::Trap);
    const int r = engine::Engine::Get().random().Range(0, 100);
    _timer.Kill();  // a later roll decides the trap's future
    if (!(chance > static_cast<float>(r))) {
        GoIdle();  // missed: nothing re-arms it this night
        return;
    }
    boss.OnLocked(_timeTrap);
    engine::Handle<TowerTrap> self(this);
    _timer = engine::Tween::DelayedCall(_timeTrap, [self] {
                 TowerTrap* trap = self.Get();
                 if (!trap) return;
                 trap->GoIdle();
                 trap->_timer = engine::Tween::DelayedCall(trap->_timeCoolDown, [self] {
                                    if (TowerTrap* t = self.Get()) t->Arm();
                                }).SetTarget(&trap->gameObject());
             }).SetTarget(&gameObject());
}

void TowerTrap::OnDestroy() {
    _timer.Kill();
}

std::string TowerTrap::GetDescription(int lvl) const {
    const TowerTrapConfig* c = Exact(_configs, lvl);
    if (!c) return {};
    return std::string("如果Boss尝试逃离，你拥有 ") +
           fmt::format("<color=#{0}>{1}</color>% 机会困住它 {2}s", ColorText(),
                       UtilsNumber::Plain(c->chanceTrap), UtilsNumber::Plain(_timeTrap));
}

bool TowerTrap::Inspect(nlohmann::json& out) const {
    out["IsAction"] = _action;
    return true;
}

}  // namespace game
