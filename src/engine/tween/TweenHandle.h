#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenNode;

/// A cheap, copyable reference to a running tween, delayed call or sequence. It never keeps the
/// tween alive: once the tween completed or was killed every query answers "not active" and
/// every command does nothing, so a handle may be kept as long as convenient. A default handle
/// refers to nothing.
///
/// The setters return the handle for chaining and are meant for right after creation (a new
/// tween first moves on the frame after it was made):
///
///     Tween::Move(transform(), {0, 3}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
///         .OnComplete([this] { Land(); });
///
/// A tween added to a sequence is driven by it: pause, play and complete the sequence instead.
/// Like a pointer, a const handle still commands its tween.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Neither completed nor killed yet (a tween in its delay is active).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds of one loop (for a sequence: its whole timeline), 0 when not active.
    float Duration() const;

    /// Stops the tween. With `complete`, it first jumps to its end values and fires OnComplete
    /// (an endless tween shows the end of a forward loop). OnKill fires either way.
    void Kill(bool complete = false) const;
    /// Jumps to the end values, fires the callbacks on the way (OnComplete included) and ends
    /// the tween. Endless tweens have no end and are left running; use Kill(true) for them.
    void Complete() const;
    void Pause() const;
    void Play() const;

    TweenHandle& SetEase(Ease ease);
    /// Seconds to wait before the first loop; negative means 0.
    TweenHandle& SetDelay(float seconds);
    /// Number of loops (-1 = forever; 0 counts as 1) and how each next loop begins.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    /// true: runs on unscaled time and keeps going at a time scale of 0 (pause menus, timers
    /// of the interface). false (default): runs on scaled time.
    TweenHandle& SetUpdate(bool realTime);
    TweenHandle& SetIgnoreTimeScale(bool ignore) { return SetUpdate(ignore); }
    /// The end value is an offset added to the start value (move by, scale by, ...).
    TweenHandle& SetRelative(bool relative = true);
    /// A name for Tween::Kill(id).
    TweenHandle& SetId(std::string id);
    /// The object the tween belongs to: Tween::Kill(target) stops it, and it dies silently with
    /// the object or its scene. Move/scale/rotate tweens target their transform's object already.
    TweenHandle& SetTarget(TweenTarget target);

    /// Once, when the first loop begins (after the delay).
    TweenHandle& OnStart(std::function<void()> callback);
    /// Every frame the tween applied its values.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// At the end of each loop.
    TweenHandle& OnStepComplete(std::function<void()> callback);
    /// When the last loop ends (or on Complete / Kill(true)).
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Once, when the tween stops for any reason except the death of its target.
    TweenHandle& OnKill(std::function<void()> callback);

protected:
    explicit TweenHandle(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}
    /// The tween while it is active, else null.
    std::shared_ptr<TweenNode> Lock() const;

private:
    friend class Sequence;
    friend class Tween;
    friend class TweenSystem;
    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
