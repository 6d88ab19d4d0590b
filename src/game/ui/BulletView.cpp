/*
 * Builds a bullet's look from a trail, a glow and a core, and restyles them from the level stored
 * on the Bullet beside it. Awake creates the shapes white and keeps handles to them. LateUpdate
 * then recolours and resizes them when that level differs from the last one shown, so a pooled
 * bullet fired again at another level is updated without rebuilding.
 */
#include "game/ui/BulletView.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/Bullet.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;

}  // namespace

// Levels outside 0 to 9 take the nearest end of the table, so 12 gives the tenth colour and -1 the
// first.
Color BulletView::LevelColor(int gunLevel) {
    static constexpr std::array<Color, 10> kLevels = {
        Color::FromRgb(0xFFF176), Color::FromRgb(0xFFD54F), Color::FromRgb(0xFFB74D),
        Color::FromRgb(0xFF8A65), Color::FromRgb(0xFF6E6E), Color::FromRgb(0xF06292),
        Color::FromRgb(0xBA68C8), Color::FromRgb(0x9575CD), Color::FromRgb(0x64B5F6),
        Color::FromRgb(0x4DD0E1)};
    return kLevels[static_cast<size_t>(std::clamp(gunLevel, 0, 9))];
}

// Grows in a straight line from 0.12 at level 0 to 0.255 at level 9, with the same clamping as the
// colours.
float BulletView::LevelSize(int gunLevel) {
    return 0.12f + 0.015f * static_cast<float>(std::clamp(gunLevel, 0, 9));
}

void BulletView::Awake() {
    const Bullet* bullet = gameObject().GetComponent<Bullet>();
    engine::GameObject* visual = bullet ? bullet->visual.Get() : nullptr;
    if (!visual) {
        engine::Transform* t = transform().Find(Bullet::kVisualChild);
        visual = t ? &t->gameObject() : &gameObject();
    }
    auto& trail = ViewKit::Shape(*visual, "Trail", ShapeKind::Line, {}, Color::White(),
                                 ViewKit::kBulletLayer, {0.0f, -0.05f});
    trail.SetLineEnd({0.0f, -0.35f});
    trail_ = &trail;
    glow_ = &ViewKit::Shape(*visual, "Glow", ShapeKind::Circle, {0.3f, 0.3f}, Color::White(),
                            ViewKit::kBulletLayer);
    core_ = &ViewKit::Shape(*visual, "Core", ShapeKind::RoundedRectangle, {0.12f, 0.24f},
                            Color::White(), ViewKit::kBulletLayer);
    core_->SetCornerRadius(0.06f);
}

void BulletView::LateUpdate() {
    // Leaving before shownLevel_ is written means a level change made while nothing is drawn is
    // still applied on the next drawn frame.
    if (!ViewKit::Drawn()) return;  // nothing is shown
    const Bullet* bullet = gameObject().GetComponent<Bullet>();
    if (!bullet || bullet->level == shownLevel_) return;
    shownLevel_ = bullet->level;
    const Color color = LevelColor(bullet->level);
    const float size = LevelSize(bullet->level);
    if (auto* core = core_.Get()) {
        core->SetColor(color);
        // Twice as tall as wide with a radius of half the width, which rounds the ends fully:
        // level 4 gives 0.18 by 0.36 with radius 0.09.
        core->SetSize({size, size * 2.0f});
        core->SetCornerRadius(size * 0.5f);
    }
    if (auto* glow = glow_.Get()) {
        glow->SetColor(color.WithAlpha(0.35f));
        glow->SetSize({size * 2.4f, size * 2.4f});
    }
    if (auto* trail = trail_.Get()) {
        trail->SetColor(color.WithAlpha(0.5f));
        trail->SetThickness(size * 0.6f);
    }
}

}  // namespace game
