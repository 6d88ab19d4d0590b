#include "game/level/CharacterButton.h"

namespace game {

void CharacterButton::Init(std::shared_ptr<const SkinConfig> config) { skinConfig = std::move(config); }
void CharacterButton::BeingAttack() {}
void CharacterButton::Dead() {}
void CharacterButton::OnClick() {}

}  // namespace game
