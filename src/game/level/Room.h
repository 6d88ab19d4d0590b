#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    /// The first tower of that type in cell order, or null. The answer is kept per type until
    /// a cell gets or loses its tower (or the kept tower dies), as guns ask every frame.
    Tower* GetTower(TowerType type) const;

    bool IsClick() const;
    /// Ray-casts the tapped screen point and opens what it hit (cells, door, computer).
    void ClickCell(engine::Vec2 pointerScreenPosition);

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    /// A kept answer of GetTower for one type.
    struct FirstTower {
        uint64_t generation = UINT64_MAX;  // Cell::towersGeneration() when found; MAX: never
        size_t cellCount = 0;
        bool found = false;           // false: the room had none of the type
        engine::Handle<Tower> tower;
    };
    Tower* FindFirstTower(TowerType type) const;

    mutable std::array<FirstTower, kTowerTypeCount> firstTower_{};
};

}  // namespace game
