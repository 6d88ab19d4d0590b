/*
 * Draws a door from simple shapes and text and keeps them in step with the Door component on the
 * same object. Awake makes the parts once through Build and stores handles to them; LateUpdate
 * then reads the door, its room and two skeletons to update leaf, sparks, bar and alarm. The
 * skeletons act as clocks: their track progress and skin name choose the look, while the motion is
 * worked out here. Without a Door nothing is built and the per-frame work is skipped.
 */
#include "game/ui/DoorView.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/Door.h"
#include "game/level/DoorAnimation.h"
#include "game/level/Room.h"
#include "game/ui/HintView.h"
#include "game/ui/RoomView.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr float kPi = 3.14159265f;
constexpr Color kDoorway = Color::FromRgb(0x0D1017);
constexpr Color kBand = {0.0f, 0.0f, 0.0f, 0.22f};
constexpr Color kCrack = Color::FromRgb(0x20242C);
constexpr Color kSpark = Color::FromRgb(0xFFB74D);
constexpr Color kUpgradeFlash = Color::FromRgb(0xFFE082);
constexpr int kSparks = 5;

engine::GameObject* Child(engine::Component& c, const char* name) {
    engine::Transform* t = c.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

Color DoorView::LeafColor(int skinNumber) {
    // Wood, then painted steel, then reinforced plates, then gold trim at the top levels.
    static constexpr std::array<Color, 10> kLevels = {
        Color::FromRgb(0x8B6B4A), Color::FromRgb(0x9C7A50), Color::FromRgb(0x7D8C9C),
        Color::FromRgb(0x8DA2B8), Color::FromRgb(0x6F8FB0), Color::FromRgb(0x5C7FA8),
        Color::FromRgb(0x7C6FB0), Color::FromRgb(0x9A6FB8), Color::FromRgb(0xC59A45),
        Color::FromRgb(0xE2BC55)};
    // Skin numbers count from 1 and are held to the table: 0 gives the first colour, 3 gives index
    // 2, and 12 is treated as 10, index 9.
    const int index = std::clamp(skinNumber, 1, static_cast<int>(kLevels.size())) - 1;
    return kLevels[static_cast<size_t>(index)];
}

// Walks back from the end over the digits, so only the last run counts: for "door_10" start stops
// at 5, end is 7, and the result is 10.
int DoorView::SkinNumber(const std::string& skin, int fallback) {
    size_t end = skin.size();
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(skin[start - 1]))) --start;
    // A name that doesn't end in a digit has no number. More than six digits is refused too, which
    // keeps std::stoi within int range so it cannot throw.
    if (start == end || end - start > 6) return fallback;
    return std::stoi(skin.substr(start));
}

void DoorView::Awake() {
    if (Door* door = gameObject().GetComponent<Door>()) Build(*door);
}

void DoorView::Build(Door& door) {
    // One build per component: a second pass would add another set of shapes over the first.
    if (built_) return;
    built_ = true;
    // The drawing follows the collider, or 1.6 by 0.4 when there is none. At that size the bar is
    // 1.52 wide (1.6 x 0.95); narrow doors get the 1.2 minimum.
    Vec2 size{1.6f, 0.4f};
    if (const auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) size = box->size();
    barWidth_ = std::max(1.2f, size.x * 0.95f);
    // Which way is the room: the bar and texts go on that side, out of the bosses' way.
    const Room* room = door.room.Get();
    const Vec2 at = transform().position().xy();
    // A room lower than the door gives -1; a higher one, or no room, gives +1. A y offset times
    // this lands on the room side, and times its negative on the other side.
    const float inside = room && room->transform().position().y < at.y ? -1.0f : 1.0f;

    ViewKit::Shape(gameObject(), "Doorway", ShapeKind::Rectangle, size + Vec2{0.1f, 0.0f}, kDoorway,
                   ViewKit::kWallLayer);

    engine::GameObject* skin = Child(*this, Door::kSkinChild);
    if (skin) skeleton_ = skin->GetComponent<engine::SkeletonAnimation>();
    // Leaf and shield hang under the skin object when it exists, so switching that off hides them
    // too, while the doorway above belongs to the door itself and stays.
    engine::GameObject& skinRoot = skin ? *skin : gameObject();
    auto& aura = ViewKit::Shape(skinRoot, "Shield", ShapeKind::RoundedRectangle,
                                size + Vec2{0.5f, 0.45f}, ViewKit::kShield, ViewKit::kDoorLayer);
    aura.SetCornerRadius(0.3f);
    aura.gameObject().SetActive(false);
    aura_ = &aura;
    engine::GameObject& leaf = ViewKit::Node(skinRoot, "Leaf");
    leaf_ = &leaf;
    panel_ = &ViewKit::Shape(leaf, "Panel", ShapeKind::Rectangle, {size.x, size.y * 0.8f},
                             LeafColor(1), ViewKit::kDoorLayer);
    bandA_ = &ViewKit::Shape(leaf, "BandA", ShapeKind::Rectangle, {size.x * 0.3f, size.y * 0.5f},
                             kBand, ViewKit::kDoorLayer, {-size.x * 0.25f, 0.0f});
    bandB_ = &ViewKit::Shape(leaf, "BandB", ShapeKind::Rectangle, {size.x * 0.3f, size.y * 0.5f},
                             kBand, ViewKit::kDoorLayer, {size.x * 0.25f, 0.0f});
    ViewKit::Shape(leaf, "Handle", ShapeKind::Circle, {0.1f, 0.1f}, ViewKit::kGold,
                   ViewKit::kDoorLayer, {size.x * 0.04f, 0.0f});
    engine::GameObject& cracks = ViewKit::Node(leaf, "Cracks");
    for (int i = 0; i < 3; ++i) {
        auto& line =
            ViewKit::Shape(cracks, "Crack" + std::to_string(i), ShapeKind::Line, {}, kCrack,
                           ViewKit::kDoorLayer, {-0.45f + 0.45f * static_cast<float>(i), -0.1f});
        line.SetThickness(0.05f);
        line.SetLineEnd({0.16f, 0.22f - 0.1f * static_cast<float>(i)});
    }
    cracks.SetActive(false);
    cracks_ = &cracks;

    // Hit sparks, thrown by the hit-effect skeleton's one-shots.
    engine::GameObject* hit = Child(*this, Door::kHitEffectChild);
    if (hit) hitSkeleton_ = hit->GetComponent<engine::SkeletonAnimation>();
    engine::GameObject& sparks = ViewKit::Node(hit ? *hit : gameObject(), "Sparks");
    for (int i = 0; i < kSparks; ++i)
        ViewKit::Shape(sparks, "Spark" + std::to_string(i), ShapeKind::Circle, {0.14f, 0.14f},
                       kSpark, ViewKit::kEffectLayer);
    sparks.SetActive(false);
    sparks_ = &sparks;

    // Bar and texts on the canvas child, placed on the room side of the door.
    engine::GameObject* canvas = Child(*this, Door::kCanvasChild);
    engine::GameObject& bar = canvas ? *canvas : gameObject();
    // The node's offset is relative to its parent, so the parent's position is taken away from the
    // wanted world point. With the door at y 4, the room below and the canvas at y 5, y is 4 -
    // 0.48 - 5 = -1.48.
    const Vec2 barAt = at + Vec2{0.0f, inside * 0.48f} - bar.transform().position().xy();
    engine::GameObject& barRoot = ViewKit::Node(bar, "HpBar", barAt);
    ViewKit::Shape(barRoot, "Back", ShapeKind::Rectangle, {barWidth_ + 0.06f, 0.2f},
                   ViewKit::kBarBack, ViewKit::kBarLayer);
    barFill_ = &ViewKit::Shape(barRoot, "Fill", ShapeKind::Rectangle, {barWidth_, 0.14f},
                               ViewKit::kHealthy, ViewKit::kBarLayer);
    auto& hp = ViewKit::Label(barRoot, "HpText", "", 0.24f, ViewKit::kText, ViewKit::kLabelLayer,
                              {0.0f, inside * 0.26f});
    hpText_ = &hp;
    auto& lv = ViewKit::Label(barRoot, "LevelText", "", 0.24f, ViewKit::kGold, ViewKit::kLabelLayer,
                              {-barWidth_ * 0.5f - 0.08f, 0.0f});
    // Right-aligned just left of the bar, so longer text grows away from it.
    lv.SetHorizontalAlign(engine::HorizontalAlign::Right);
    levelText_ = &lv;

    // The under-attack mark, beside the door on the corridor side.
    engine::GameObject& alarm =
        ViewKit::Node(gameObject(), "Alarm", {size.x * 0.5f + 0.35f, -inside * 0.15f});
    ViewKit::Shape(alarm, "Badge", ShapeKind::Circle, {0.42f, 0.42f}, ViewKit::kAlarm,
                   ViewKit::kHintLayer);
    ViewKit::Label(alarm, "Mark", "!", 0.34f, ViewKit::kText, ViewKit::kHintLayer);
    alarm.SetActive(false);
    alarm_ = &alarm;

    if (engine::GameObject* hint = Child(*this, Door::kHintChild))
        if (!hint->GetComponent<HintView>()) hint->AddComponent<HintView>();
}

bool DoorView::alarmShown() const {
    return alarm_ && alarm_->activeSelf();
}
bool DoorView::shieldShown() const {
    return aura_ && aura_->gameObject().activeSelf();
}

void DoorView::LateUpdate() {
    const Door* door = gameObject().GetComponent<Door>();
    if (!door || !built_) return;
    // Unscaled time keeps the alarm and shield pulsing while game time is slowed or stopped.
    blink_ += engine::Engine::Get().time().unscaledDeltaTime();
    AnimateLeaf(*door);
    AnimateSparks();
    RefreshBar(*door);
    const Room* room = door->room.Get();
    const RoomView* roomView = room ? room->gameObject().GetComponent<RoomView>() : nullptr;
    if (alarm_) {
        // A door with no room, or a room without a RoomView, counts as not under attack.
        const bool alarm = door->isActive && roomView && roomView->underAttack();
        ViewKit::Show(*alarm_, alarm);
        if (alarm) {
            const float s = 1.0f + 0.15f * std::sin(blink_ * 10.0f);
            alarm_->transform().SetLocalScale({s, s, 1.0f});
        }
    }
}

void DoorView::AnimateLeaf(const Door& door) {
    engine::GameObject* leaf = leaf_.Get();
    engine::ShapeRenderer* panel = panel_.Get();
    if (!leaf || !panel) return;
    const engine::SkeletonAnimation* skeleton = skeleton_.Get();
    // When the skin name gives no number, level + 1 stands in, so level 0 takes the first colour.
    const int number = SkinNumber(skeleton ? skeleton->skinName() : std::string{}, door.level + 1);
    Color color = LeafColor(number);
    float width = 1.0f, shake = 0.0f, bounce = 1.0f, flash = 0.0f;
    Color flashColor = Color::White();

    std::string anim;
    float p = 0.0f;
    if (ViewKit::TrackProgress(skeleton, 0, &anim, &p)) {
        if (anim == DoorAnimation::kClose) {
            // Fast at first, then slowing: p = 0 gives 0.12, p = 0.5 gives 0.12 + 0.88 x 0.75 =
            // 0.78, and p = 1 gives the full width.
            width = 0.12f + 0.88f * (1.0f - (1.0f - p) * (1.0f - p));  // slides shut
        } else if (anim == DoorAnimation::kHit && p < 1.0f) {
            // Five full swings that fade out: at p = 0.05 the offset is 0.057, and at p = 1 it
            // would be zero, so the leaf ends at rest without a jump.
            shake = 0.06f * (1.0f - p) * std::sin(p * kPi * 10.0f);
            flash = 0.7f * (1.0f - p);
            flashColor = ViewKit::kAlarm;
        }
    }
    std::string over;
    // Track 1 is read apart from track 0, so an upgrade can show over a hit. The stronger flash is
    // kept but the colour turns gold: a hit at p = 0.2 (0.56) with an upgrade at p = 0.5 (0.4)
    // gives 0.56 in gold.
    if (ViewKit::TrackProgress(skeleton, 1, &over, &p) && over == DoorAnimation::kUpgrade &&
        p < 1.0f) {
        bounce = 1.0f + 0.18f * std::sin(p * kPi);
        flash = std::max(flash, 0.8f * (1.0f - p));
        flashColor = kUpgradeFlash;
    }
    // Grey replaces the skin colour before the blend, so a flash still shows on a broken door.
    if (door.isDead) color = Color::FromRgb(0x6A6F78);
    panel->SetColor(Color::Lerp(color, flashColor, flash));
    // Position and scale are set afresh from their rest values, so offsets don't build up from
    // frame to frame.
    leaf->transform().SetLocalPosition({shake, 0.0f, 0.0f});
    leaf->transform().SetLocalScale({width * bounce, bounce, 1.0f});
    if (cracks_) ViewKit::Show(*cracks_, door.isDead);

    if (engine::ShapeRenderer* aura = aura_.Get()) {
        ViewKit::Show(aura->gameObject(), door.protect);
        if (door.protect) {
            const float pulse = 0.35f + 0.25f * std::sin(blink_ * 5.0f);
            aura->SetColor(ViewKit::kShield.WithAlpha(pulse));
        }
    }
}

void DoorView::AnimateSparks() {
    engine::GameObject* sparks = sparks_.Get();
    if (!sparks) return;
    std::string anim;
    float p = 1.0f;
    // A finished track counts as not playing, so the sparks hide once p reaches 1.
    const bool playing = ViewKit::TrackProgress(hitSkeleton_.Get(), 0, &anim, &p) && p < 1.0f;
    ViewKit::Show(*sparks, playing);
    if (!playing) return;
    // "Idle_1" and "Idle_2" throw their sparks in two different fans.
    const float turn = anim.size() && anim.back() == '2' ? kPi / kSparks : 0.0f;
    const auto& children = sparks->transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        // The sparks sit 72 degrees apart and turn is 0 or 36 degrees, so one fan falls in the
        // gaps of the other.
        const float angle = turn + 2.0f * kPi * static_cast<float>(i) / kSparks;
        // The radius grows from 0.15 to 0.70 while the size falls from 1 to 0.3; y is flattened to
        // 70 percent, which makes the burst an ellipse.
        const float r = 0.15f + 0.55f * p;
        children[i]->SetLocalPosition({std::cos(angle) * r, std::sin(angle) * r * 0.7f, 0.0f});
        const float s = 1.0f - 0.7f * p;
        children[i]->SetLocalScale({s, s, 1.0f});
    }
}

void DoorView::RefreshBar(const Door& door) {
    engine::ShapeRenderer* fill = barFill_.Get();
    if (!fill) return;
    const float share = door.barFill();
    ViewKit::SetBarFill(*fill, barWidth_, 0.14f, share);
    fill->SetColor(ViewKit::HealthColor(share));
    if (engine::TextRenderer* hp = hpText_.Get()) {
        ViewKit::SetText(*hp, door.hpText());
        // The text is updated even while hidden, so it is current as soon as its size becomes
        // readable.
        ViewKit::Show(hp->gameObject(), ViewKit::Readable(hp->fontSize()));
    }
    if (engine::TextRenderer* lv = levelText_.Get()) {
        ViewKit::SetText(*lv, door.levelText());
        ViewKit::Show(lv->gameObject(), ViewKit::Readable(lv->fontSize()));
    }
}

}  // namespace game
