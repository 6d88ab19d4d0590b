#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

/// An animated head-and-shoulders portrait on the interface, drawn from an interface skeleton
/// (engine::SkeletonGraphic) in the colours of the skin it wears and moved by its pose: a
/// character's face and hair, or a boss's bulk, eyes and crest. Sits on a widget of any size;
/// the skeleton is found on the widget or under it. The idle loop plays unless something else is.
class PortraitView : public engine::Component {
public:
    enum class Kind { Character, Boss };

    explicit PortraitView(Kind kind = Kind::Character) : kind_(kind) {}

    /// Greys the portrait out (a dead character).
    void SetGreyed(bool greyed) { greyed_ = greyed; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    enum Part { kBack, kBody, kHead, kHair, kEye, kParts };

    Kind kind_;
    bool greyed_ = false;
    float size_ = 80.0f;
    engine::Handle<engine::SkeletonGraphic> skeleton_;
    std::array<engine::Handle<engine::Image>, kParts> parts_{};
};

}  // namespace game
