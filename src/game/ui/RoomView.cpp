/*
 * Draws a room's floor, rim, owner label and door wreck, and keeps them in step with the Room
 * component on the same object. Awake builds the shapes once from the template's areas; each
 * LateUpdate then works out ownership and danger and sets colours, text and visibility from them.
 * The attack state carries over between frames through the last seen door hit points and a
 * countdown, so Refresh is meant to run once per frame.
 */
#include "game/ui/RoomView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/Character.h"
#include "game/level/CharacterButton.h"
#include "game/level/CharacterState.h"
#include "game/level/Door.h"
#include "game/level/Room.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr float kRimThickness = 0.12f;
constexpr float kRimInset = 0.18f;
constexpr float kBlinkPerSecond = 3.0f;
constexpr const char* kPlayerText = "You";
constexpr const char* kFreeText = "Free";
constexpr Color kWreck = Color::FromRgb(0x6B5646);

}  // namespace

// Keeps copies of the template's areas, as Build trims the floor later. The door counts as below
// when its y is less than the floor centre's.
RoomView::RoomView(const RoomTemplate& tpl)
    : floor_(tpl.floor),
      door_(tpl.door),
      doorSize_(tpl.doorSize),
      doorBelow_(tpl.door.y < tpl.floor.center.y) {}

void RoomView::Awake() {
    Build();
}

void RoomView::Build() {
    if (built_) return;
    built_ = true;
    engine::GameObject& root = ViewKit::Node(gameObject(), "RoomView");
    // The authored floor reaches into the door's gap; the drawn one stops at the door line.
    const float farEdge = floor_.center.y + (doorBelow_ ? 0.5f : -0.5f) * floor_.size.y;
    // Example: a floor centred at y 0 with height 6 and a door at y -2.5 has its far edge at 3, so
    // the drawn floor is 5.5 high and centred at 0.25.
    floor_.size.y = std::abs(farEdge - door_.y);
    floor_.center.y = (farEdge + door_.y) * 0.5f;
    // Template positions are in world space while the shapes hang under this object, so its own
    // position is taken off.
    const Vec2 centre = floor_.center - transform().position().xy();
    floorShape_ = &ViewKit::Shape(root, "Floor", ShapeKind::Rectangle, floor_.size,
                                  ViewKit::kRoomFloor, ViewKit::kRoomFloorLayer, centre);
    // The inset applies on both sides, so the rim is 0.36 smaller than the floor in width and
    // height and stays inside it.
    auto& rim = ViewKit::Shape(root, "Rim", ShapeKind::RoundedRectangle,
                               floor_.size - Vec2{kRimInset, kRimInset} * 2.0f,
                               ViewKit::kPlayerMark, ViewKit::kFloorMarkLayer, centre);
    rim.SetOutline(true);
    rim.SetThickness(kRimThickness);
    rim.SetCornerRadius(0.3f);
    rim.gameObject().SetActive(false);
    rim_ = &rim;

    // The label sits in the corner farthest from the door, where nothing else is drawn.
    const float side = doorBelow_ ? 1.0f : -1.0f;
    // One unit in from the left edge and half a unit in from the edge opposite the door.
    const Vec2 corner =
        centre + Vec2{-floor_.size.x * 0.5f + 1.0f, side * (floor_.size.y * 0.5f - 0.5f)};
    label_ = &ViewKit::Label(root, "Owner", kFreeText, 0.36f, ViewKit::kTextDim,
                             ViewKit::kLabelLayer, corner);

    engine::GameObject& wreck =
        ViewKit::Node(root, "DoorWreck", door_ - transform().position().xy());
    const Vec2 shard{doorSize_.x * 0.42f, doorSize_.y * 0.6f};
    ViewKit::Shape(wreck, "ShardL", ShapeKind::Rectangle, shard, kWreck, ViewKit::kDoorLayer,
                   {-doorSize_.x * 0.3f, 0.08f})
        .transform()
        .SetLocalRotation(24.0f);
    ViewKit::Shape(wreck, "ShardR", ShapeKind::Rectangle, shard, ViewKit::Shade(kWreck, 0.8f),
                   ViewKit::kDoorLayer, {doorSize_.x * 0.32f, -0.06f})
        .transform()
        .SetLocalRotation(-17.0f);
    ViewKit::Shape(wreck, "Gap", ShapeKind::Rectangle, {doorSize_.x, 0.08f}, ViewKit::kAlarm,
                   ViewKit::kDoorLayer);
    wreck.SetActive(false);
    wreck_ = &wreck;
}

const std::string& RoomView::ownerText() const {
    // Gives the returned reference something lasting to point at when the label is gone.
    static const std::string empty;
    return label_ ? label_->text() : empty;
}

// Compares the door's hit points with the previous frame's. A drop sets the timer to 1.2 s, which
// then runs down by scaled time, so steps of 0.1 s without a new hit keep the alarm on for about
// 12 frames, and a pause holds it.
bool RoomView::DoorUnderAttack(const Room& room) {
    const float dt = engine::Engine::Get().time().deltaTime();
    const Door* door = room.door.Get();
    if (door && door->isActive) {
        // A negative last value means there is no earlier reading, so the first frame only records
        // one. The small margin ignores rounding noise.
        if (lastDoorHp_ >= 0.0f && door->hpCurrent < lastDoorHp_ - 1e-3f)
            attackTimer_ = kAttackMemory;
        lastDoorHp_ = door->hpCurrent;
        if (door->hitEffectPlaying()) attackTimer_ = std::max(attackTimer_, 0.4f);
    } else {
        // Forgets the reading, so a door that becomes active later is not compared with old hit
        // points.
        lastDoorHp_ = -1.0f;
    }
    attackTimer_ = std::max(0.0f, attackTimer_ - dt);
    return attackTimer_ > 0.0f;
}

void RoomView::LateUpdate() {
    Refresh();
}

void RoomView::Refresh() {
    const Room* room = gameObject().GetComponent<Room>();
    if (!room || !floorShape_ || !rim_ || !label_ || !wreck_) return;
    const Character* owner = room->owner();
    ownedByPlayer_ = owner && owner->isPlayer;
    if (room->door) hadDoor_ = true;
    // A room that has not yet had a door shows no wreck; hadDoor_ is set once and stays set.
    const bool doorGone = hadDoor_ && !room->door;
    const bool ownerAlive = owner && owner->state != CharacterState::Dead;
    const CharacterButton* portrait = owner ? owner->characterButton.Get() : nullptr;
    // DoorUnderAttack must stay on the left of the or: it advances the timer, and a short circuit
    // would skip that.
    const bool struck = DoorUnderAttack(*room) || (portrait && portrait->attackMarker());
    // A free room or one with a dead owner raises no alarm, even while its wreck is shown.
    underAttack_ = ownerAlive && (struck || doorGone);

    floorShape_->SetColor(ownedByPlayer_ ? ViewKit::kPlayerFloor
                          : owner        ? ViewKit::kBotFloor
                                         : ViewKit::kRoomFloor);
    ViewKit::Show(*wreck_, doorGone);

    // Uses unscaled time so the blink goes on while the game is paused. The absolute sine peaks
    // once per unit, giving three pulses a second with alpha between 0.55 and 1.
    blink_ += engine::Engine::Get().time().unscaledDeltaTime() * kBlinkPerSecond;
    const bool rimShown = ownedByPlayer_ || underAttack_;
    ViewKit::Show(rim_->gameObject(), rimShown);
    if (rimShown) {
        const float pulse = 0.55f + 0.45f * std::abs(std::sin(blink_ * 3.14159265f));
        rim_->SetColor(underAttack_ ? ViewKit::kAlarm.WithAlpha(pulse) : ViewKit::kPlayerMark);
    }

    if (ownedByPlayer_) {
        ViewKit::SetText(*label_, kPlayerText);
        label_->SetColor(ViewKit::kPlayerMark);
        label_->SetFontSize(0.5f);
    } else if (owner) {
        ViewKit::SetText(*label_, owner->nameSkin());
        label_->SetColor(owner->state == CharacterState::Dead ? ViewKit::kTextDim.WithAlpha(0.5f)
                                                              : ViewKit::kTextDim);
        label_->SetFontSize(0.34f);
    } else {
        ViewKit::SetText(*label_, kFreeText);
        label_->SetColor(ViewKit::kTextDim.WithAlpha(0.7f));
        label_->SetFontSize(0.34f);
    }
    // Comes after the font size is set, because the readability check depends on it.
    ViewKit::Show(label_->gameObject(), ViewKit::Readable(label_->fontSize()));
}

}  // namespace game
