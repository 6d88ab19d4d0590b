/*
 * Draws a crate from plain shapes once, when the object wakes, taking its size from the object's
 * box collider so the picture matches the obstacle. Nothing is updated afterwards, so a later
 * change to the collider does not resize the crate.
 */
#include "game/ui/ItemView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;

constexpr Color kWood = Color::FromRgb(0xA07A4E);
constexpr Color kPlank = Color::FromRgb(0x7A5A36);

}  // namespace

void ItemView::Awake() {
    // Fallback for an object without a box collider.
    engine::Vec2 size{0.6f, 0.6f};
    if (const auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) size = box->size();
    engine::GameObject& root = ViewKit::Node(gameObject(), "Crate");
    ViewKit::Shape(root, "Shadow", ShapeKind::Rectangle, size + engine::Vec2{0.1f, 0.1f},
                   ViewKit::kShadow, ViewKit::kPropLayer, {0.04f, -0.05f});
    ViewKit::Shape(root, "Box", ShapeKind::Rectangle, size, kWood, ViewKit::kPropLayer);
    auto& frame = ViewKit::Shape(root, "Frame", ShapeKind::Rectangle, size * 0.92f, kPlank,
                                 ViewKit::kPropLayer);
    frame.SetOutline(true);
    frame.SetThickness(0.06f);
    // The two braces cross corner to corner. The line end is relative to its start: at size 0.6
    // BraceA starts at (-0.252, -0.252) and adds (0.504, 0.504), ending at (0.252, 0.252).
    for (int i = 0; i < 2; ++i) {
        auto& plank = ViewKit::Shape(root, i == 0 ? "BraceA" : "BraceB", ShapeKind::Line, {},
                                     kPlank, ViewKit::kPropLayer,
                                     {-size.x * 0.42f, (i == 0 ? -1.0f : 1.0f) * size.y * 0.42f});
        plank.SetThickness(0.06f);
        plank.SetLineEnd({size.x * 0.84f, (i == 0 ? 1.0f : -1.0f) * size.y * 0.84f});
    }
}

}  // namespace game
