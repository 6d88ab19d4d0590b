#include "game/ui/HintView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/level/Door.h"
#include "game/level/Tower.h"
#include "game/ui/NotifiUpgrade.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

using engine::ShapeKind;

constexpr float kBadge = 0.42f;

}  // namespace

void HintView::Awake() {
    engine::GameObject& mark = ViewKit::Node(gameObject(), "HintMark");
    ViewKit::Shape(mark, "Ring", ShapeKind::Circle, {kBadge + 0.08f, kBadge + 0.08f},
                   ViewKit::Shade(ViewKit::kHint, 0.45f), ViewKit::kHintLayer);
    ViewKit::Shape(mark, "Badge", ShapeKind::Circle, {kBadge, kBadge}, ViewKit::kHint,
                   ViewKit::kHintLayer);
    auto line = [&mark](const char* name, engine::Vec2 from, engine::Vec2 to) {
        auto& l = ViewKit::Shape(mark, name, ShapeKind::Line, {}, ViewKit::kText,
                                 ViewKit::kHintLayer, from);
        l.SetThickness(0.07f);
        l.SetLineEnd(to - from);
    };
    line("Shaft", {0.0f, -0.12f}, {0.0f, 0.12f});
    line("HeadL", {-0.1f, 0.03f}, {0.0f, 0.13f});
    line("HeadR", {0.1f, 0.03f}, {0.0f, 0.13f});
    mark_ = &mark;
}

bool HintView::markShown() const {
    const engine::GameObject* mark = mark_.Get();
    return mark && mark->activeInHierarchy();
}

void HintView::LateUpdate() {
    if (!ViewKit::Drawn()) return;  // nothing is shown
    engine::GameObject* mark = mark_.Get();
    if (!mark) return;
    // A device's pooled hint stays active; the device says whether it is shown.
    const engine::GameObject* parent = gameObject().parentObject();
    const Tower* tower = parent ? parent->GetComponent<Tower>() : nullptr;
    // The panels' own marker (NotifiUpgrade) draws the hint where it is attached.
    const bool shown =
        (!tower || tower->hintShown()) && !gameObject().GetComponent<NotifiUpgrade>();
    ViewKit::Show(*mark, shown);
    if (!shown) return;
    time_ += engine::Engine::Get().time().unscaledDeltaTime();
    // Over a device the badge sits at its top-right corner instead of covering it.
    // Beside a door it keeps clear of the door's hit-point bar.
    const bool door = parent && parent->GetComponent<Door>();
    const engine::Vec2 corner = tower  ? engine::Vec2{0.26f, 0.26f}
                                : door ? engine::Vec2{0.5f, -0.1f}
                                       : engine::Vec2{};
    const float scale = tower ? 0.7f : 1.0f;
    mark->transform().SetLocalScale({scale, scale, 1.0f});
    mark->transform().SetLocalPosition({corner.x, corner.y + 0.06f * std::sin(time_ * 4.0f), 0.0f});
}

}  // namespace game
