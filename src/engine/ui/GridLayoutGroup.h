#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of one size, filled row by row from the top-left: `columns` cells to a
/// row, or as many as fit the group's width when columns is 0 (at least one). Each child is
/// sized to the cell. Rows are aligned across the width as childAlignment says.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    /// Pixels between columns (x) and between rows (y).
    Vec2 spacing{};
    int columns = 0;

    /// Cells to a row now.
    int ColumnCount() const;
    Vec2 PreferredSize() const override;

private:
    void Arrange() override;
};

}  // namespace engine
