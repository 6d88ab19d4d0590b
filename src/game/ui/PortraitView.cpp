/*
 * Builds a portrait from five flat images and repaints them each frame from an interface skeleton.
 * Awake finds the skeleton, fixes the portrait's side length and creates the images; LateUpdate
 * then reads the skeleton's pose and skin, picks a colour per part, and tints, moves and scales
 * the images. The box tables, the part names and the image array share one index order, that of
 * the Part enum, so a change to one must be made in the others.
 */
#include "game/ui/PortraitView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

/// One part of the portrait: centre and size as shares of the portrait's side.
struct PartBox {
    Vec2 centre;
    Vec2 size;
    float roundness;  // corner radius as a share of the smaller side (0.5 = round)
};

// Rows follow the Part enum. With a side of 80, the eye is centred at (8, 4.8), measures 8.8 by
// 10.4 and gets a corner radius of 8.8 * 0.5 = 4.4.
constexpr PartBox kCharacterParts[] = {
    {{0.0f, 0.0f}, {1.0f, 1.0f}, 0.5f},     // back
    {{0.0f, -0.3f}, {0.62f, 0.4f}, 0.35f},  // body
    {{0.0f, 0.05f}, {0.5f, 0.48f}, 0.5f},   // head
    {{0.0f, 0.26f}, {0.52f, 0.16f}, 0.5f},  // hair
    {{0.1f, 0.06f}, {0.11f, 0.13f}, 0.5f},  // eye
};
// The boss reuses the same five slots: its belly takes the kHead index and its crest takes kHair.
constexpr PartBox kBossParts[] = {
    {{0.0f, 0.0f}, {1.0f, 1.0f}, 0.5f},      // back
    {{0.0f, -0.12f}, {0.74f, 0.7f}, 0.35f},  // body
    {{0.0f, -0.2f}, {0.42f, 0.3f}, 0.4f},    // belly
    {{0.0f, 0.3f}, {0.6f, 0.16f}, 0.3f},     // crest
    {{0.1f, 0.05f}, {0.14f, 0.14f}, 0.5f},   // eye
};

// Multiplies by the pose's tint, then blends towards white by the clamped flash, leaving alpha
// alone: a flash of 0.5 lifts a channel from 0.4 to 0.7. Greying comes last, so a flash on a
// greyed portrait stays grey, and even full white ends at 0.6.
Color Posed(const engine::Pose& pose, Color c, bool grey) {
    Color out{c.r * pose.tint.r, c.g * pose.tint.g, c.b * pose.tint.b, c.a * pose.tint.a};
    const float f = std::clamp(pose.flash, 0.0f, 1.0f);
    out = {out.r + (1 - out.r) * f, out.g + (1 - out.g) * f, out.b + (1 - out.b) * f, out.a};
    if (!grey) return out;
    const float y = 0.3f * out.r + 0.59f * out.g + 0.11f * out.b;
    return {y * 0.6f, y * 0.6f, y * 0.6f, out.a};
}

}  // namespace

void PortraitView::Awake() {
    skeleton_ = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
    // The side is read once, here, so a later resize of the widget does not rescale the parts. It
    // is the shorter side, at least 8; without a RectTransform the default of 80 stays.
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>())
        size_ = std::max(8.0f, std::min(rect->sizeDelta().x, rect->sizeDelta().y));
    const PartBox* boxes = kind_ == Kind::Boss ? kBossParts : kCharacterParts;
    static constexpr const char* kNames[kParts] = {"Back", "Body", "Head", "Hair", "Eye"};
    for (int i = 0; i < kParts; ++i) {
        const PartBox& box = boxes[i];
        engine::GameObject& part = engine::UIFactory::CreateImage(
            gameObject(), kNames[i], box.centre * size_, box.size * size_, Color::White());
        auto* image = part.GetComponent<engine::Image>();
        // The parts are decoration and must not catch clicks meant for the widget they sit on.
        image->SetRaycastTarget(false);
        image->SetCornerRadius(std::min(box.size.x, box.size.y) * size_ * box.roundness);
        parts_[static_cast<size_t>(i)] = image;
    }
}

void PortraitView::LateUpdate() {
    if (!ViewKit::Drawn()) return;  // nothing is shown
    engine::SkeletonGraphic* skeleton = skeleton_.Get();
    // Starts the idle loop only when track 0 is empty, so an animation set elsewhere is not cut
    // off, and only when the skeleton has one by that name.
    if (skeleton && skeleton->currentAnimation(0).empty() &&
        skeleton->skeletonData().FindAnimation("idle"))
        skeleton->SetAnimation(0, "idle", true);
    const engine::Pose pose = skeleton ? skeleton->currentPose() : engine::Pose::Rest();
    const Color fallback = ViewKit::NameColor(skeleton ? skeleton->skinName() : std::string{});
    Color colors[kParts];
    colors[kBack] = Color::FromRgb(kind_ == Kind::Boss ? 0x3A1F27 : 0x223044);
    if (kind_ == Kind::Boss) {
        const Color body = ViewKit::SkinColor(skeleton, "body", fallback);
        colors[kBody] = body;
        colors[kHead] = ViewKit::SkinColor(skeleton, "belly", ViewKit::Shade(body, 1.25f));
        colors[kHair] = ViewKit::SkinColor(skeleton, "crest", ViewKit::Shade(body, 0.5f));
        colors[kEye] = ViewKit::SkinColor(skeleton, "eyes", Color::FromRgb(0xFF3B30));
    } else {
        colors[kBody] = ViewKit::SkinColor(skeleton, "body", fallback);
        colors[kHead] = ViewKit::SkinColor(skeleton, "head", Color::FromRgb(0xF1C9A5));
        colors[kHair] = ViewKit::SkinColor(skeleton, "hair", ViewKit::Shade(fallback, 0.55f));
        colors[kEye] = ViewKit::SkinColor(skeleton, "eyes", Color::White());
    }
    // The pose moves everything but the round backing (a world unit of offset is 0.9 of the side).
    const Vec2 shift = pose.offset * (size_ * 0.9f);
    const PartBox* boxes = kind_ == Kind::Boss ? kBossParts : kCharacterParts;
    for (int i = 0; i < kParts; ++i) {
        engine::Image* image = parts_[static_cast<size_t>(i)].Get();
        if (!image) continue;
        // The backing takes neither tint, flash nor greying, and the next line keeps it from
        // moving.
        image->SetColor(i == kBack ? colors[i] : Posed(pose, colors[i], greyed_));
        if (i == kBack) continue;
        auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const Vec2 centre = boxes[i].centre * size_;
        // The signed scale mirrors the centres while the images take its absolute value: at a side
        // of 80, a scale.x of -1 moves the eye from x 8 to -8 without turning the image inside
        // out.
        rect->SetAnchoredPosition(
            {centre.x * pose.scale.x + shift.x, centre.y * pose.scale.y + shift.y});
        image->transform().SetLocalScale({std::abs(pose.scale.x), std::abs(pose.scale.y), 1.0f});
    }
}

}  // namespace game
