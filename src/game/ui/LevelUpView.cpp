/*
 * Builds the badge once on waking, then bobs its arrow every frame. The arrow's three lines hang
 * under one node, so moving that node moves them together.
 */
#include "game/ui/LevelUpView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::ShapeKind;

}  // namespace

void LevelUpView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "LevelUp");
    ViewKit::Shape(root, "Plate", ShapeKind::RoundedRectangle, {3.0f, 0.7f},
                   ViewKit::kBossBar.WithAlpha(0.9f), ViewKit::kPopupLayer)
        .SetCornerRadius(0.3f);
    // Shifted right to leave room for the arrow at the left end.
    ViewKit::Label(root, "Text", "BOSS LEVEL UP", 0.4f, ViewKit::kGold, ViewKit::kPopupLayer,
                   {0.25f, 0.0f});
    engine::GameObject& arrow = ViewKit::Node(root, "Arrow", {-1.15f, 0.0f});
    auto line = [&arrow](const char* name, engine::Vec2 from, engine::Vec2 to) {
        auto& l = ViewKit::Shape(arrow, name, ShapeKind::Line, {}, ViewKit::kGold,
                                 ViewKit::kPopupLayer, from);
        l.SetThickness(0.09f);
        // The end point is relative to the line's start, hence the subtraction.
        l.SetLineEnd(to - from);
    };
    line("Shaft", {0.0f, -0.2f}, {0.0f, 0.2f});
    line("HeadL", {-0.14f, 0.05f}, {0.0f, 0.21f});
    line("HeadR", {0.14f, 0.05f}, {0.0f, 0.21f});
    arrow_ = &arrow;
}

void LevelUpView::LateUpdate() {
    // Uses scaled time, so the arrow stops when the game does. At 8 radians a second one bob takes
    // about 0.79 seconds.
    time_ += engine::Engine::Get().time().deltaTime();
    if (engine::GameObject* arrow = arrow_.Get())
        arrow->transform().SetLocalPosition({-1.15f, 0.06f * std::sin(time_ * 8.0f), 0.0f});
}

}  // namespace game
