#include "game/level/Character.h"

#include "game/level/CharacterAnimation.h"

namespace game {

void Character::Start() {}
void Character::OnInit(const SkinConfig&) {}
void Character::OnWorking() {}
void Character::OnDead() {}
const std::string& Character::nameSkin() const {
    static const std::string empty;
    return empty;
}
CharacterAnimation* Character::animation() const { return nullptr; }
void Character::OnTriggerEnter2D(engine::Collider2D&) {}
bool Character::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
