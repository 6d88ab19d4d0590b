/*
 * Draws a lightning bolt from line segments with a glow and a flash, and animates them by the age
 * of the pooled effect. Awake builds the shapes once and keeps handles to them. LateUpdate has no
 * timer of its own: it works out each look from the PooledEffect's remaining time, so a reused
 * strike needs no reset here.
 */
#include "game/ui/LightningView.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ui/PooledEffect.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

constexpr engine::Color kBolt = engine::Color::FromRgb(0xFFF59D);
constexpr engine::Color kGlow = engine::Color::FromRgb(0xB388FF, 0.6f);

// The bolt's corners from its top down to the boss, in world units.
constexpr std::array<engine::Vec2, 6> kCorners = {{{0.3f, LightningView::kHeight},
                                                   {-0.35f, 3.2f},
                                                   {0.25f, 2.4f},
                                                   {-0.3f, 1.4f},
                                                   {0.2f, 0.7f},
                                                   {0.0f, 0.0f}}};

}  // namespace

void LightningView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "Bolt");
    glow_ = &ViewKit::Shape(root, "Glow", engine::ShapeKind::Circle, {1.6f, 1.0f}, kGlow,
                            ViewKit::kPopupLayer);
    // Each segment joins a corner to the next, so six corners give five segments. The first ends
    // at (-0.65, -1.3) relative to its start.
    for (size_t i = 0; i + 1 < kCorners.size(); ++i) {
        auto& line = ViewKit::Shape(root, "Segment" + std::to_string(i), engine::ShapeKind::Line,
                                    {1.0f, 1.0f}, kBolt, ViewKit::kPopupLayer, kCorners[i]);
        line.SetLineEnd({kCorners[i + 1].x - kCorners[i].x, kCorners[i + 1].y - kCorners[i].y});
        line.SetThickness(0.16f);
        bolt_.emplace_back(&line);
    }
    flash_ = &ViewKit::Shape(root, "Flash", engine::ShapeKind::Circle, {0.9f, 0.9f},
                             engine::Color::White(), ViewKit::kPopupLayer);
}

void LightningView::LateUpdate() {
    if (!ViewKit::Drawn()) return;
    const PooledEffect* effect = gameObject().GetComponent<PooledEffect>();
    // A lifetime of zero or less falls back to kLifetime, which keeps the division below valid.
    // With no PooledEffect, progress stays at 0.
    const float life = effect && effect->lifetime > 0.0f ? effect->lifetime : kLifetime;
    const float progress =
        effect ? std::clamp(1.0f - effect->remaining() / life, 0.0f, 1.0f) : 0.0f;
    // Two flickers, then the fade.
    const bool flicker = progress > 0.18f && progress < 0.28f;
    // At progress 0.2 the bolt drops to 0.35 instead of 0.96; at 0.5 it is back on the curve at
    // 0.75.
    const float alpha = flicker ? 0.35f : 1.0f - progress * progress;
    for (const auto& handle : bolt_)
        if (engine::ShapeRenderer* line = handle.Get()) line->SetAlpha(alpha);
    if (engine::ShapeRenderer* flash = flash_.Get()) {
        const float size = 0.5f + 1.2f * progress;
        flash->SetSize({size, size});
        flash->SetAlpha(1.0f - progress);
    }
    if (engine::ShapeRenderer* glow = glow_.Get()) {
        glow->SetSize({1.2f + 1.6f * progress, 0.7f + 0.9f * progress});
        // Starts from 0.6 to match the opacity in kGlow.
        glow->SetAlpha(0.6f * (1.0f - progress));
    }
}

}  // namespace game
