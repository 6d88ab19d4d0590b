#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

/// An axis-aligned area of the map: centre and full size in world units.
struct MapArea {
    engine::Vec2 center;
    engine::Vec2 size;
};

/// One authored room.
struct RoomTemplate {
    std::string name;
    bool reverse = false;        // mirrored room (the tutorial camera centres differently)
    MapArea floor;               // the room's inside, walkable
    engine::Vec2 door;           // door position (in the gap of the room's wall)
    engine::Vec2 doorSize{1.6f, 0.4f};
    engine::Vec2 computer;       // computer position
    engine::Vec2 attackSpot;     // where bosses stand to batter the door
    MapArea inRoom;              // trigger area tagged "InRoom"
    std::vector<engine::Vec2> cells;  // build cells, in authored order
};

/// A boss recovery station.
struct StationTemplate {
    std::string name;
    engine::Vec2 position;
    int batteries = 4;
};

/// An authored building layout (assets/maps/<name>.json).
struct MapTemplate {
    std::string name;
    std::vector<MapArea> floors;  // corridors and halls; rooms' floors are added to these
    std::vector<MapArea> walls;   // solid: block walking and the path finder
    std::vector<RoomTemplate> rooms;
    std::vector<StationTemplate> stations;
    std::vector<MapArea> items;   // "Item" obstacles bosses smash through
    engine::Vec2 playerStart;
    std::vector<engine::Vec2> botStarts;  // one per bot, in seat order
    engine::Vec2 posAirdropSupply;
};

}  // namespace game
