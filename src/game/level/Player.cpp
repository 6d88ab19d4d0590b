#include "game/level/Player.h"

#include "game/level/Joystick.h"

namespace game {

void Player::Start() { Character::Start(); }
void Player::Update() {}
void Player::OnActive() {}
void Player::ClickAirdrop(engine::Vec2) {}
void Player::Movement() {}
void Player::OnWorking() { Character::OnWorking(); }
void Player::OnDead() { Character::OnDead(); }

}  // namespace game
