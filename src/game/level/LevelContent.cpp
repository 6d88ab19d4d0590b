#include "game/level/LevelContent.h"

namespace game {

const MapTemplate* LevelContent::FindMap(const std::string&) const { return nullptr; }
const BossTemplate* LevelContent::FindBoss(const std::string&) const { return nullptr; }
const TowerTemplate* LevelContent::FindTower(TowerType) const { return nullptr; }
std::optional<LevelContent> LevelContent::Load(const engine::Resources&) { return std::nullopt; }
std::vector<std::string> LevelContent::Validate() const { return {}; }

}  // namespace game
