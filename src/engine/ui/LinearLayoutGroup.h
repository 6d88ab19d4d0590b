#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children one after another in a row (left to right) or a column (top to bottom), `spacing`
/// pixels apart; across the direction each sits as childAlignment says.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;

    Vec2 PreferredSize() const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void Arrange() override;
    bool vertical_;
};

/// A column: children top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

/// A row: children left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
