/*
 * Lays children out along one axis with a running cursor and aligns each separately across the
 * other. The vertical_ flag picks which axis is which, and PreferredSize adds up the same sizes
 * and gaps that Arrange steps over.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 LinearLayoutGroup::PreferredSize() const {
    float along = 0.0f;
    float across = 0.0f;
    const auto children = LaidOutChildren();
    for (const RectTransform* child : children) {
        const Vec2 size = child->sizeDelta();
        along += vertical_ ? size.y : size.x;
        // Across the direction the largest child decides, not the sum.
        across = std::max(across, vertical_ ? size.x : size.y);
    }
    // Three children have two gaps. The test also keeps the unsigned size() - 1 from wrapping when
    // there are no children.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    const float horizontalPadding = padding.left + padding.right;
    const float verticalPadding = padding.top + padding.bottom;
    return vertical_ ? Vec2{across + horizontalPadding, along + verticalPadding}
                     : Vec2{along + horizontalPadding, across + verticalPadding};
}

void LinearLayoutGroup::Arrange() {
    const Vec2 own = OwnSize();
    const float roomAcross =
        vertical_ ? own.x - padding.left - padding.right : own.y - padding.top - padding.bottom;
    float cursor = vertical_ ? padding.top : padding.left;
    for (RectTransform* child : LaidOutChildren()) {
        const Vec2 size = child->sizeDelta();
        const float across = AlignedOffset(roomAcross, vertical_ ? size.x : size.y);
        if (vertical_) {
            PlaceAt(*child, {padding.left + across, cursor});
            // With a top padding of 8, a height of 50 and spacing of 10, the next child starts at
            // 68.
            cursor += size.y + spacing;
        } else {
            PlaceAt(*child, {cursor, padding.top + across});
            cursor += size.x + spacing;
        }
    }
}

}  // namespace engine
