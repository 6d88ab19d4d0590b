#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

/// A scroll area: dragging (or the mouse wheel over it) moves its `content` inside its
/// `viewport`, and the content is always clamped so that it covers the viewport (content
/// shorter than the viewport stays aligned to its top, narrower to its left). Put it on the
/// viewport object together with a raycast-target Image and a RectMask2D; the content is a
/// child. Buttons inside keep their clicks until the pointer has moved 10 pixels, when the drag
/// takes over.
class ScrollRect : public PointerHandler {
public:
    /// Pixels the content moves per wheel notch.
    static constexpr float kDefaultScrollSensitivity = 60.0f;

    /// The moved rectangle; defaults to the first child's RectTransform.
    RectTransform* content() const;
    void SetContent(RectTransform* content) { content_ = content; }
    /// The visible window; defaults to this object's RectTransform.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float pixelsPerNotch) { sensitivity_ = pixelsPerNotch; }

    /// 1 with the content's top at the viewport's top, 0 scrolled to the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// Moves the content by `screenDelta` pixels (along the enabled axes), then clamps.
    void ScrollBy(Vec2 screenDelta);
    /// Pulls the content back so it covers the viewport.
    void Clamp();

    bool OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool OnScroll(const PointerEventData& data) override;

private:
    /// Moves the content's rectangle by `screenDelta` on screen.
    void MoveContent(Vec2 screenDelta);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool vertical_ = true;
    bool horizontal_ = false;
    float sensitivity_ = kDefaultScrollSensitivity;
};

}  // namespace engine
