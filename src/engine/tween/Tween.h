#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Transform;

/// Starts tweens, delayed calls and sequences on the running engine's TweenSystem, and stops
/// them by target or id. Durations and delays are seconds (negative means 0); a new tween first
/// moves on the next frame and uses Ease::OutQuad unless told otherwise.
///
///     Tween::DelayedCall(2.0f, [this] { SpawnWave(); }).SetTarget(this);
///     Tween::Scale(transform(), 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo);
///     Tween::Kill(this);
///
/// A tween with no target survives scene changes; give it the object it serves with SetTarget
/// (move, scale and rotate tweens have theirs already) so it dies with that object. With no
/// engine running, or mid-frame on an engine without a TweenSystem, these return empty handles
/// and log an error.
class Tween {
public:
    Tween() = delete;

    /// Tweens any value from its current reading to `end`.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float end, float duration);
    static TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                          float duration);
    static TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                          float duration);
    /// Colour channels stay within 0..1 even with overshooting eases.
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                          Color end, float duration);

    /// World position to `end`.
    static TweenHandle Move(Transform& transform, Vec3 end, float duration);
    /// Local position to `end`.
    static TweenHandle MoveLocal(Transform& transform, Vec3 end, float duration);
    /// Local scale to `end`.
    static TweenHandle Scale(Transform& transform, Vec3 end, float duration);
    /// Local scale to `end` on all three axes.
    static TweenHandle Scale(Transform& transform, float end, float duration);
    /// Local rotation to `endDegrees` (about z).
    static TweenHandle Rotate(Transform& transform, float endDegrees, float duration);
    /// An alpha (0..1, kept in range) through any getter and setter: an image's or a text's
    /// colour alpha, a canvas group's alpha.
    static TweenHandle Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                            float endAlpha, float duration);
    /// A fill amount (0..1, kept in range) through any getter and setter.
    static TweenHandle Fill(std::function<float()> getAmount, std::function<void(float)> setAmount,
                            float endAmount, float duration);

    /// Calls `callback` once after `seconds` of scaled time (of real time with `realTime`:
    /// it then runs on while the game is paused). SetLoops repeats it.
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool realTime = false);
    /// An empty timeline to build.
    static engine::Sequence Sequence();

    /// Stops every tween of `target` (an object also loses those of its transform and
    /// components); with `complete` they jump to their end first. Returns how many stopped.
    static int Kill(TweenTarget target, bool complete = false);
    /// Stops every tween given `id` with SetId.
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(TweenTarget target);
    /// Tweens, delayed calls and sequences running on their own.
    static int ActiveCount();
};

/// Another name for the facade, for call sites that read better in the plural.
using Tweens = Tween;

}  // namespace engine
