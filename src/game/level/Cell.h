#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/CellState.h"
#include "game/level/TowerType.h"

namespace engine {
class GameObject;
}

namespace game {

class Room;
class Tower;

/// A build cell of a room; holds at most one tower.
class Cell : public engine::Component {
public:
    engine::Handle<engine::GameObject> model;  // highlight sprite
    CellState state = CellState::Empty;
    engine::Handle<Tower> towerCurrent;
    engine::Handle<Room> room;

    void ClickCell();
    /// Highlight (and tap collider) on or off.
    void Active(bool isActive);
    /// Creates the kind's device on this cell at level 0. The caller pays.
    Tower* BuildTower(TowerType type);
    /// Debug: creates the device and sets its level at the end of the frame.
    Tower* BuildTowerLevel(TowerType type, int level);
    void RemoveTower();

    bool Inspect(nlohmann::json& out) const override;

    /// Grows whenever any cell gets or loses its tower, so whoever keeps an answer about the
    /// rooms' towers (Room::GetTower) knows when to look again.
    static uint64_t towersGeneration() { return towersGeneration_; }

protected:
    void Start() override;

private:
    engine::TweenHandle pulse_;
    static inline uint64_t towersGeneration_ = 0;
};

}  // namespace game
