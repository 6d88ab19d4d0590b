#include "game/level/PlayerActions.h"

namespace game {

int PlayerActions::BuildLimit(TowerType) { return 0; }
PurchaseResult PlayerActions::CanBuild(const Cell&, TowerType) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::Build(Cell&, TowerType) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::CanUpgrade(Tower&) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::Upgrade(Tower&) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::Remove(Cell&) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::CanUpgradeDoor(const Door&) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::UpgradeDoor(Door&) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::CanUpgradeComputer(const Computer&) { return PurchaseResult::Invalid; }
PurchaseResult PlayerActions::UpgradeComputer(Computer&) { return PurchaseResult::Invalid; }

}  // namespace game
