#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The root of an interface tree: its object covers the whole 720x1280 screen whatever its own
/// RectTransform says, and its children are laid out inside it. Canvases are drawn in
/// increasing `sortingOrder` (then creation order), later ones on top and taking input first.
class Canvas : public Component {
public:
    explicit Canvas(int sortingOrder = 0) : sortingOrder_(sortingOrder) {}
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    int sortingOrder_;
};

}  // namespace engine
