#pragma once

#include <array>
#include <string>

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

/// A boss on screen, drawn from its skeleton: a hulking body with glowing eyes and its kind's
/// crest (horns, cape, hood, crown or rocks, from the skin), moved by the skeleton's pose (idle
/// sway, running hop, attack lunge, hit flash, stun wobble, death fall). Over it the hit-point
/// bar with "Lv n" and "hp/max"; blood spatters while a blood effect plays, stars circle its head
/// while stunned. Sits on the boss's object; the look hangs under its "Model" child.
class BossView : public engine::Component {
public:
    const engine::Pose& pose() const { return pose_; }
    bool bloodShown() const;
    bool starsShown() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    enum Part { kBody, kBelly, kEyeL, kEyeR, kMouth, kParts };

    void BuildCrest(engine::GameObject& look, const std::string& shape);
    void RefreshBar();
    void AnimateBlood();
    void AnimateStars();

    engine::Pose pose_;
    float size_ = 1.0f;  // the kind's build (the skin's body scale)
    float time_ = 0.0f;
    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::GameObject> look_;
    std::array<engine::Handle<engine::ShapeRenderer>, kParts> parts_{};
    engine::Handle<engine::GameObject> crest_;
    engine::Color crestColor_ = engine::Color::White();
    engine::Handle<engine::GameObject> bar_;
    engine::Handle<engine::ShapeRenderer> barFill_;
    engine::Handle<engine::TextRenderer> levelText_;
    engine::Handle<engine::TextRenderer> hpText_;
    std::array<engine::Handle<engine::GameObject>, 3> blood_{};
    engine::Handle<engine::GameObject> stars_;
};

}  // namespace game
