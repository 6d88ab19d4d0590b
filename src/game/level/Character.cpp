/*
 * Holds what the player's character and the bots share: skin setup, taking a computer, and death.
 * Touching a free computer's trigger links the two, and the virtual OnWorking then lets a subclass
 * add its own steps. Death changes the state at once, while the animation follows after a short
 * delay.
 */
#include "game/level/Character.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/level/CharacterAnimation.h"
#include "game/level/CharacterButton.h"
#include "game/level/Computer.h"
#include "game/level/ComputerAnimation.h"
#include "game/level/Room.h"

namespace game {

namespace {

constexpr float kDeadAnimationDelay = 0.5f;

}  // namespace

void Character::Start() {
    if (CharacterAnimation* anim = animation()) anim->AnimIdle();
}

void Character::OnInit(const SkinConfig& config) {
    // Stores a copy, so the caller's config need not outlive this call. It is kept even when no
    // skin can be applied, and nameSkin still answers from it.
    skinConfig = std::make_shared<const SkinConfig>(config);
    auto* skeleton = gameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    if (skeleton && !skeleton->skeletonData().empty() && !config.skin.empty())
        skeleton->SetSkin(config.skin);
}

void Character::OnWorking() {
    state = CharacterState::OnWorking;
}

void Character::OnDead() {
    // A repeated strike must not notify the portrait again or restart the animation delay.
    if (state == CharacterState::Dead) return;
    state = CharacterState::Dead;
    isRun = false;
    if (Computer* c = computer.Get())
        if (auto* anim = c->gameObject().GetComponent<ComputerAnimation>()) anim->AnimIdle();
    if (CharacterButton* portrait = characterButton.Get()) portrait->Dead();
    deadAnim_.Kill();
    deadAnim_ = engine::Tween::DelayedCall(kDeadAnimationDelay, [this] {
                    if (CharacterAnimation* anim = animation()) anim->AnimDead();
                }).SetTarget(this);
}

const std::string& Character::nameSkin() const {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller reads it.
    static const std::string none;
    return skinConfig ? skinConfig->nameSkin : none;
}

CharacterAnimation* Character::animation() const {
    return gameObject().GetComponentInChildren<CharacterAnimation>();
}

void Character::OnTriggerEnter2D(engine::Collider2D& other) {
    // A seated or dead character claims nothing more.
    if (state == CharacterState::OnWorking || state == CharacterState::Dead) return;
    engine::GameObject& object = other.gameObject();
    if (!object.CompareTag("Computer")) return;
    Computer* target = object.GetComponent<Computer>();
    if (!target) return;
    // The first to arrive keeps the computer. The newcomer's state is untouched, so a running bot
    // goes on to look for another.
    if (const Character* owner = target->character.Get()) {
        spdlog::info("Room already has character: {}", owner->gameObject().name());
        return;
    }
    // Linked first, so that Working and any OnWorking override already find the computer set.
    computer = target;
    target->Working(*this);
    OnWorking();
}

bool Character::Inspect(nlohmann::json& out) const {
    out["state"] = ToString(state);
    out["isPlayer"] = isPlayer;
    out["gold"] = gold;
    out["energy"] = energy;
    const Room* r = room.Get();
    out["room"] = r ? r->gameObject().name() : "";
    out["skin"] = nameSkin();
    return true;
}

}  // namespace game
