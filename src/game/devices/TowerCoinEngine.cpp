#include "game/devices/TowerCoinEngine.h"

namespace game {

void TowerCoinEngine::GoldCollect(int) {}
void TowerCoinEngine::LevelUp() { Tower::LevelUp(); }
std::string TowerCoinEngine::GetDescription(int) const { return {}; }
const TowerConfig* TowerCoinEngine::GetConfig(int) { return nullptr; }
void TowerCoinEngine::Configure(const TowerTemplate& tpl) { Tower::Configure(tpl); }

}  // namespace game
