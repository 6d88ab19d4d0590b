#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceTween;

/// A handle to a timeline of tweens, callbacks and pauses that plays, loops and dies as one
/// tween (create it with Tween::Sequence()). Build it right away; once it starts playing it
/// refuses further items. Times are seconds from the start of the timeline.
///
///     auto seq = Tween::Sequence();
///     seq.Append(Tween::Move(panel, {0, 0}, 0.3f).SetEase(Ease::OutBack))
///        .Join(Tween::Fade(getAlpha, setAlpha, 1.0f, 0.3f))
///        .AppendInterval(1.0f)
///        .AppendCallback([this] { ShowButtons(); });
///     seq.SetLoops(2, LoopType::Yoyo);
///
/// A sequence without a target of its own takes the target of its first tween that has one, so
/// it stops with the object it animates. Its ease is ignored: the timeline runs linearly.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    /// Adds `tween` at the start time of the item added last, to play alongside it.
    Sequence& Join(const TweenHandle& tween);
    /// Adds `tween` at `atSeconds`; the timeline grows when it ends later than the rest.
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    /// Extends the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when the timeline passes `atSeconds`.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class Tween;
    explicit Sequence(std::weak_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
    std::shared_ptr<SequenceTween> timeline() const;
};

}  // namespace engine
