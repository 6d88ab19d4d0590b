#include "game/devices/TowerManager.h"

namespace game {

void TowerManager::SetTemplates(const std::vector<TowerTemplate>& towers) { _towers = towers; }
const TowerTemplate* TowerManager::Get(TowerType) const { return nullptr; }
Tower* TowerManager::Create(TowerType, engine::GameObject&) const { return nullptr; }

}  // namespace game
