#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class AirdropSupply;
class Boss;
class Character;
class Level;
struct MapTemplate;

/// Puts the world views on a night's actors as they appear: the building, rooms, doors,
/// computers, cells, stations and obstacles once the map is built, the characters, the supply
/// crate, and the bosses of the roster (devices get theirs from their cell's view, pooled effects and bullets
/// from their pool templates). One per level scene, on its own object; made by the scene
/// builder when the night is drawn. The views only read the actors; nothing here changes play.
class WorldViews : public engine::Component {
public:
    /// Creates the scene's binder on an object named "WorldViews".
    static WorldViews& Install();

    static void AttachMap(Level& level, const MapTemplate& map);
    static void AttachCharacter(Character& character);
    static void AttachBoss(Boss& boss);
    static void AttachCrate(AirdropSupply& crate);
    /// Gives a resource pop-up object its icon ("Icon", a coin or bolt disc) and text ("Text").
    static void DressResourcePopup(engine::GameObject& popup);

    bool mapBound() const { return static_cast<bool>(level_); }

protected:
    void LateUpdate() override;

private:
    engine::Handle<Level> level_;
    engine::Handle<AirdropSupply> crate_;
    size_t bossesSeen_ = 0;
    bool charactersBound_ = false;
};

}  // namespace game
