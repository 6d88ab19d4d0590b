/*
 * Draws a boss recovery station and drives its lid from the skeleton's animation. Awake builds the
 * pad, the glowing inside and the lid, and gives the station's batteries a shape; LateUpdate turns
 * the animation on track 0 into an openness value that sets the lid's scale and the glow.
 */
#include "game/ui/StationView.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/RecoverHPBoss.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;

constexpr Color kPad = Color::FromRgb(0x3A4252);
constexpr Color kLid = Color::FromRgb(0x9FB4C8);
constexpr Color kInside = Color::FromRgb(0x7CFFB2);
constexpr Color kBattery = Color::FromRgb(0x5BD46A);
constexpr float kLidHeight = 0.62f;

}  // namespace

// Opening at progress 0.25 gives 0.25 and closing at 0.25 gives 0.75, so the lid meets the open
// idle's 1 without a jump. Other names count as shut.
float StationView::Openness(const std::string& animation, float progress) {
    if (animation == RecoverHPBoss::kOpen) return progress;
    if (animation == RecoverHPBoss::kIdleOpen) return 1.0f;
    if (animation == RecoverHPBoss::kClose) return 1.0f - progress;
    return 0.0f;
}

void StationView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "StationView");
    ViewKit::Shape(root, "Pad", ShapeKind::RoundedRectangle, {1.3f, 0.86f}, kPad,
                   ViewKit::kPropLayer)
        .SetCornerRadius(0.16f);
    glow_ = &ViewKit::Shape(root, "Inside", ShapeKind::RoundedRectangle, {1.08f, kLidHeight},
                            kInside, ViewKit::kPropLayer);
    // The node sits on the inside's top edge, at 0.31, and its plate and cross hang 0.31 below it.
    // Scaling the node in y therefore folds them upwards instead of towards their middle.
    engine::GameObject& lid = ViewKit::Node(root, "Lid", {0.0f, kLidHeight * 0.5f});
    ViewKit::Shape(lid, "Plate", ShapeKind::Rectangle, {1.08f, kLidHeight}, kLid,
                   ViewKit::kPropLayer, {0.0f, -kLidHeight * 0.5f});
    ViewKit::Shape(lid, "CrossA", ShapeKind::Rectangle, {0.36f, 0.11f}, ViewKit::kAlarm,
                   ViewKit::kPropLayer, {0.0f, -kLidHeight * 0.5f});
    ViewKit::Shape(lid, "CrossB", ShapeKind::Rectangle, {0.11f, 0.36f}, ViewKit::kAlarm,
                   ViewKit::kPropLayer, {0.0f, -kLidHeight * 0.5f});
    lid_ = &lid;
    if (const auto* station = gameObject().GetComponent<RecoverHPBoss>())
        for (const auto& battery : station->batteries)
            if (engine::GameObject* b = battery.Get())
                if (!b->GetComponent<engine::ShapeRenderer>())
                    b->AddComponent<engine::ShapeRenderer>(ShapeKind::RoundedRectangle,
                                                           engine::Vec2{0.18f, 0.3f}, kBattery)
                        .SetSortingOrder(ViewKit::kEffectLayer);
}

void StationView::LateUpdate() {
    engine::GameObject* lid = lid_.Get();
    if (!lid) return;
    const auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    std::string anim;
    float p = 0.0f;
    // Without a playing track the lid is shut. Fully open leaves a scale of 0.15, so a strip of
    // the lid stays visible.
    openness_ = ViewKit::TrackProgress(skeleton, 0, &anim, &p) ? Openness(anim, p) : 0.0f;
    // The lid folds up towards the top edge of the pad.
    lid->transform().SetLocalScale({1.0f, 1.0f - 0.85f * openness_, 1.0f});
    time_ += engine::Engine::Get().time().deltaTime();
    // While open, the alpha swings between 0.2 and 1; shut, it rests at 0.3. The clock is scaled
    // time, so the pulse stops at time scale 0.
    if (engine::ShapeRenderer* glow = glow_.Get())
        glow->SetColor(
            kInside.WithAlpha(openness_ > 0.0f ? 0.6f + 0.4f * std::sin(time_ * 6.0f) : 0.3f));
}

}  // namespace game
