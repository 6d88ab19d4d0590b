/*
 * Animates a ring and a circle of sparkles purely from the time left on the PooledEffect of the
 * same object. Awake builds the shapes once; LateUpdate recomputes size, alpha and positions from
 * scratch each frame. Nothing accumulates, so a reused burst starts over without a reset.
 */
#include "game/ui/UpgradeBurstView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ui/PooledEffect.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

constexpr int kSparkles = 8;
constexpr float kPi = 3.14159265f;
constexpr engine::Color kBurst = engine::Color::FromRgb(0xFFE082);

}  // namespace

void UpgradeBurstView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "Burst");
    auto& ring = ViewKit::Shape(root, "Ring", engine::ShapeKind::Circle, {1.0f, 1.0f}, kBurst,
                                ViewKit::kPopupLayer);
    ring.SetOutline(true);
    ring.SetThickness(0.1f);
    ring_ = &ring;
    engine::GameObject& sparkles = ViewKit::Node(root, "Sparkles");
    for (int i = 0; i < kSparkles; ++i)
        ViewKit::Shape(sparkles, "Sparkle" + std::to_string(i), engine::ShapeKind::Circle,
                       {0.12f, 0.12f}, i % 2 ? ViewKit::kGold : engine::Color::White(),
                       ViewKit::kPopupLayer);
    sparkles_ = &sparkles;
}

void UpgradeBurstView::LateUpdate() {
    const PooledEffect* effect = gameObject().GetComponent<PooledEffect>();
    // Falling back to 1 avoids dividing by a zero lifetime.
    const float life = effect && effect->lifetime > 0.0f ? effect->lifetime : 1.0f;
    // A lifetime of 0.8 with 0.2 remaining gives 0.75. Without an effect the burst rests at its
    // first pose.
    progress_ = effect ? std::clamp(1.0f - effect->remaining() / life, 0.0f, 1.0f) : 0.0f;
    // Fast at first, slow at the end: half the life gives 0.75, so the ring is then 1.45 wide on
    // its way from 0.4 to 1.8. The fade uses the plain progress and stays linear.
    const float eased = 1.0f - (1.0f - progress_) * (1.0f - progress_);
    if (engine::ShapeRenderer* ring = ring_.Get()) {
        const float size = 0.4f + 1.4f * eased;
        ring->SetSize({size, size});
        ring->SetAlpha(1.0f - progress_);
    }
    if (engine::GameObject* sparkles = sparkles_.Get()) {
        const auto& children = sparkles->transform().children();
        for (size_t i = 0; i < children.size(); ++i) {
            // Eight sparkles sit 45 degrees apart; the 0.3 radian offset keeps them off the axes.
            const float angle = 2.0f * kPi * static_cast<float>(i) / kSparkles + 0.3f;
            const float r = 0.2f + 0.9f * eased;
            children[i]->SetLocalPosition(
                {std::cos(angle) * r, std::sin(angle) * r + 0.3f * eased, 0.0f});
            const float s = 1.0f - 0.8f * progress_;
            children[i]->SetLocalScale({s, s, 1.0f});
        }
    }
}

}  // namespace game
