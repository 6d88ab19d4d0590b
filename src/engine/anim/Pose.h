#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// How an animation moves its object, chosen from keywords in the animation's name.
enum class PoseKind {
    Idle,     ///< "idle": slow bob and breathing
    Run,      ///< "run", "walk", "move": bounce and forward lean
    Attack,   ///< "attack", "shoot", "punch", "strike": forward lunge and back
    Hurt,     ///< "hit", "hurt", "damage": red tint with a white flash that fades, a shake
    Stun,     ///< "stun", "dizzy": side-to-side wobble
    Die,      ///< "die", "dead", "death": falls over and fades out, then holds
    Open,     ///< "open": grows from flat to full height
    Close,    ///< "close": shrinks from full height to flat
    Work,     ///< "work", "typing": small fast jitter, like typing at a desk
    Default,  ///< anything else: a gentle bob
};

/// The procedural stand-in for a skeleton's bones at one moment: how to draw the object relative
/// to its transform. Render-agnostic plain data.
struct Pose {
    /// World units, added to the object's position (x is forward when not flipped).
    Vec2 offset{};
    /// Multiplies the object's scale; a negative x mirrors it.
    Vec2 scale{1.0f, 1.0f};
    /// Degrees about z, counter-clockwise, added to the object's rotation.
    float rotation = 0.0f;
    /// Multiplies the object's colour (alpha fades it).
    Color tint = Color::White();
    /// 0..1: how far to blend the drawn colour towards white.
    float flash = 0.0f;

    /// The neutral pose.
    static constexpr Pose Rest() { return Pose{}; }
    /// Both poses at once: offsets and rotations add, scales and tints multiply, flash is the max.
    static Pose Combine(const Pose& a, const Pose& b);
    /// The pose seen in a mirror about the object's vertical axis (facing the other way).
    Pose FlippedX() const;
};

/// The kind of motion an animation name asks for (case-insensitive keyword match, first listed
/// kind wins: die, hurt, stun, attack, run, open, close, work, idle).
PoseKind ClassifyAnimation(std::string_view animationName);

/// The pose of `animationName` at `time` seconds into an animation lasting `duration` seconds.
/// Looping motions repeat a whole number of times per duration; one-shot motions (attack, hurt,
/// die, open, close) run once over the duration and hold their last pose. A duration of 0 uses
/// a default period for looping motions and the end pose for one-shots. Pure and deterministic.
Pose SamplePose(std::string_view animationName, float time, float duration);
Pose SamplePose(PoseKind kind, float time, float duration);

}  // namespace engine
