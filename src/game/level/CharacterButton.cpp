/*
 * Keeps the state of one HUD portrait and turns its tap into a camera move. Init fills in the skin
 * and name, BeingAttack and Dead switch two marks of which at most one is set, and OnClick looks
 * the character up again on each tap.
 */
#include "game/level/CharacterButton.h"

#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/level/Character.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"

namespace game {

namespace {

constexpr float kAttackMarkerSeconds = 1.0f;
constexpr const char* kPlayerName = "You";

}  // namespace

void CharacterButton::Init(std::shared_ptr<const SkinConfig> config) {
    skinConfig = std::move(config);
    if (!skinConfig) return;
    auto* skeleton = gameObject().GetComponentInChildren<engine::SkeletonBehaviour>();
    if (skeleton && !skeleton->skeletonData().empty() && !skinConfig->skin.empty())
        skeleton->SetSkin(skinConfig->skin);
    // A null config returns before this, leaving the name as it was.
    nameText_ = player ? kPlayerName : skinConfig->nameSkin;
}

void CharacterButton::BeingAttack() {
    attackMarker_ = true;
    deadMarker_ = false;
    // Drops the countdown of an earlier hit: with hits at 0 s and 0.6 s the mark lasts until 1.6
    // s, not 1.0 s.
    markerTimer_.Kill();
    markerTimer_ = engine::Tween::DelayedCall(kAttackMarkerSeconds, [this] {
                       attackMarker_ = false;
                   }).SetTarget(this);
}

void CharacterButton::Dead() {
    markerTimer_.Kill();
    attackMarker_ = false;
    deadMarker_ = true;
}

void CharacterButton::OnClick() {
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    Character* character = nullptr;
    if (player)
        character = gameplay->player.Get();
    else if (skinConfig)
        character = gameplay->GetCharacter(*skinConfig);
    if (!character) return;
    spdlog::info("{}", character->gameObject().name());
    gameplay->camera().MoveTo(character->transform().position().xy());
}

}  // namespace game
