/*
 * Builds a character's shapes once in Awake, then redraws their state every frame in LateUpdate. A
 * frame takes the skin's colours and the pose from the skeleton, applies the pose to the look node
 * and the colours to its parts, then settles the dead eyes, the dust and the name tag. The
 * Character and the skeleton are only read here, so the view follows the game and never drives it.
 * Both may be missing: without a Character nothing is updated, without a skeleton the rest pose is
 * drawn.
 */
#include "game/ui/CharacterView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/Character.h"
#include "game/level/CharacterAnimation.h"
#include "game/ui/HudLayout.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr int kLayer = ViewKit::kCharacterLayer;
constexpr Color kEyeWhite = Color::FromRgb(0xFFFFFF);
constexpr Color kDust = {0.85f, 0.85f, 0.9f, 0.45f};

// Multiplies the colour by the pose's tint, then moves it towards white by the flash: a channel of
// 0.4 with a flash of 0.5 becomes 0.4 + 0.6 * 0.5 = 0.7. Alpha takes the tint only, so a flash
// does not undo a fade.
Color Apply(const engine::Pose& pose, Color color) {
    Color c{color.r * pose.tint.r, color.g * pose.tint.g, color.b * pose.tint.b,
            color.a * pose.tint.a};
    // Beyond 0..1 the blend below would run past white or darken the colour.
    const float flash = std::clamp(pose.flash, 0.0f, 1.0f);
    return {c.r + (1.0f - c.r) * flash, c.g + (1.0f - c.g) * flash, c.b + (1.0f - c.b) * flash,
            c.a};
}

}  // namespace

// Looks at track 0 only. The typing pose is sampled with the track entry's own time and duration,
// so it keeps pace with the animation it replaces.
engine::Pose CharacterView::PoseFor(const engine::SkeletonAnimation& skeleton) {
    const engine::TrackEntry* entry = skeleton.state().Current(0);
    if (entry && entry->animation == CharacterAnimation::kComputer) {
        engine::Pose pose =
            engine::SamplePose(engine::PoseKind::Work, entry->animationTime(), entry->duration);
        // SamplePose is not told which way the skeleton faces, so the mirroring is done here.
        return skeleton.flipX ? pose.FlippedX() : pose;
    }
    return skeleton.currentPose();
}

void CharacterView::Awake() {
    engine::Transform* modelTransform = transform().Find("Model");
    // Without a "Model" child the character's own object carries both the skeleton and the look.
    engine::GameObject& model = modelTransform ? modelTransform->gameObject() : gameObject();
    skeleton_ = model.GetComponent<engine::SkeletonAnimation>();

    ViewKit::Shape(gameObject(), "Shadow", ShapeKind::Circle, {0.55f, 0.2f}, ViewKit::kShadow,
                   kLayer, {0.0f, -0.28f});
    // The dust hangs on the character's object, as the shadow does, and not on the look, so the
    // pose's hops and leans do not carry it along.
    engine::GameObject& dust = ViewKit::Node(gameObject(), "Dust");
    for (int i = 0; i < 2; ++i)
        ViewKit::Shape(dust, "Puff" + std::to_string(i), ShapeKind::Circle, {0.14f, 0.14f}, kDust,
                       kLayer);
    dust.SetActive(false);
    dust_ = &dust;

    // A node of its own for the pose: LateUpdate overwrites its position, rotation and scale,
    // which leaves the Model's own transform alone.
    engine::GameObject& look = ViewKit::Node(model, "Look");
    look_ = &look;
    // The white of the body, head and hair is a placeholder; LateUpdate colours them from the
    // skin.
    parts_[kBody] = &ViewKit::Shape(look, "Body", ShapeKind::RoundedRectangle, {0.46f, 0.42f},
                                    Color::White(), kLayer, {0.0f, -0.05f});
    parts_[kBody]->SetCornerRadius(0.14f);
    parts_[kHead] = &ViewKit::Shape(look, "Head", ShapeKind::Circle, {0.42f, 0.4f}, Color::White(),
                                    kLayer, {0.0f, 0.33f});
    parts_[kHair] = &ViewKit::Shape(look, "Hair", ShapeKind::RoundedRectangle, {0.44f, 0.14f},
                                    Color::White(), kLayer, {-0.01f, 0.5f});
    parts_[kHair]->SetCornerRadius(0.07f);
    parts_[kEye] = &ViewKit::Shape(look, "Eye", ShapeKind::Circle, {0.1f, 0.12f}, kEyeWhite, kLayer,
                                   {0.1f, 0.35f});
    engine::GameObject& dead = ViewKit::Node(look, "DeadEyes", {0.08f, 0.35f});
    for (int i = 0; i < 2; ++i) {
        // Two strokes crossing at the node's centre: the first runs from (-0.06, -0.06) to (0.06,
        // 0.06), the second from (-0.06, 0.06) to (0.06, -0.06).
        auto& line =
            ViewKit::Shape(dead, i == 0 ? "CrossA" : "CrossB", ShapeKind::Line, {},
                           Color::FromRgb(0x20242C), kLayer, {-0.06f, i == 0 ? -0.06f : 0.06f});
        line.SetThickness(0.035f);
        line.SetLineEnd({0.12f, i == 0 ? 0.12f : -0.12f});
    }
    dead.SetActive(false);
    deadEyes_ = &dead;

    const Character* character = gameObject().GetComponent<Character>();
    // Read once for the arrow and for the tag's size and colour, so isPlayer has to be set before
    // this Awake runs.
    const bool player = character && character->isPlayer;
    engine::GameObject& marker = ViewKit::Node(gameObject(), "Tag", {0.0f, kTagAbove});
    if (player) {
        auto& arrow = ViewKit::Shape(marker, "Arrow", ShapeKind::Circle, {0.16f, 0.16f},
                                     ViewKit::kPlayerMark, ViewKit::kLabelLayer, {0.0f, -0.22f});
        (void)arrow;
    }
    // A bot's tag starts empty and gets its skin's name in LateUpdate.
    tag_ = &ViewKit::Label(marker, "Name", player ? "You" : "", player ? 0.34f : 0.24f,
                           player ? ViewKit::kPlayerMark : ViewKit::kTextDim, ViewKit::kLabelLayer);
    marker_ = &marker;
}

void CharacterView::LateUpdate() {
    const Character* character = gameObject().GetComponent<Character>();
    engine::GameObject* look = look_.Get();
    if (!character || !look) return;
    const engine::SkeletonAnimation* skeleton = skeleton_.Get();
    time_ += engine::Engine::Get().time().deltaTime();

    // Skin colours, with neutral ones when the skin does not dress a slot.
    const Color fallback = ViewKit::NameColor(
        skeleton && !skeleton->skinName().empty() ? skeleton->skinName() : character->nameSkin());
    base_[kBody] = ViewKit::SkinColor(skeleton, "body", fallback);
    base_[kHead] = ViewKit::SkinColor(skeleton, "head", Color::FromRgb(0xF1C9A5));
    base_[kHair] = ViewKit::SkinColor(skeleton, "hair", ViewKit::Shade(fallback, 0.55f));
    base_[kEye] = ViewKit::SkinColor(skeleton, "eyes", kEyeWhite);

    pose_ = skeleton ? PoseFor(*skeleton) : engine::Pose::Rest();
    // The pose replaces the look's transform instead of adding to it, so nothing builds up from
    // frame to frame.
    look->transform().SetLocalPosition({pose_.offset, 0.0f});
    look->transform().SetLocalRotation(pose_.rotation);
    look->transform().SetLocalScale({pose_.scale.x, pose_.scale.y, 1.0f});
    // Starts from base_ and not from the colour the part has now; otherwise the tint would be
    // multiplied in again every frame.
    for (int i = 0; i < kParts; ++i)
        if (engine::ShapeRenderer* part = parts_[static_cast<size_t>(i)].Get())
            part->SetColor(Apply(pose_, base_[static_cast<size_t>(i)]));

    // Taken from the character's state, so the crossed eyes do not wait for an animation to play
    // or end.
    const bool dead = character->state == CharacterState::Dead;
    if (deadEyes_) ViewKit::Show(*deadEyes_, dead);
    if (parts_[kEye]) ViewKit::Show(parts_[kEye]->gameObject(), !dead);

    // Dust puffs behind the feet while running.
    std::string anim;
    const bool running =
        ViewKit::TrackProgress(skeleton, 0, &anim, nullptr) && anim == CharacterAnimation::kRun;
    if (engine::GameObject* dust = dust_.Get()) {
        ViewKit::Show(*dust, running);
        if (running) {
            // The dust node is not mirrored with the skeleton, so the side behind the character is
            // picked by hand.
            const float back = skeleton && skeleton->flipX ? 1.0f : -1.0f;
            const auto& puffs = dust->transform().children();
            for (size_t i = 0; i < puffs.size(); ++i) {
                // Each puff runs 2.5 cycles a second, the second half a cycle after the first. At
                // time_ 0.3 the phases are 0.75 and 0.25; the first puff is then about 0.37 behind
                // the character, at height -0.2 and scale 1.2.
                const float phase = std::fmod(time_ * 2.5f + 0.5f * static_cast<float>(i), 1.0f);
                puffs[i]->SetLocalPosition(
                    {back * (0.18f + 0.25f * phase), -0.26f + 0.08f * phase, 0.0f});
                const float s = 0.6f + 0.8f * phase;
                puffs[i]->SetLocalScale({s, s, 1.0f});
            }
        }
    }

    if (engine::TextRenderer* tag = tag_.Get()) {
        // Set every frame, so the tag follows a change of skin.
        if (!character->isPlayer) ViewKit::SetText(*tag, character->nameSkin());
        // Seated, a character is named by its room's label instead.
        const bool shown = ViewKit::Readable(tag->fontSize()) && !dead &&
                           character->state != CharacterState::OnWorking;
        // Hides the whole marker and not just the label, which takes the player's arrow with it.
        if (marker_) ViewKit::Show(*marker_, shown);
    }
    PlaceTag();
}

// Chooses the tag's side afresh every frame, also while the tag is hidden, so it is already in
// place when it shows again.
void CharacterView::PlaceTag() {
    engine::GameObject* marker = marker_.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!marker || !camera) return;
    // Over the head, unless that is under the HUD's top bar: then under the feet.
    const engine::Vec3 at = transform().position();
    // Measures where the tag's top edge would be over the head, even while the tag is under the
    // feet. Testing its actual place would make it jump back and forth near the bar.
    const float top = camera->WorldToScreen({at.x, at.y + kTagAbove + kTagHalfHeight, at.z}).y;
    const engine::Rect clear = HudLayout::ClearScreen();
    // Screen y grows upwards here: with a clear area from 200 and 1500 high, a top edge at 1720
    // lies past 1700 and sends the tag under the feet.
    const bool under = top > clear.y + clear.height;
    marker->transform().SetLocalPosition({0.0f, under ? -kTagBelow : kTagAbove, 0.0f});
}

}  // namespace game
