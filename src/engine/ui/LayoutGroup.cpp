/*
 * Holds the layout steps shared by lists and grids. LayoutAll orders the groups and calls
 * LayoutNow on each, which fits the group's own size if asked and then hands over to the derived
 * Arrange. Arrange in turn relies on LaidOutChildren, OwnSize, AlignedOffset and PlaceAt from
 * here.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Counts the parents above the object, so a root has depth 0.
int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parentObject(); o; o = o->parentObject()) ++depth;
    return depth;
}

}  // namespace

void LayoutGroup::LayoutNow() {
    if (const auto* fitter = gameObject().GetComponent<ContentSizeFitter>();
        fitter && fitter->enabled()) {
        if (RectTransform* own = gameObject().GetComponent<RectTransform>()) {
            const Vec2 preferred = PreferredSize();
            Vec2 size = own->sizeDelta();
            // The size is the anchors' span plus sizeDelta: fit the span's remainder.
            const Vec2 span = OwnSize() - own->sizeDelta();
            // With a span of 200 and a preferred width of 450, sizeDelta becomes 250 and the width
            // 450. An axis not switched on keeps its sizeDelta.
            if (fitter->horizontalFit) size.x = preferred.x - span.x;
            if (fitter->verticalFit) size.y = preferred.y - span.y;
            own->SetSizeDelta(size);
        }
    }
    // Runs after the fitting because Arrange reads the group's size to align children.
    Arrange();
}

void LayoutGroup::LayoutAll() {
    if (!Engine::HasInstance()) return;
    std::vector<LayoutGroup*> groups = Engine::Get().FindObjectsOfType<LayoutGroup>();
    std::vector<std::pair<int, LayoutGroup*>> byDepth;
    byDepth.reserve(groups.size());
    for (LayoutGroup* g : groups) byDepth.emplace_back(DepthOf(g->gameObject()), g);
    // Stable, so groups of equal depth keep the order they were found in.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, group] : byDepth) group->LayoutNow();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        // Skipped children take no slot, so the ones after them close the gap.
        if (!object.activeSelf() || object.isDestroying()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::PlaceAt(RectTransform& child, Vec2 topLeft) {
    const Vec2 size = child.sizeDelta();  // anchors meet at one point: the size is sizeDelta
    const Vec2 pivot = child.pivot();
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // Positions count upwards while topLeft counts down, hence the minus. A 100x40 child with a
    // centred pivot at topLeft (10, 20) gets (60, -40).
    child.SetAnchoredPosition(
        {topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

Vec2 LayoutGroup::OwnSize() const {
    const auto* own = gameObject().GetComponent<RectTransform>();
    return own ? own->rectSize() : Vec2{};
}

float LayoutGroup::AlignedOffset(float room, float child) const {
    switch (childAlignment) {
        case LayoutAlignment::Start:
            return 0.0f;
        case LayoutAlignment::Center:
            // Negative when the child is larger than the room: 140 in 100 gives -20, spilling
            // equally over both sides.
            return (room - child) * 0.5f;
        case LayoutAlignment::End:
            return room - child;
    }
    return 0.0f;
}

}  // namespace engine
