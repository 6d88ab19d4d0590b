/*
 * Draws the level-up badge from shapes and text, then each frame bobs its arrow and pulls the
 * badge into the clear part of the screen. Awake builds the nodes and keeps handles to the two
 * that move. Only the badge's root node is offset, never the effect object, so the effect's own
 * position stays as it was set.
 */
#include "game/ui/LevelUpView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/ui/HudLayout.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::ShapeKind;

}  // namespace

void LevelUpView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "LevelUp");
    ViewKit::Shape(root, "Plate", ShapeKind::RoundedRectangle, {2 * kHalfWidth, 2 * kHalfHeight},
                   ViewKit::kBossBar.WithAlpha(0.9f), ViewKit::kPopupLayer)
        .SetCornerRadius(0.3f);
    ViewKit::Label(root, "Text", "BOSS LEVEL UP", 0.4f, ViewKit::kGold, ViewKit::kPopupLayer,
                   {0.25f, 0.0f});
    engine::GameObject& arrow = ViewKit::Node(root, "Arrow", {-1.15f, 0.0f});
    auto line = [&arrow](const char* name, engine::Vec2 from, engine::Vec2 to) {
        auto& l = ViewKit::Shape(arrow, name, ShapeKind::Line, {}, ViewKit::kGold,
                                 ViewKit::kPopupLayer, from);
        // A line's end is relative to its start, hence the subtraction below.
        l.SetThickness(0.09f);
        l.SetLineEnd(to - from);
    };
    line("Shaft", {0.0f, -0.2f}, {0.0f, 0.2f});
    line("HeadL", {-0.14f, 0.05f}, {0.0f, 0.21f});
    line("HeadR", {0.14f, 0.05f}, {0.0f, 0.21f});
    arrow_ = &arrow;
    badge_ = &root;
}

void LevelUpView::LateUpdate() {
    time_ += engine::Engine::Get().time().deltaTime();
    if (engine::GameObject* arrow = arrow_.Get())
        arrow->transform().SetLocalPosition({-1.15f, 0.06f * std::sin(time_ * 8.0f), 0.0f});
    KeepOnScreen();
}

void LevelUpView::KeepOnScreen() {
    engine::GameObject* badge = badge_.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!badge || !camera) return;
    // The effect's scale enlarges the badge's pixels too. The floor keeps a zero scale from
    // causing a division by zero at the end.
    const float scale = std::max(std::abs(transform().localScale().x), 1e-3f);
    const float ppu = camera->pixelsPerUnit() * scale;
    const engine::Vec2 at = camera->WorldToScreen(transform().position());
    const engine::Rect clear = HudLayout::ClearScreen();
    // Pixels to move the badge's centre by so that its edges are inside the clear screen.
    const auto shift = [](float centre, float half, float low, float high) {
        // With the clear screen starting at x = 24 and a half width of 150 px, a centre at 100 has
        // its left edge at -50 and moves by 74.
        if (centre - half < low) return low - (centre - half);
        if (centre + half > high) return high - (centre + half);
        return 0.0f;
    };
    const float dx = shift(at.x, kHalfWidth * ppu, clear.x, clear.x + clear.width);
    const float dy = shift(at.y, kHalfHeight * ppu, clear.y, clear.y + clear.height);
    // Measured from the effect and not from the badge's last place, so offsets do not add up over
    // frames.
    badge->transform().SetLocalPosition({dx / ppu, dy / ppu, 0.0f});
}

}  // namespace game
