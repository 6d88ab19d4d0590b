#pragma once

#include <array>

#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class SkeletonAnimation;
class TextRenderer;
}  // namespace engine

namespace game {

/// A character on screen, drawn from its skeleton: body, head, hair and eye in the colours of the
/// skin it wears, moved by the skeleton's pose every frame, so idling breathes, running hops and
/// leans (with dust at the feet), working at the computer jitters as if typing, and dying falls
/// over and fades. The player carries a bright "You" tag, bots their skin's name. Sits on the
/// character's object; the look hangs under its "Model" child.
class CharacterView : public engine::Component {
public:
    /// The pose drawn for a character animation: the skeleton's own, except that the working
    /// loop ("computer") is drawn with the typing motion.
    static engine::Pose PoseFor(const engine::SkeletonAnimation& skeleton);

    const engine::Pose& pose() const { return pose_; }

protected:
    void Awake() override;
    void LateUpdate() override;

public:
    /// The name tag's height over the character and its drop under the feet when over the head
    /// it would sit under the HUD's top bar (world units), and its half height.
    static constexpr float kTagAbove = 0.95f;
    static constexpr float kTagBelow = 0.75f;
    static constexpr float kTagHalfHeight = 0.2f;

    /// The name tag (null before Awake).
    engine::GameObject* tag() const { return marker_.Get(); }

private:
    enum Part { kBody, kHead, kHair, kEye, kParts };

    /// Keeps the name tag readable: over the head, or under the feet near the top bar.
    void PlaceTag();

    engine::Pose pose_;
    float time_ = 0.0f;
    std::array<engine::Color, kParts> base_{};
    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::GameObject> look_;
    std::array<engine::Handle<engine::ShapeRenderer>, kParts> parts_{};
    engine::Handle<engine::GameObject> deadEyes_;
    engine::Handle<engine::GameObject> dust_;
    engine::Handle<engine::TextRenderer> tag_;
    engine::Handle<engine::GameObject> marker_;
};

}  // namespace game
