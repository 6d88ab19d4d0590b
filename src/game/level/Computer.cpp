#include "game/level/Computer.h"

#include "game/level/Character.h"
#include "game/level/Room.h"

namespace game {

void Computer::Start() {}
void Computer::Update() {}
void Computer::Working(Character&) {}
void Computer::LevelUp() {}
void Computer::ClickComputer() {}
bool Computer::IsDoneRequire() const { return false; }
bool Computer::IsEnoughResource() const { return false; }
std::string Computer::GetDescription(int) const { return {}; }
void Computer::InitSkin() {}
bool Computer::Inspect(nlohmann::json&) const { return false; }

}  // namespace game
