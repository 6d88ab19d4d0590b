/*
 * Builds the hand, the cell frame and the footprints out of simple shapes parented to the object
 * the caller passes in. No state is kept here: placing, turning, mirroring and hiding the result
 * is done on that parent object. Each part's position is relative to the parent's origin, which is
 * the fingertip, the cell centre or the point on the path.
 */
#include "game/ui/TutorialView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr Color kSkin = Color::FromRgb(0xFFEB3B);
constexpr Color kSkinShade = Color::FromRgb(0xF9C623);
constexpr Color kOutline = Color::FromRgb(0x5D4037);
constexpr Color kCuff = Color::FromRgb(0x42A5F5);
constexpr Color kRing = {1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kPrint = {0.42f, 0.94f, 0.42f, 0.9f};
constexpr float kOutlineWidth = 0.07f;
constexpr float kHandTilt = -28.0f;  // degrees: the finger points down and a little left

/// A filled rounded piece with a darker rim one outline width wider on every side.
void Piece(engine::GameObject& parent, const char* name, Vec2 size, Vec2 at, Color fill,
           int layer) {
    auto& rim =
        ViewKit::Shape(parent, std::string(name) + "Rim", ShapeKind::RoundedRectangle,
                       size + Vec2{2 * kOutlineWidth, 2 * kOutlineWidth}, kOutline, layer, at);
    // Half the shorter side gives fully rounded ends, and adding the outline width keeps the rim's
    // curve parallel to the body's. For the finger, 0.2 by 0.62, the body radius is 0.1 and the
    // 0.34 by 0.76 rim gets 0.17.
    rim.SetCornerRadius(std::min(size.x, size.y) * 0.5f + kOutlineWidth);
    auto& body = ViewKit::Shape(parent, name, ShapeKind::RoundedRectangle, size, fill, layer, at);
    body.SetCornerRadius(std::min(size.x, size.y) * 0.5f);
}

}  // namespace

void TutorialView::DressHand(engine::GameObject& hand) {
    constexpr int kBack = ViewKit::kPopupLayer;
    auto& ring = ViewKit::Shape(hand, "TapRing", ShapeKind::Circle, {0.5f, 0.5f}, kRing, kBack);
    ring.SetOutline(true);
    ring.SetThickness(0.06f);
    engine::GameObject& art = ViewKit::Node(hand, "Art");
    // Only the art node is tilted, about the fingertip's origin, so the ring beside it stays put.
    art.transform().SetLocalRotation(kHandTilt);
    // Drawn pointing straight down from the fingertip at the origin, then tilted.
    Piece(art, "Cuff", {0.62f, 0.2f}, {0.1f, 1.2f}, kCuff, kBack);
    Piece(art, "Palm", {0.62f, 0.56f}, {0.1f, 0.86f}, kSkin, kBack);
    Piece(art, "Thumb", {0.18f, 0.36f}, {-0.24f, 0.74f}, kSkinShade, kBack);
    Piece(art, "Knuckles", {0.44f, 0.2f}, {0.2f, 0.58f}, kSkinShade, kBack);
    // A length of 0.62 centred at y 0.31 puts the lower end at y 0, level with the pivot; moving
    // one number without the other lifts the fingertip off the target.
    Piece(art, "Finger", {0.2f, 0.62f}, {-0.08f, 0.31f}, kSkin, kBack);
    ViewKit::Shape(art, "Nail", ShapeKind::Circle, {0.1f, 0.1f}, Color::FromRgb(0xFFF9C4), kBack,
                   {-0.08f, 0.1f});
}

void TutorialView::DressMarker(engine::GameObject& marker) {
    // At 0.96 the frame leaves 0.09 clear on each side of a 0.78 slot.
    auto& frame = ViewKit::Shape(marker, "Frame", ShapeKind::RoundedRectangle, {0.96f, 0.96f},
                                 kSkin, ViewKit::kHintLayer);
    frame.SetOutline(true);
    frame.SetThickness(0.08f);
    frame.SetCornerRadius(0.14f);
    // The low alpha of 0.22 keeps the cell readable through the fill.
    auto& glow = ViewKit::Shape(marker, "Glow", ShapeKind::RoundedRectangle, {0.86f, 0.86f},
                                {1.0f, 0.92f, 0.23f, 0.22f}, ViewKit::kHintLayer);
    glow.SetCornerRadius(0.1f);
}

void TutorialView::DressFootprint(engine::GameObject& print, bool left) {
    // With +x as the walking direction, left is +y. The sole lies ahead of the origin and the heel
    // behind it, so rotating the print by the path's heading makes it point along the walk.
    const float side = left ? 0.09f : -0.09f;
    ViewKit::Shape(print, "Sole", ShapeKind::Circle, {0.26f, 0.14f}, kPrint,
                   ViewKit::kFloorMarkLayer, {0.05f, side});
    ViewKit::Shape(print, "Heel", ShapeKind::Circle, {0.12f, 0.11f}, kPrint,
                   ViewKit::kFloorMarkLayer, {-0.14f, side});
}

}  // namespace game
