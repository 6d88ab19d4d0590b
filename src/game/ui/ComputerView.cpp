/*
 * Draws a computer from simple shapes and animates its screen. Awake builds the pieces once and
 * keeps handles to those that change; LateUpdate then reads the Computer and SkeletonAnimation on
 * the same object and sets colours, sizes, positions and visibility from them. Track 0 of the
 * skeleton decides between two looks: typed lines on a glowing screen, or a drifting dot on a dim
 * one. Both run on one clock, time_, which carries on across the switch.
 */
#include "game/ui/ComputerView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/Computer.h"
#include "game/level/ComputerAnimation.h"
#include "game/ui/DoorView.h"
#include "game/ui/HintView.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr Color kDesk = Color::FromRgb(0x6D5A48);
constexpr Color kDeskEdge = Color::FromRgb(0x856E58);
constexpr Color kFrame = Color::FromRgb(0x1B1F27);
constexpr Color kKeyboard = Color::FromRgb(0x3A4150);
constexpr Vec2 kScreen{0.58f, 0.36f};

}  // namespace

Color ComputerView::ScreenColor(int skinNumber) {
    static constexpr std::array<Color, 10> kLevels = {
        Color::FromRgb(0x5C7A99), Color::FromRgb(0x4F8FC0), Color::FromRgb(0x3FA7D6),
        Color::FromRgb(0x36C2C9), Color::FromRgb(0x42C98E), Color::FromRgb(0x7BCB52),
        Color::FromRgb(0xB7C94A), Color::FromRgb(0xE3B341), Color::FromRgb(0xEE8B3C),
        Color::FromRgb(0xF0605D)};
    // Skin numbers start at 1, so skin 3 reads index 2. Numbers outside the table take its nearest
    // end: 0 gives index 0 and 12 gives index 9.
    const int index = std::clamp(skinNumber, 1, static_cast<int>(kLevels.size())) - 1;
    return kLevels[static_cast<size_t>(index)];
}

void ComputerView::Awake() {
    engine::GameObject& root = ViewKit::Node(gameObject(), "ComputerView");
    ViewKit::Shape(root, "Desk", ShapeKind::Rectangle, {1.15f, 0.42f}, kDesk, ViewKit::kPropLayer,
                   {0.0f, -0.12f});
    ViewKit::Shape(root, "DeskEdge", ShapeKind::Rectangle, {1.15f, 0.08f}, kDeskEdge,
                   ViewKit::kPropLayer, {0.0f, 0.05f});
    ViewKit::Shape(root, "Stand", ShapeKind::Rectangle, {0.1f, 0.14f}, kFrame, ViewKit::kPropLayer,
                   {0.0f, 0.12f});
    // The case is 0.1 larger than the screen both ways, 0.68 by 0.46, and shares its centre, which
    // leaves a rim of 0.05 on every side.
    ViewKit::Shape(root, "Monitor", ShapeKind::RoundedRectangle, kScreen + Vec2{0.1f, 0.1f}, kFrame,
                   ViewKit::kPropLayer, {0.0f, 0.38f})
        .SetCornerRadius(0.06f);
    screen_ = &ViewKit::Shape(root, "Screen", ShapeKind::Rectangle, kScreen, ScreenColor(1),
                              ViewKit::kPropLayer, {0.0f, 0.38f});
    lineA_ = &ViewKit::Shape(root, "LineA", ShapeKind::Rectangle, {0.3f, 0.05f}, ViewKit::kText,
                             ViewKit::kPropLayer, {-0.08f, 0.45f});
    lineB_ = &ViewKit::Shape(root, "LineB", ShapeKind::Rectangle, {0.2f, 0.05f}, ViewKit::kText,
                             ViewKit::kPropLayer, {-0.13f, 0.33f});
    saver_ = &ViewKit::Shape(root, "Saver", ShapeKind::Circle, {0.07f, 0.07f}, ViewKit::kTextDim,
                             ViewKit::kPropLayer, {0.0f, 0.38f});
    ViewKit::Shape(root, "Keyboard", ShapeKind::Rectangle, {0.5f, 0.1f}, kKeyboard,
                   ViewKit::kPropLayer, {0.0f, -0.1f});
    level_ = &ViewKit::Label(root, "Level", "", 0.22f, ViewKit::kTextDim, ViewKit::kLabelLayer,
                             {0.0f, -0.5f});
    // The hint child is optional, and the component test keeps a child that already has a HintView
    // from getting a second one.
    if (engine::Transform* hint = transform().Find(Computer::kHintChild))
        if (!hint->gameObject().GetComponent<HintView>())
            hint->gameObject().AddComponent<HintView>();
}

void ComputerView::LateUpdate() {
    const Computer* computer = gameObject().GetComponent<Computer>();
    engine::ShapeRenderer* screen = screen_.Get();
    // The handles are dereferenced below without further tests, so one missing piece skips the
    // whole frame, clock included.
    if (!computer || !screen || !lineA_ || !lineB_ || !saver_ || !level_) return;
    const auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    std::string anim;
    // The name is compared only once TrackProgress has succeeded; a failure or any other animation
    // counts as idle.
    working_ =
        ViewKit::TrackProgress(skeleton, 0, &anim, nullptr) && anim == ComputerAnimation::kAction;
    time_ += engine::Engine::Get().time().deltaTime();

    const int number =
        DoorView::SkinNumber(skeleton ? skeleton->skinName() : std::string{}, computer->level + 1);
    const Color base = ScreenColor(number);
    if (working_) {
        // Swings between 0.90 and 1.20 of the base colour, about twice a second (13 / 2π).
        const float glow = 1.05f + 0.15f * std::sin(time_ * 13.0f);
        screen->SetColor(ViewKit::Shade(base, glow));
        // Two lines of text grow as if being typed, then start over.
        const float a = std::fmod(time_ * 1.7f, 1.0f), b = std::fmod(time_ * 1.7f + 0.45f, 1.0f);
        // Position and width change together to hold the left edge still: the centre is -0.25 +
        // 0.19a and half the width 0.03 + 0.19a, so the edge stays at -0.28 while the right end
        // runs from -0.22 to 0.16. LineB does the same with 0.15 and 0.3. A change to one factor
        // needs the other to stay half of it.
        lineA_->SetSize({0.06f + 0.38f * a, 0.05f});
        lineA_->transform().SetLocalPosition({-0.25f + 0.19f * a, 0.45f, 0.0f});
        lineB_->SetSize({0.06f + 0.3f * b, 0.05f});
        lineB_->transform().SetLocalPosition({-0.25f + 0.15f * b, 0.33f, 0.0f});
    } else {
        screen->SetColor(ViewKit::Shade(base, 0.35f));
        // The swing of 0.2 by 0.1 plus half the dot's size, 0.035, reaches 0.235 and 0.135, inside
        // the screen's half extents of 0.29 and 0.18. The unequal rates keep the dot from running
        // along one straight line.
        const float x = 0.2f * std::sin(time_ * 0.9f), y = 0.1f * std::sin(time_ * 1.3f);
        saver_->transform().SetLocalPosition({x, 0.38f + y, 0.0f});
    }
    ViewKit::Show(lineA_->gameObject(), working_);
    ViewKit::Show(lineB_->gameObject(), working_);
    ViewKit::Show(saver_->gameObject(), !working_);
    ViewKit::SetText(*level_, "Lv " + std::to_string(computer->level + 1));
    // The label needs both a readable size and an owner, so a computer without a character shows
    // no level.
    ViewKit::Show(level_->gameObject(),
                  ViewKit::Readable(level_->fontSize()) && computer->character);
}

}  // namespace game
