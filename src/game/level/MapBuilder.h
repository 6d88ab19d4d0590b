#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class Level;
struct LevelContent;
struct MapTemplate;

/// Object layers of the level scene (GameObject::layer), used by ray casts and triggers.
namespace Layers {
constexpr int Default = 0;
constexpr int Item = 8;      // tappable cells, doors, computers and supply crates
constexpr int Actor = 9;     // characters and bosses
constexpr int Wall = 10;
constexpr int Trigger = 11;  // computers' claim areas, "InRoom" areas, "Item" obstacles
}  // namespace Layers

/// Instantiates an authored map: floors, walls (physics and path finder), rooms with their
/// doors, computers, cells, attack spots and "InRoom" areas, recovery stations and "Item"
/// obstacles, all under one root carrying a `Level`. Builds the navigation mesh.
class MapBuilder {
public:
    static Level& Instantiate(const MapTemplate& map, const LevelContent& content);
};

}  // namespace game
