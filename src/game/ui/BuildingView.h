#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/level/MapTemplate.h"

namespace game {

/// The building's fixed parts on screen: the corridors' floors and every wall, drawn once from
/// the authored map. Sits on the map's root object and lives with it.
class BuildingView : public engine::Component {
public:
    explicit BuildingView(const MapTemplate& map);

    int wallCount() const { return walls_; }

protected:
    void Awake() override;

private:
    std::vector<MapArea> floors_;
    std::vector<MapArea> wallAreas_;
    int walls_ = 0;
};

}  // namespace game
