/*
 * Draws a device from simple shapes and animates it from the state of the Tower on the same
 * object. Awake builds a shadow, a body with block, mark and name, and a level badge, keeping
 * handles to the parts that change later. LateUpdate then copies the skeleton's pose to the body,
 * recolours the block by level and readiness, and moves the trap's jaws or the gun's barrel. It
 * reads the device and does not change it.
 */
#include "game/ui/TowerView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/devices/TowerDeathMachine.h"
#include "game/devices/TowerFridge.h"
#include "game/devices/TowerShockEngine.h"
#include "game/devices/TowerSiren.h"
#include "game/devices/TowerTrap.h"
#include "game/level/Tower.h"
#include "game/level/TowerGun.h"
#include "game/ui/DoorView.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr Vec2 kBlock{0.72f, 0.72f};
constexpr Color kMark = Color::FromRgb(0xF4F7FB);
constexpr Color kDark = Color::FromRgb(0x1B1F27);
constexpr int kLayer = ViewKit::kTowerLayer;

// The shape stands at `from` and its end is stored relative to that: a line from (0.06, 0.2) to
// (-0.07, 0) gets the end (-0.13, -0.2).
engine::ShapeRenderer& Line(engine::GameObject& parent, const std::string& name, Vec2 from, Vec2 to,
                            Color color, float thickness = 0.07f) {
    auto& line = ViewKit::Shape(parent, name, ShapeKind::Line, {}, color, kLayer, from);
    line.SetThickness(thickness);
    line.SetLineEnd(to - from);
    return line;
}

engine::ShapeRenderer& Ring(engine::GameObject& parent, const std::string& name, float size,
                            Color color, Vec2 at = {}) {
    auto& ring = ViewKit::Shape(parent, name, ShapeKind::Circle, {size, size}, color, kLayer, at);
    ring.SetOutline(true);
    ring.SetThickness(0.05f);
    return ring;
}

/// Whether a cooldown device can fire (true for kinds without a cooldown).
bool Ready(const Tower& tower) {
    if (const auto* d = dynamic_cast<const TowerShockEngine*>(&tower)) return d->isCoolDown();
    if (const auto* d = dynamic_cast<const TowerDeathMachine*>(&tower)) return d->isCoolDown();
    if (const auto* d = dynamic_cast<const TowerFridge*>(&tower)) return d->isCoolDown();
    if (const auto* d = dynamic_cast<const TowerSiren*>(&tower)) return d->isCoolDown();
    // The trap is asked through IsAction instead of isCoolDown. A kind with no test here counts as
    // ready, so its block is not dimmed; a new cooldown kind needs its own line.
    if (const auto* d = dynamic_cast<const TowerTrap*>(&tower)) return d->IsAction();
    return true;
}

}  // namespace

// Gives the unshaded base colour. LateUpdate starts from it again each frame, so shading does not
// build up from one frame to the next.
TowerView::KindLook TowerView::Look(TowerType type) {
    switch (type) {
        case TowerType::Gun:
            return {Color::FromRgb(0x78909C), "GUN"};
        case TowerType::EnergyGenerator:
            return {Color::FromRgb(0x2F8FD0), "GEN"};
        case TowerType::RepairEngine:
            return {Color::FromRgb(0x4CAF6A), "REPAIR"};
        case TowerType::Atm1:
            return {Color::FromRgb(0xB8922E), "ATM1"};
        case TowerType::Atm2:
            return {Color::FromRgb(0xC49A2C), "ATM2"};
        case TowerType::Atm3:
            return {Color::FromRgb(0xD0A32A), "ATM3"};
        case TowerType::Atm4:
            return {Color::FromRgb(0xDDAE2A), "ATM4"};
        case TowerType::ShockEngine:
            return {Color::FromRgb(0x8E7CC3), "SHOCK"};
        case TowerType::Siren:
            return {Color::FromRgb(0xC0504D), "SIREN"};
        case TowerType::CoinEngine:
            return {Color::FromRgb(0xA8822A), "COIN"};
        case TowerType::Fridge:
            return {Color::FromRgb(0x5FB8C8), "ICE"};
        case TowerType::ScanMachine:
            return {Color::FromRgb(0x9C5FB5), "SCAN"};
        case TowerType::DeathMachine:
            return {Color::FromRgb(0x8B2E3A), "DEATH"};
        case TowerType::Trap:
            return {Color::FromRgb(0x8D6E55), "TRAP"};
        case TowerType::NavigationSystem:
            return {Color::FromRgb(0x3E9C8F), "NAV"};
        case TowerType::ChemicalBottle:
            return {Color::FromRgb(0x6FA23F), "CHEM"};
        case TowerType::PowerBooster:
            return {Color::FromRgb(0xD9733F), "BOOST"};
    }
    // Reached by a type with no case above, which still gets a visible block in the slot colour.
    return {ViewKit::kSlot, "?"};
}

void TowerView::Awake() {
    // The Tower has to be on the object before this runs: the kind is read once, and without a
    // device the view is built as a gun. Later colouring uses this stored kind.
    const Tower* tower = gameObject().GetComponent<Tower>();
    type_ = tower ? tower->type : TowerType::Gun;
    ViewKit::Shape(gameObject(), "Shadow", ShapeKind::Circle, {0.8f, 0.32f}, ViewKit::kShadow,
                   kLayer, {0.0f, -0.3f});
    // Only what hangs under the body follows the animation pose. The shadow and the level badge
    // are attached to the object itself, so they stay still while the body sways or stretches.
    engine::GameObject& body = ViewKit::Node(gameObject(), "Body");
    body_ = &body;
    auto& block = ViewKit::Shape(body, "Block", ShapeKind::RoundedRectangle, kBlock,
                                 Look(type_).color, kLayer);
    block.SetCornerRadius(0.14f);
    block_ = &block;
    BuildMark(body, type_);
    label_ = &ViewKit::Label(body, "Kind", std::string(Look(type_).label), 0.18f, kMark,
                             ViewKit::kLabelLayer, {0.0f, -0.26f});
    // Top left: the name runs along the bottom and the upgrade hint sits top right.
    engine::GameObject& badge = ViewKit::Node(gameObject(), "LevelBadge", {-0.3f, 0.3f});
    ViewKit::Shape(badge, "Back", ShapeKind::Circle, {0.26f, 0.26f}, kDark, ViewKit::kLabelLayer);
    levelText_ = &ViewKit::Label(badge, "Level", "1", 0.18f, ViewKit::kGold, ViewKit::kLabelLayer);
    badge_ = &badge;
}

// Draws the kind's symbol slightly above the middle of the block, leaving room for the name below.
// Only the gun and the trap store handles to their parts; for other kinds these stay empty, and
// the animation code skips them.
void TowerView::BuildMark(engine::GameObject& body, TowerType type) {
    engine::GameObject& mark = ViewKit::Node(body, "Mark", {0.0f, 0.06f});
    switch (type) {
        case TowerType::Gun: {
            ViewKit::Shape(mark, "Turret", ShapeKind::Circle, {0.36f, 0.36f}, kDark, kLayer);
            // The barrel node sits at the turret's centre and serves as the pivot. The tube points
            // straight up from it, which AnimateGun relies on when it turns an aim into an angle.
            // The flash is a child at 0.44, just past the tube's end at 0.36, so it turns with the
            // barrel.
            engine::GameObject& barrel = ViewKit::Node(mark, "Barrel");
            Line(barrel, "Tube", {}, {0.0f, 0.36f}, kMark, 0.1f);
            auto& flash =
                ViewKit::Shape(barrel, "Flash", ShapeKind::Circle, {0.2f, 0.2f},
                               Color::FromRgb(0xFFE082), ViewKit::kEffectLayer, {0.0f, 0.44f});
            flash.gameObject().SetActive(false);
            flash_ = &flash;
            barrel_ = &barrel;
            break;
        }
        case TowerType::EnergyGenerator:
        case TowerType::ShockEngine: {
            const Color bolt = type == TowerType::ShockEngine ? ViewKit::kStun : ViewKit::kEnergy;
            // The three strokes join end to end into a zigzag: (0.06, 0.2), (-0.07, 0), (0.07, 0),
            // (-0.06, -0.18). Moving one point means changing both strokes that share it.
            Line(mark, "Bolt1", {0.06f, 0.2f}, {-0.07f, 0.0f}, bolt, 0.08f);
            Line(mark, "Bolt2", {-0.07f, 0.0f}, {0.07f, 0.0f}, bolt, 0.08f);
            Line(mark, "Bolt3", {0.07f, 0.0f}, {-0.06f, -0.18f}, bolt, 0.08f);
            break;
        }
        case TowerType::RepairEngine:
            Line(mark, "Across", {-0.15f, 0.0f}, {0.15f, 0.0f}, kMark, 0.1f);
            Line(mark, "Down", {0.0f, -0.15f}, {0.0f, 0.15f}, kMark, 0.1f);
            break;
        case TowerType::Atm1:
        case TowerType::Atm2:
        case TowerType::Atm3:
        case TowerType::Atm4:
        case TowerType::CoinEngine:
            ViewKit::Shape(mark, "Coin", ShapeKind::Circle, {0.32f, 0.32f}, ViewKit::kGold, kLayer);
            Ring(mark, "CoinRim", 0.22f, ViewKit::Shade(ViewKit::kGold, 0.7f));
            break;
        case TowerType::Siren:
            ViewKit::Shape(mark, "Dome", ShapeKind::Circle, {0.34f, 0.34f}, ViewKit::kAlarm, kLayer,
                           {0.0f, 0.04f});
            ViewKit::Shape(mark, "Base", ShapeKind::Rectangle, {0.4f, 0.1f}, kDark, kLayer,
                           {0.0f, -0.12f});
            break;
        case TowerType::Fridge:
            // Three strokes of nearly equal length, about 0.32, cross at the centre roughly 60
            // degrees apart and form a six-pointed flake.
            Line(mark, "Flake1", {-0.16f, 0.0f}, {0.16f, 0.0f}, kMark);
            Line(mark, "Flake2", {-0.08f, -0.14f}, {0.08f, 0.14f}, kMark);
            Line(mark, "Flake3", {-0.08f, 0.14f}, {0.08f, -0.14f}, kMark);
            break;
        case TowerType::ScanMachine:
            Ring(mark, "Dish", 0.32f, kMark);
            Line(mark, "Sweep", {}, {0.12f, 0.1f}, kMark, 0.05f);
            break;
        case TowerType::DeathMachine:
            ViewKit::Shape(mark, "Skull", ShapeKind::Circle, {0.32f, 0.3f}, kMark, kLayer);
            ViewKit::Shape(mark, "EyeL", ShapeKind::Circle, {0.08f, 0.08f}, kDark, kLayer,
                           {-0.06f, 0.02f});
            ViewKit::Shape(mark, "EyeR", ShapeKind::Circle, {0.08f, 0.08f}, kDark, kLayer,
                           {0.06f, 0.02f});
            break;
        case TowerType::Trap: {
            // LateUpdate moves the jaws by child index, so this node must hold exactly these two
            // bars, with the upper one first. A third child would stop the movement.
            engine::GameObject& jaws = ViewKit::Node(mark, "Jaws");
            ViewKit::Shape(jaws, "Upper", ShapeKind::Rectangle, {0.4f, 0.08f}, kMark, kLayer,
                           {0.0f, 0.08f});
            ViewKit::Shape(jaws, "Lower", ShapeKind::Rectangle, {0.4f, 0.08f}, kMark, kLayer,
                           {0.0f, -0.08f});
            jaws_ = &jaws;
            break;
        }
        case TowerType::NavigationSystem:
            // The ring's radius is 0.15 and the cross lines reach 0.2, so they stick out 0.05 on
            // each side like a gun sight.
            Ring(mark, "Sight", 0.3f, kMark);
            Line(mark, "Across", {-0.2f, 0.0f}, {0.2f, 0.0f}, kMark, 0.04f);
            Line(mark, "Down", {0.0f, -0.2f}, {0.0f, 0.2f}, kMark, 0.04f);
            break;
        case TowerType::ChemicalBottle:
            ViewKit::Shape(mark, "Flask", ShapeKind::Circle, {0.28f, 0.28f},
                           Color::FromRgb(0xC5E1A5), kLayer, {0.0f, -0.04f});
            ViewKit::Shape(mark, "Neck", ShapeKind::Rectangle, {0.1f, 0.14f},
                           Color::FromRgb(0xC5E1A5), kLayer, {0.0f, 0.14f});
            break;
        case TowerType::PowerBooster:
            // Both head strokes end at (0, 0.17), just above the shaft's top at 0.16, which closes
            // the arrow's tip.
            Line(mark, "Shaft", {0.0f, -0.16f}, {0.0f, 0.16f}, kMark, 0.08f);
            Line(mark, "HeadL", {-0.12f, 0.04f}, {0.0f, 0.17f}, kMark, 0.08f);
            Line(mark, "HeadR", {0.12f, 0.04f}, {0.0f, 0.17f}, kMark, 0.08f);
            break;
    }
}

void TowerView::LateUpdate() {
    const Tower* tower = gameObject().GetComponent<Tower>();
    engine::GameObject* body = body_.Get();
    engine::ShapeRenderer* block = block_.Get();
    // Leaves before time_ advances, so the jaw movement pauses along with the rest of the view.
    if (!tower || !body || !block) return;
    const float dt = engine::Engine::Get().time().deltaTime();
    time_ += dt;

    const auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    // A device without a skeleton takes the rest pose, so the code below needs no second path.
    const engine::Pose pose = skeleton ? skeleton->currentPose() : engine::Pose::Rest();
    body->transform().SetLocalPosition({pose.offset, 0.0f});
    // The body turns by half the pose's angle: a pose of 20 degrees tilts it by 10.
    body->transform().SetLocalRotation(pose.rotation * 0.5f);
    // The sign of the horizontal scale is dropped, because a mirrored pose would also mirror the
    // name written on the body.
    body->transform().SetLocalScale({std::abs(pose.scale.x), pose.scale.y, 1.0f});

    // Each level's skin is a step brighter.
    const int number = DoorView::SkinNumber(tower->skin(), tower->level + 1);
    ready_ = Ready(*tower);
    // Skin number 1 gives a factor of 0.90, 3 gives 1.00 and 10 gives 1.35. Numbers above 10 count
    // as 10, so the colour stops brightening there.
    Color color =
        ViewKit::Shade(Look(type_).color, 0.85f + 0.05f * static_cast<float>(std::min(number, 10)));
    // Dimming comes before the flash, so a device that is cooling down still lights up when its
    // pose flashes.
    if (!ready_) color = ViewKit::Shade(color, 0.5f);
    // The clamped flash is scaled by 0.6, so even a full flash leaves 40 percent of the block's
    // own colour; a flash of 0.5 mixes in 30 percent white.
    color = Color::Lerp(color, Color::White(), std::clamp(pose.flash, 0.0f, 1.0f) * 0.6f);
    block->SetColor(color);

    // The text is rewritten only when the level changes. Levels count from 0 and the badge from 1,
    // so level 0 reads "1".
    if (tower->level != shownLevel_ && levelText_) {
        shownLevel_ = tower->level;
        ViewKit::SetText(*levelText_, std::to_string(tower->level + 1));
    }
    if (label_) ViewKit::Show(label_->gameObject(), ViewKit::Readable(label_->fontSize()));
    // The whole badge is switched by its number's font size, so no empty disc is left when the
    // number is hidden.
    if (badge_ && levelText_) ViewKit::Show(*badge_, ViewKit::Readable(levelText_->fontSize()));
    if (engine::GameObject* jaws = jaws_.Get()) {
        // A ready trap opens and closes between 0.06 and 0.14 in a sine wave. When it is not
        // ready, the bars rest at 0.04 and -0.04; being 0.08 thick, they then meet exactly at the
        // middle.
        const float open = ready_ ? 0.1f + 0.04f * std::sin(time_ * 6.0f) : 0.0f;
        const auto& parts = jaws->transform().children();
        // Guards the two index accesses below in case the node does not hold exactly two bars.
        if (parts.size() == 2) {
            parts[0]->SetLocalPosition({0.0f, 0.04f + open, 0.0f});
            parts[1]->SetLocalPosition({0.0f, -0.04f - open, 0.0f});
        }
    }
    AnimateGun(dt);
}

void TowerView::AnimateGun(float) {
    engine::GameObject* barrel = barrel_.Get();
    // The barrel handle is set for guns alone, so other kinds leave here.
    if (!barrel) return;
    const auto* gun = gameObject().GetComponent<TowerGun>();
    if (!gun) return;
    // An aim shorter than about 0.001 has no usable direction, so the barrel points straight up
    // instead.
    const Vec2 aim = gun->aim.SqrLength() > 1e-6f ? gun->aim : Vec2{0.0f, 1.0f};
    // Converts radians to degrees and takes off 90, because the tube is drawn pointing up while
    // atan2 measures from the right: an aim of (0, 1) gives 0 and (1, 0) gives -90.
    const float degrees = std::atan2(aim.y, aim.x) * 57.2957795f - 90.0f;
    barrel->transform().SetLocalRotation(degrees);
    std::string anim;
    float p = 1.0f;
    const auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    // TrackProgress has to stand first, since it fills `anim` and `p` for the tests after it. The
    // flash is lit during the first half of the attack animation on track 0.
    const bool firing =
        ViewKit::TrackProgress(skeleton, 0, &anim, &p) && anim == TowerGun::kAttackAnim && p < 0.5f;
    if (engine::ShapeRenderer* flash = flash_.Get()) {
        ViewKit::Show(flash->gameObject(), firing);
        if (firing) {
            // The flash shrinks as the shot goes on: 1.4 at the start, 0.9 at a quarter, and close
            // to 0.4 when it goes out at the half.
            const float s = 1.4f - 2.0f * p;
            flash->transform().SetLocalScale({s, s, 1.0f});
        }
    }
}

}  // namespace game
