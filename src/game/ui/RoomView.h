#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/level/MapTemplate.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class Room;

/// A room on screen: its floor tinted by who works there (the player's room teal with a bright
/// rim and "You", a bot's room with its owner's name, a free room plain with "Free"), a red
/// blinking rim while its door is being hit or its owner is exposed, and the wreck of its door
/// once the door is gone. Sits on the room's object; reads the Room every LateUpdate.
class RoomView : public engine::Component {
public:
    /// Seconds a room counts as under attack after its door last lost hit points.
    static constexpr float kAttackMemory = 1.2f;

    explicit RoomView(const RoomTemplate& tpl);

    /// The door lost hit points within the last kAttackMemory seconds, the owner's portrait
    /// shows its under-attack marker, or the owner sits with no door left.
    bool underAttack() const { return underAttack_; }
    bool ownedByPlayer() const { return ownedByPlayer_; }
    /// What the room's label reads ("You", the owner's skin name, "Free").
    const std::string& ownerText() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Build();
    void Refresh();
    bool DoorUnderAttack(const Room& room);

    MapArea floor_;
    engine::Vec2 door_;
    engine::Vec2 doorSize_;
    bool doorBelow_ = true;
    bool built_ = false;
    bool hadDoor_ = false;
    bool underAttack_ = false;
    bool ownedByPlayer_ = false;
    float lastDoorHp_ = -1.0f;
    float attackTimer_ = 0.0f;
    float blink_ = 0.0f;

    engine::Handle<engine::ShapeRenderer> floorShape_;
    engine::Handle<engine::ShapeRenderer> rim_;
    engine::Handle<engine::TextRenderer> label_;
    engine::Handle<engine::GameObject> wreck_;
};

}  // namespace game
