#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Boss;
class Room;

/// A pooled homing bullet: flies at 9 units per second to its boss and hits within 0.2.
///
/// Object layout: the bullet object carries the Bullet; its child "Visual" is the look, shown
/// from Active() on. Pooled bullets go back to the pool on impact; a one-off bullet (made when
/// the pool has none of its look) is destroyed instead.
class Bullet : public engine::Component {
public:
    static constexpr float kSpeed = 9.0f;        // world units per second
    static constexpr float kHitDistance = 0.2f;  // in the plane
    static constexpr const char* kVisualChild = "Visual";

    engine::Handle<Boss> boss;
    engine::Handle<Room> room;
    float damage = 0.0f;
    int level = 0;
    bool fire = false;
    bool hit = false;
    engine::Handle<engine::GameObject> visual;
    /// Where the bullet came from in the shared pool; poolId 0 for a one-off bullet.
    int poolGroup = 0;
    int poolId = 0;

    void Spawn(Room* room, Boss* boss, float dmg, int level);
    void Active();
    void OnHit();

    /// A bullet object with its hidden visual child, under `parent` (a root object when null).
    static Bullet& Make(engine::GameObject* parent, const std::string& name);

    /// The rotation in degrees (about z, world) that turns a bullet's up axis along the unit
    /// vector `direction`; within 0.001 degrees of the exact angle, at a fraction of atan2's cost.
    static float UpAngleDegrees(engine::Vec2 direction);

protected:
    void Update() override;

private:
    void Release();
    void FaceAlong(engine::Transform& t, engine::Vec2 direction);
};

}  // namespace game
