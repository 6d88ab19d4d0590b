#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class Cell;
class Computer;
class Door;
class Tower;
class Character;

/// A room of the building: its door, its computer and its build cells. The owner is the
/// character working at the computer. Handles the player's taps on its cells, door and computer.
class Room : public engine::Component {
public:
    bool reverse = false;
    engine::Handle<Computer> computer;
    engine::Handle<Door> door;  // null once destroyed
    engine::Handle<engine::GameObject> bossAttackTransform;
    std::vector<engine::Handle<Cell>> cells;  // authored order
    bool bossInRoom = false;
    bool clickUI = false;

    /// The character working at this room's computer, or null.
    Character* owner() const;
    bool ownerIsPlayer() const;

    int AmountTower(TowerType type) const;
    int GetTowerAmountCurrent(TowerType type) const { return AmountTower(type); }
    /// Highest (level + 1) among the room's towers of that type; 0 when there is none.
    int TowerLevelMax(TowerType type) const;
    /// The first tower of that type in cell order, or null.
    Tower* GetTower(TowerType type) const;

    bool IsClick() const;
    /// Ray-casts the tapped screen point and opens what it hit (cells, door, computer).
    void ClickCell(engine::Vec2 pointerScreenPosition);

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Update() override;
};

}  // namespace game
