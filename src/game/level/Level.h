#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class Room;
class RecoverHPBoss;
struct MapTemplate;

/// Root of an instantiated map: its recovery stations and rooms, in authored order.
class Level : public engine::Component {
public:
    std::vector<engine::Handle<RecoverHPBoss>> recoverHPBosses;
    std::vector<engine::Handle<Room>> rooms;

    /// Refills both lists from the active objects under the map root, in hierarchy order
    /// (stations first, then rooms).
    void Load();
};

}  // namespace game
