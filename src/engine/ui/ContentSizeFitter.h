#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Sizes a layout group's rectangle to what its children need (LayoutGroup::PreferredSize),
/// along the axes switched on: the content of a scroll area grows with its rows, so the area
/// scrolls exactly as far as there is content. Goes on the object of the LayoutGroup, whose
/// layout applies it.
class ContentSizeFitter : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = true;
};

}  // namespace engine
