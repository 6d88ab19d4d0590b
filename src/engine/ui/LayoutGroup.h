#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

/// Space kept free inside a layout group's edges, in pixels.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Where children sit across a group's main direction: at the start (left of a vertical list,
/// top of a horizontal row), in the middle, or at the end.
enum class LayoutAlignment { Start, Center, End };

/// Base of the components that place their children in a list or a grid (a shop's rows, a
/// skill tree's cells). The group places every active child that has a RectTransform, in
/// hierarchy order, from its top-left corner inwards; each child keeps its own size
/// (sizeDelta) and pivot, and gets its anchors set to the group's top-left corner. Layout runs
/// for every group once per frame before drawing (UISystem), the deepest groups first, so a
/// group whose size follows its content (ContentSizeFitter) is sized before its parent lays it
/// out; LayoutNow runs one group at once.
class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    LayoutAlignment childAlignment = LayoutAlignment::Start;

    /// The size the children need: padding plus the children and the spacing between them.
    virtual Vec2 PreferredSize() const = 0;
    /// Sizes this group to its content when it has a ContentSizeFitter, then places its
    /// children.
    void LayoutNow();
    /// Lays out every active group of the running engine, deepest first.
    static void LayoutAll();

protected:
    /// The active children with a RectTransform, in hierarchy order.
    std::vector<RectTransform*> LaidOutChildren() const;
    /// Puts `child`'s rectangle with its top-left corner `topLeft` pixels from the group's
    /// top-left corner (x right, y down).
    static void PlaceAt(RectTransform& child, Vec2 topLeft);
    /// The group's own size.
    Vec2 OwnSize() const;
    /// Offset of a child of extent `child` in a room of extent `room` under childAlignment.
    float AlignedOffset(float room, float child) const;

private:
    virtual void Arrange() = 0;
};

}  // namespace engine
