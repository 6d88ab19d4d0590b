/*
 * Dresses a supply crate with its picture, once, when the component wakes. Awake looks up two
 * named children of the crate's object and hangs plain shapes under the first and a turned
 * pointing hand under the second. Nothing is updated per frame and no handles are kept, so the
 * picture moves, shows and hides with those children.
 */
#include "game/ui/AirdropSupplyView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/AirdropSupply.h"
#include "game/ui/TutorialView.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr Color kWood = Color::FromRgb(0xB07A3C);
constexpr Color kPlank = Color::FromRgb(0x6E4A22);
constexpr Color kCross = Color::FromRgb(0x4CD964);
constexpr Color kCanopy = Color::FromRgb(0xE8554E);
constexpr Color kCanopyStripe = Color::FromRgb(0xF4F7FB);
constexpr Color kCord = Color::FromRgb(0xD5DEE8);

constexpr int kLayer = ViewKit::kEffectLayer;
constexpr Vec2 kCanopyAt{0.0f, 1.55f};
constexpr Vec2 kCanopySize{1.9f, 1.0f};

// The node sits at `from` and the line's end is given relative to it, hence `to - from`. Both
// points are in the parent's space.
engine::ShapeRenderer& Line(engine::GameObject& parent, const char* name, Vec2 from, Vec2 to,
                            Color color, float thickness, int layer) {
    auto& line = ViewKit::Shape(parent, name, ShapeKind::Line, {}, color, layer, from);
    line.SetThickness(thickness);
    line.SetLineEnd(to - from);
    return line;
}

// Pieces share one layer and are made from back to front, so the call order is all that sets the
// stacking here. The side cords start at x = ±0.855, y = 1.45, just inside the canopy's edge, and
// the canopy made after them covers their ends.
void DrawCrate(engine::GameObject& render) {
    const Vec2 box = AirdropSupply::kSize * 0.9f;
    // Cords from the canopy's rim to the crate's top corners.
    const float rimY = kCanopyAt.y - 0.1f;
    Line(render, "CordL", {-kCanopySize.x * 0.45f, rimY}, {-box.x * 0.45f, box.y * 0.5f}, kCord,
         0.035f, kLayer);
    Line(render, "CordM", {0.0f, rimY - 0.35f}, {0.0f, box.y * 0.5f}, kCord, 0.035f, kLayer);
    Line(render, "CordR", {kCanopySize.x * 0.45f, rimY}, {box.x * 0.45f, box.y * 0.5f}, kCord,
         0.035f, kLayer);
    ViewKit::Shape(render, "Canopy", ShapeKind::Circle, kCanopySize, kCanopy, kLayer, kCanopyAt);
    // Stripe and core keep the canopy's full height and narrow only in width: 0.684 and 0.228 of
    // 1.9. The core repeats the canopy's colour, which splits the stripe into two pale bands.
    ViewKit::Shape(render, "Stripe", ShapeKind::Circle, {kCanopySize.x * 0.36f, kCanopySize.y},
                   kCanopyStripe, kLayer, kCanopyAt);
    ViewKit::Shape(render, "Core", ShapeKind::Circle, {kCanopySize.x * 0.12f, kCanopySize.y},
                   kCanopy, kLayer, kCanopyAt);

    ViewKit::Shape(render, "Shadow", ShapeKind::Rectangle, box + Vec2{0.1f, 0.1f}, ViewKit::kShadow,
                   kLayer, {0.05f, -0.06f});
    ViewKit::Shape(render, "Box", ShapeKind::Rectangle, box, kWood, kLayer);
    auto& frame =
        ViewKit::Shape(render, "Frame", ShapeKind::Rectangle, box * 0.92f, kPlank, kLayer);
    frame.SetOutline(true);
    frame.SetThickness(0.07f);
    ViewKit::Shape(render, "CrossH", ShapeKind::Rectangle, {box.x * 0.55f, box.y * 0.18f}, kCross,
                   kLayer);
    ViewKit::Shape(render, "CrossV", ShapeKind::Rectangle, {box.x * 0.18f, box.y * 0.55f}, kCross,
                   kLayer);
}

/// The lessons' pointing hand, turned over so that its fingertip points up at the crate.
void DrawHand(engine::GameObject& hand) {
    // The half turn goes on a node of its own, leaving the hand child's own rotation alone.
    engine::GameObject& pointer = ViewKit::Node(hand, "Pointer");
    pointer.transform().SetLocalRotation(180.0f);
    TutorialView::DressHand(pointer);
}

}  // namespace

// Either child may be missing; its part is then left undrawn.
void AirdropSupplyView::Awake() {
    if (engine::Transform* render = transform().Find(AirdropSupply::kRenderChild))
        DrawCrate(render->gameObject());
    if (engine::Transform* hand = transform().Find(AirdropSupply::kHandChild))
        DrawHand(hand->gameObject());
}

}  // namespace game
