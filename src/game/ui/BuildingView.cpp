#include "game/ui/BuildingView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

constexpr float kWallTopShare = 0.35f;  // the lighter top edge of a wall, share of its height

}  // namespace

BuildingView::BuildingView(const MapTemplate& map) : floors_(map.floors), wallAreas_(map.walls) {}

void BuildingView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "BuildingView");
    // The map root sits at the origin; everything here is placed in world units.
    const engine::Vec2 origin = transform().position().xy();
    int index = 0;
    for (const MapArea& floor : floors_)
        ViewKit::Shape(root, "Floor" + std::to_string(index++), engine::ShapeKind::Rectangle,
                       floor.size, ViewKit::kCorridor, ViewKit::kFloorLayer, floor.center - origin);
    for (const MapArea& wall : wallAreas_) {
        const std::string name = "Wall" + std::to_string(walls_++);
        ViewKit::Shape(root, name, engine::ShapeKind::Rectangle, wall.size, ViewKit::kWall,
                       ViewKit::kWallLayer, wall.center - origin);
        // A lighter strip along the top (or the right of an upright wall) gives the walls depth.
        const bool flat = wall.size.x >= wall.size.y;
        const engine::Vec2 edge = flat ? engine::Vec2{wall.size.x, wall.size.y * kWallTopShare}
                                       : engine::Vec2{wall.size.x * kWallTopShare, wall.size.y};
        const engine::Vec2 shift = flat ? engine::Vec2{0.0f, (wall.size.y - edge.y) * 0.5f}
                                        : engine::Vec2{(wall.size.x - edge.x) * 0.5f, 0.0f};
        ViewKit::Shape(root, name + "Top", engine::ShapeKind::Rectangle, edge, ViewKit::kWallTop,
                       ViewKit::kWallLayer, wall.center - origin + shift);
    }
}

}  // namespace game
