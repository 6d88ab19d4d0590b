/*
 * Places children in equal cells by turning each child's index into a column and a row.
 * PreferredSize and Arrange share ColumnCount, so the size reported matches the grid placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) return columns;
    const float room = OwnSize().x - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // Guards the division below against a zero or negative step.
    if (step <= 0.0f) return 1;
    // A row of n cells has only n - 1 gaps, so one gap is added to the room: cells of 100 with
    // gaps of 10 in 320 give 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((room + spacing.x) / step)));
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int count = static_cast<int>(LaidOutChildren().size());
    const int cols = std::min(ColumnCount(), std::max(count, 1));
    // Rounds up so a short last row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + ColumnCount() - 1) / ColumnCount();
    const auto extent = [](int n, float cell, float gap) {
        return n > 0 ? n * cell + (n - 1) * gap : 0.0f;
    };
    return {padding.left + padding.right + extent(cols, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
    const int cols = ColumnCount();
    const auto children = LaidOutChildren();
    const float room = OwnSize().x - padding.left - padding.right;
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % cols;
        const int row = static_cast<int>(i) / cols;
        // Every row, a short last one too, lines up with the widest.
        const int widest = std::min(cols, static_cast<int>(children.size()));
        const float rowWidth = widest * cellSize.x + (widest - 1) * spacing.x;
        const float x =
            padding.left + AlignedOffset(room, rowWidth) + col * (cellSize.x + spacing.x);
        const float y = padding.top + row * (cellSize.y + spacing.y);
        // Must come before PlaceAt, which reads sizeDelta to find the pivot's position.
        children[i]->SetSizeDelta(cellSize);
        PlaceAt(*children[i], {x, y});
    }
}

}  // namespace engine
