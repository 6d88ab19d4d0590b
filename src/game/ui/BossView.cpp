/*
 * Draws a boss from simple shapes and moves them with its skeleton's pose. Awake builds the body,
 * crest, bar, blood drops and stars under the boss's named children and keeps handles to them.
 * LateUpdate then reads the pose each frame, writes it to the look node and the colours, and
 * refreshes the bar, blood and stars in turn. Game state is only read here, from the Boss
 * component and the skeletons, and never changed. A missing child leaves its handle empty, and the
 * code that would use it skips that part.
 */
#include "game/ui/BossView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/Boss.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr float kPi = 3.14159265f;
constexpr int kLayer = ViewKit::kBossLayer;
constexpr float kBarWidth = 1.0f;
constexpr float kBarHeight = 0.13f;
constexpr int kDrops = 4;
constexpr int kStars = 3;
constexpr float kBarBelowFeet = -0.68f;  // the hit-point bar's height under the boss's centre
constexpr float kStarsHeight = 0.64f;    // the stun stars' circle over the boss's centre

// Multiplies the colour by the pose's tint, then blends it towards white by the flash, held to
// 0..1. A channel of 0.4 under a neutral tint and a flash of 0.5 becomes 0.4 + 0.6 * 0.5 = 0.7.
// Alpha takes the tint but not the flash, so a fading boss stays faded while it flashes.
Color Apply(const engine::Pose& pose, Color color) {
    Color c{color.r * pose.tint.r, color.g * pose.tint.g, color.b * pose.tint.b,
            color.a * pose.tint.a};
    const float flash = std::clamp(pose.flash, 0.0f, 1.0f);
    return {c.r + (1.0f - c.r) * flash, c.g + (1.0f - c.g) * flash, c.b + (1.0f - c.b) * flash,
            c.a};
}

engine::GameObject* Child(engine::Component& c, const std::string& name) {
    engine::Transform* t = c.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// Builds each part once. Without a model child the shadow and look hang on the boss's own object,
// and without a skeleton the size, crest shape and crest colour fall back to defaults.
void BossView::Awake() {
    engine::GameObject* model = Child(*this, Boss::kModelChild);
    if (model) skeleton_ = model->GetComponent<engine::SkeletonAnimation>();
    const engine::SkeletonAnimation* skeleton = skeleton_.Get();

    // The shadow goes with the model, which slides aside when the boss takes its place at a door.
    ViewKit::Shape(model ? *model : gameObject(), "Shadow", ShapeKind::Circle, {0.9f, 0.3f},
                   ViewKit::kShadow, kLayer, {0.0f, -0.38f});
    // The pose goes on this extra node and not on the model, because LateUpdate overwrites the
    // node's position, rotation and scale and would wipe out the model's slide at a door.
    engine::GameObject& look = ViewKit::Node(model ? *model : gameObject(), "Look");
    look_ = &look;
    const engine::SkinPart* body = skeleton ? skeleton->skin().Find("body") : nullptr;
    // A skin scale of 2 is held to 1.6, and a skin without a body part gives 1. The value is kept
    // because LateUpdate multiplies it into each pose's scale.
    size_ = body ? std::clamp(body->scale, 0.6f, 1.6f) : 1.0f;
    look.transform().SetLocalScale({size_, size_, 1.0f});

    const engine::SkinPart* crest = skeleton ? skeleton->skin().Find("crest") : nullptr;
    // Kept for LateUpdate, which recolours the crest from it each frame.
    crestColor_ = crest ? crest->color : Color::FromRgb(0x3A2F3F);
    // The crest is made before the body on the same layer, so that capes and hoods belong behind
    // it.
    BuildCrest(look, crest ? crest->shape : std::string{"horns"});
    // White is only a starting colour for the parts; LateUpdate paints them. Eyes and mouth sit
    // right of the centre, so the unmirrored boss looks to the right.
    parts_[kBody] = &ViewKit::Shape(look, "Body", ShapeKind::RoundedRectangle, {0.8f, 0.78f},
                                    Color::White(), kLayer, {0.0f, 0.05f});
    parts_[kBody]->SetCornerRadius(0.28f);
    parts_[kBelly] = &ViewKit::Shape(look, "Belly", ShapeKind::RoundedRectangle, {0.46f, 0.34f},
                                     Color::White(), kLayer, {0.04f, -0.1f});
    parts_[kBelly]->SetCornerRadius(0.15f);
    parts_[kEyeL] = &ViewKit::Shape(look, "EyeL", ShapeKind::Circle, {0.13f, 0.13f}, Color::White(),
                                    kLayer, {0.08f, 0.2f});
    parts_[kEyeR] = &ViewKit::Shape(look, "EyeR", ShapeKind::Circle, {0.13f, 0.13f}, Color::White(),
                                    kLayer, {0.27f, 0.2f});
    parts_[kMouth] = &ViewKit::Shape(look, "Mouth", ShapeKind::Rectangle, {0.22f, 0.06f},
                                     Color::White(), kLayer, {0.18f, 0.04f});

    if (engine::GameObject* canvas = Child(*this, Boss::kCanvasChild)) {
        // The bar hangs under the boss's feet: above its head it would cover the bar of the door
        // it is battering.
        const engine::Vec2 under =
            engine::Vec2{0.0f, kBarBelowFeet} -
            (canvas->transform().position().xy() - transform().position().xy());
        // The canvas's own offset from the boss is taken out of `under`, so the bar lands 0.68
        // below the boss's centre wherever the canvas sits. With the canvas 1.0 above the centre,
        // the local height is -0.68 - 1.0 = -1.68. This holds for a canvas that is neither scaled
        // nor turned.
        engine::GameObject& bar = ViewKit::Node(*canvas, "HpBar", under);
        bar_ = &bar;
        ViewKit::Shape(bar, "Back", ShapeKind::Rectangle, {kBarWidth + 0.06f, kBarHeight + 0.06f},
                       ViewKit::kBarBack, ViewKit::kBarLayer);
        barFill_ = &ViewKit::Shape(bar, "Fill", ShapeKind::Rectangle, {kBarWidth, kBarHeight},
                                   ViewKit::kBossBar, ViewKit::kBarLayer);
        auto& lv = ViewKit::Label(bar, "Level", "", 0.24f, ViewKit::kGold, ViewKit::kLabelLayer,
                                  {-kBarWidth * 0.5f - 0.08f, 0.0f});
        // Right-aligned at x = -0.58, just left of the bar's back, so a longer level text grows
        // away from the bar.
        lv.SetHorizontalAlign(engine::HorizontalAlign::Right);
        levelText_ = &lv;
        hpText_ = &ViewKit::Label(bar, "Hp", "", 0.2f, ViewKit::kText, ViewKit::kLabelLayer,
                                  {0.0f, -0.22f});
    }

    // Blood children are numbered from 1 and the array from 0: child 1 goes to slot 0. A missing
    // child leaves its slot empty and the others keep their numbers.
    for (int k = 1; k <= 3; ++k) {
        engine::GameObject* host = Child(*this, Boss::kBloodChildPrefix + std::to_string(k));
        if (!host) continue;
        engine::GameObject& drops = ViewKit::Node(*host, "Drops");
        for (int i = 0; i < kDrops; ++i)
            ViewKit::Shape(drops, "Drop" + std::to_string(i), ShapeKind::Circle, {0.16f, 0.16f},
                           ViewKit::kBlood, ViewKit::kEffectLayer);
        // Hidden until AnimateBlood finds the matching hit animation running.
        drops.SetActive(false);
        blood_[static_cast<size_t>(k - 1)] = &drops;
    }
    if (engine::GameObject* stun = Child(*this, Boss::kStunChild)) {
        // Same correction as for the bar, this time to a point 0.64 above the boss's centre.
        const engine::Vec2 over = engine::Vec2{0.0f, kStarsHeight} -
                                  (stun->transform().position().xy() - transform().position().xy());
        engine::GameObject& stars = ViewKit::Node(*stun, "Stars", over);
        for (int i = 0; i < kStars; ++i) {
            ViewKit::Shape(stars, "Star" + std::to_string(i), ShapeKind::Circle, {0.22f, 0.22f},
                           ViewKit::kStun, ViewKit::kEffectLayer);
        }
        // This node is not switched on or off here; the stars show whenever the stun child above
        // it is active.
        stars_ = &stars;
    }
}

// Picks the crest's pieces by the skin's shape name. "none" leaves an empty crest node, and a name
// not listed here gets horns. LateUpdate recolours the direct children of this node, so new pieces
// must hang straight under it.
void BossView::BuildCrest(engine::GameObject& look, const std::string& shape) {
    engine::GameObject& crest = ViewKit::Node(look, "Crest");
    crest_ = &crest;
    const Color c = crestColor_;
    if (shape == "cape") {
        ViewKit::Shape(crest, "Cape", ShapeKind::RoundedRectangle, {1.0f, 0.7f}, c, kLayer,
                       {-0.08f, -0.02f})
            .SetCornerRadius(0.12f);
        // LateUpdate finds this piece by the name "Collar" to keep it lighter than the cape;
        // rename both together.
        ViewKit::Shape(crest, "Collar", ShapeKind::Rectangle, {0.86f, 0.12f},
                       ViewKit::Shade(c, 1.4f), kLayer, {0.0f, 0.4f});
    } else if (shape == "hood") {
        ViewKit::Shape(crest, "Hood", ShapeKind::Circle, {0.98f, 0.98f}, c, kLayer, {0.0f, 0.14f});
    } else if (shape == "crown") {
        // Three points at x = -0.2, 0 and 0.2, each turned by 45 degrees.
        for (int i = 0; i < 3; ++i)
            ViewKit::Shape(crest, "Point" + std::to_string(i), ShapeKind::Rectangle, {0.12f, 0.2f},
                           c, kLayer, {-0.2f + 0.2f * static_cast<float>(i), 0.5f})
                .transform()
                .SetLocalRotation(45.0f);
    } else if (shape == "rocks") {
        ViewKit::Shape(crest, "RockL", ShapeKind::RoundedRectangle, {0.3f, 0.26f}, c, kLayer,
                       {-0.32f, 0.32f});
        ViewKit::Shape(crest, "RockR", ShapeKind::RoundedRectangle, {0.26f, 0.22f}, c, kLayer,
                       {0.3f, 0.36f});
    } else if (shape == "none") {
        // a bare head
    } else {  // horns
        ViewKit::Shape(crest, "HornL", ShapeKind::Rectangle, {0.1f, 0.26f}, c, kLayer,
                       {-0.22f, 0.5f})
            .transform()
            .SetLocalRotation(20.0f);
        ViewKit::Shape(crest, "HornR", ShapeKind::Rectangle, {0.1f, 0.26f}, c, kLayer,
                       {0.22f, 0.5f})
            .transform()
            .SetLocalRotation(-20.0f);
    }
}

// Asks for activity in the whole hierarchy, so drops under a hidden parent do not count as shown.
bool BossView::bloodShown() const {
    for (const auto& b : blood_)
        if (b && b->activeInHierarchy()) return true;
    return false;
}

bool BossView::starsShown() const {
    return stars_ && stars_->activeInHierarchy();
}

// The pose is read first, since the colours below depend on it. Without a look node nothing is
// updated, the bar and effects included.
void BossView::LateUpdate() {
    engine::GameObject* look = look_.Get();
    if (!look) return;
    time_ += engine::Engine::Get().time().deltaTime();
    const engine::SkeletonAnimation* skeleton = skeleton_.Get();
    pose_ = skeleton ? skeleton->currentPose() : engine::Pose::Rest();
    // These are absolute values, not additions, so poses do not pile up from frame to frame and
    // anything else written to the look's transform is lost.
    look->transform().SetLocalPosition({pose_.offset, 0.0f});
    look->transform().SetLocalRotation(pose_.rotation);
    // The build and the pose multiply: size 1.2 with a pose scale of 0.9 draws at 1.08.
    look->transform().SetLocalScale({size_ * pose_.scale.x, size_ * pose_.scale.y, 1.0f});

    const Color body = ViewKit::SkinColor(skeleton, "body", Color::FromRgb(0x6E8B3D));
    // A skin without a belly colour gets a lighter shade of its own body colour, so the two still
    // match.
    const Color belly = ViewKit::SkinColor(skeleton, "belly", ViewKit::Shade(body, 1.25f));
    const Color eyes = ViewKit::SkinColor(skeleton, "eyes", Color::FromRgb(0xFF3B30));
    // Must follow the order of the Part enum, as the loop pairs colours and parts by index. The
    // eyes share one colour, and the mouth's is fixed for all skins.
    const Color colors[kParts] = {body, belly, eyes, eyes, Color::FromRgb(0x1A1014)};
    for (int i = 0; i < kParts; ++i)
        if (engine::ShapeRenderer* part = parts_[static_cast<size_t>(i)].Get())
            part->SetColor(Apply(pose_, colors[i]));
    if (engine::GameObject* crest = crest_.Get())
        for (engine::Transform* piece : crest->transform().children())
            if (auto* shape = piece->gameObject().GetComponent<engine::ShapeRenderer>())
                shape->SetColor(Apply(pose_, shape->gameObject().name() == "Collar"
                                                 ? ViewKit::Shade(crestColor_, 1.4f)
                                                 : crestColor_));
    RefreshBar();
    AnimateBlood();
    AnimateStars();
}

// Needs the Boss component on the same object and a built bar; otherwise it leaves everything as
// it was.
void BossView::RefreshBar() {
    const Boss* boss = gameObject().GetComponent<Boss>();
    engine::ShapeRenderer* fill = barFill_.Get();
    if (!boss || !fill) return;
    // The bar keeps under the model, which slides aside at a door.
    if (engine::GameObject* bar = bar_.Get())
        if (const engine::GameObject* look = look_.Get()) {
            const engine::Vec3 at = bar->transform().position();
            // Takes the x of the look's parent, not of the look itself, so the bar follows the
            // model's slide but not the sway and lunges of the pose. Height and depth stay as they
            // were.
            const float modelX =
                look->transform().parent() ? look->transform().parent()->position().x : at.x;
            bar->transform().SetPosition({modelX, at.y, at.z});
        }
    ViewKit::SetBarFill(*fill, kBarWidth, kBarHeight, boss->barFill());
    if (engine::TextRenderer* lv = levelText_.Get()) {
        // The text is set even while the label is too small to show, so it is already right when
        // it becomes readable.
        ViewKit::SetText(*lv, boss->levelText());
        ViewKit::Show(lv->gameObject(), ViewKit::Readable(lv->fontSize()));
    }
    if (engine::TextRenderer* hp = hpText_.Get()) {
        ViewKit::SetText(*hp, boss->hpText());
        ViewKit::Show(hp->gameObject(), ViewKit::Readable(hp->fontSize()));
    }
}

// Each blood child has a skeleton of its own, which serves as the clock: the progress of its track
// places, shrinks and hides the drops. Nothing is stored between frames.
void BossView::AnimateBlood() {
    for (size_t k = 0; k < blood_.size(); ++k) {
        engine::GameObject* drops = blood_[k].Get();
        if (!drops) continue;
        engine::GameObject* host = drops->parentObject();
        const auto* skeleton = host ? host->GetComponent<engine::SkeletonAnimation>() : nullptr;
        std::string anim;
        float p = 1.0f;
        // Slot 0 answers only to "Hit1", slot 1 to "Hit2" and slot 2 to "Hit3". Progress 1 means
        // the animation is over, so the drops hide instead of freezing at their last place.
        const bool playing = ViewKit::TrackProgress(skeleton, 0, &anim, &p) && p < 1.0f &&
                             anim == "Hit" + std::to_string(k + 1);
        ViewKit::Show(*drops, playing);
        if (!playing) continue;
        // Each of the three spatters throws its drops to a different side.
        const float spread = 0.2f + 0.6f * p;
        const auto& children = drops->transform().children();
        for (size_t i = 0; i < children.size(); ++i) {
            // Spatters start 1.9 radians apart and drops within one 0.7 apart. Slot 1, drop 2
            // flies at 0.6 + 1.9 + 1.4 = 3.9 radians.
            const float angle = 0.6f + static_cast<float>(k) * 1.9f + static_cast<float>(i) * 0.7f;
            const Vec2 d{std::cos(angle), std::sin(angle)};
            // The fall grows with the square of the progress, like gravity: -0.15 at half way,
            // -0.6 at the end. Meanwhile the spread goes from 0.2 to 0.8 and the drops shrink to
            // 0.4 of their size.
            const float fall = -0.6f * p * p;
            children[i]->SetLocalPosition({d.x * spread, d.y * spread * 0.8f + fall, 0.0f});
            const float s = 1.0f - 0.6f * p;
            children[i]->SetLocalScale({s, s, 1.0f});
        }
    }
}

void BossView::AnimateStars() {
    engine::GameObject* stars = stars_.Get();
    if (!stars || !stars->activeInHierarchy()) return;
    const auto& children = stars->transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        // The stars keep a third of a turn between them and go round at 5 radians per second,
        // about 1.26 seconds a lap.
        const float angle = time_ * 5.0f + 2.0f * kPi * static_cast<float>(i) / kStars;
        // The flat ellipse, 0.45 by 0.14, makes the circle look seen from the side; the size runs
        // from 0.5 at the top to 1.1 at the bottom.
        children[i]->SetLocalPosition({std::cos(angle) * 0.45f, std::sin(angle) * 0.14f, 0.0f});
        const float s = 0.8f - 0.3f * std::sin(angle);  // the nearer (lower) stars look bigger
        children[i]->SetLocalScale({s, s, 1.0f});
    }
}

}  // namespace game
