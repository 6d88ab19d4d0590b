#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Boss;
class Room;

/// A pooled homing bullet: flies at 9 units per second to its boss and hits within 0.2.
class Bullet : public engine::Component {
public:
    engine::Handle<Boss> boss;
    engine::Handle<Room> room;
    float damage = 0.0f;
    int level = 0;
    bool fire = false;
    bool hit = false;
    engine::Handle<engine::GameObject> visual;

    void Spawn(Room* room, Boss* boss, float dmg, int level);
    void Active();
    void OnHit();

protected:
    void Update() override;
};

}  // namespace game
