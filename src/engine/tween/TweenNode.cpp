#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A huge frame over a tiny looping tween renders only the last loop ends it passed.
constexpr int64_t kMaxLoopEndsPerRender = 1000;

// Marks a node as rendering for the scope, so Complete asked for from a callback is deferred.
class RenderScope {
public:
    explicit RenderScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~RenderScope() { flag_ = previous_; }
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

}  // namespace

TweenNode::~TweenNode() = default;

bool TweenNode::instant() const {
    return duration < kTimeEpsilon;
}

double TweenNode::fullDuration() const {
    return instant() ? 0.0 : duration * loops;
}

int64_t TweenNode::LoopsDone(double pos) const {
    if (pos < 0.0) return 0;
    if (!infinite() && pos + kTimeEpsilon >= fullDuration()) return loops;
    if (instant()) return 0;  // an instant endless tween just sits at its end
    return static_cast<int64_t>((pos + kTimeEpsilon) / duration);  // >= 0: truncating floors
}

TweenNode::Place TweenNode::PlaceOf(double pos) const {
    if (!infinite() && pos + kTimeEpsilon >= fullDuration()) return {loops - 1, duration};
    if (instant()) return {0, duration};
    const double loop = std::floor((pos + kTimeEpsilon) / duration);
    return {static_cast<int64_t>(loop), std::clamp(pos - loop * duration, 0.0, duration)};
}

double TweenNode::Clamp(double pos) const {
    pos = std::max(0.0, pos);
    if (!infinite() && pos + kTimeEpsilon >= fullDuration()) pos = fullDuration();
    return pos;
}

double TweenNode::LoopProgress(int64_t loop, double local) const {
    double p = instant() ? 1.0 : std::clamp(local / duration, 0.0, 1.0);
    if (loopType == LoopType::Yoyo && loop % 2 != 0) p = 1.0 - p;
    return p;
}

void TweenNode::Call(std::function<void()>& callback) {
    // Moved out for the call, so a callback that replaces itself does not destroy the function
    // object it is running in.
    auto running = std::move(callback);
    running();
    if (!callback) callback = std::move(running);
}

void TweenNode::Advance(double seconds) {
    if (!CanRun() || paused || !(seconds > 0.0)) return;
    elapsed_ += seconds;
    // Most frames fall inside the current loop: a delayed call has nothing to show or call, a
    // value tween just shows its new place.
    if (const double pos = elapsed_ - delay; pos > lastPos_ && pos < quietUntil_) {
        MoveWithinLoop(pos);
        RunPendingComplete();
        return;
    }
    if (elapsed_ + kTimeEpsilon < delay) return;
    const bool reachedEnd = Seek(elapsed_ - delay);  // nothing ran since CanRun held
    if (reachedEnd && active())
        Finish(State::Completed, false);
    else
        RunPendingComplete();
}

bool TweenNode::Goto(double pos) {
    return CanRun() && Seek(pos);
}

bool TweenNode::Seek(double pos) {
    pos = Clamp(pos);
    const bool atEnd = !infinite() && pos >= fullDuration();
    if (pos == lastPos_) return atEnd;
    if (pos > lastPos_ && pos < quietUntil_) {
        MoveWithinLoop(pos);
        return false;
    }
    if (!rendersWithinLoops_ && started_ && !atEnd && pos > lastPos_ && !onUpdate &&
        LoopsDone(pos) == lastLoopsDone_) {
        lastPos_ = pos;  // within the hair below the loop's end: still nothing to show or call
        return false;
    }
    return SeekAndRender(pos, atEnd);
}

void TweenNode::MoveWithinLoop(double pos) {
    if (!rendersWithinLoops_ && !onUpdate) {
        lastPos_ = pos;
        return;
    }
    RenderScope scope(rendering_);
    lastPos_ = pos;
    // What SeekAndRender shows for a place short of the loop's end: the loop is the one last
    // rendered (quietUntil_ says so), the local time worked out as PlaceOf does.
    if (rendersWithinLoops_) {
        const double loop = static_cast<double>(lastLoopsDone_);
        Render(lastLoopsDone_, std::clamp(pos - loop * duration, 0.0, duration));
    }
    Fire(onUpdate);  // the move ends here whatever the callback did
}

bool TweenNode::SeekAndRender(double pos, bool atEnd) {
    RenderScope scope(rendering_);
    const double previous = lastPos_;
    const int64_t previousLoopsDone = lastLoopsDone_;
    lastPos_ = pos;
    lastLoopsDone_ = LoopsDone(pos);
    quietUntil_ = QuietBound();
    if (!started_) {
        started_ = true;
        Begin();
        if (!Fire(onStart)) return false;
    }
    if (pos > previous) {
        // Show the end of every loop passed, so sequences reach their last items and fire the
        // callbacks there before a Restart loop begins again.
        const int64_t to = lastLoopsDone_;
        const int64_t from = std::max(previousLoopsDone, to - kMaxLoopEndsPerRender);
        for (int64_t loop = from; loop < to; ++loop) {
            Render(loop, duration);
            OnLoopEnd();
            if (!CanRun() || !Fire(onStepComplete)) return false;
            const bool last = !infinite() && loop + 1 >= loops;
            if (!last && loopType == LoopType::Restart) {
                OnLoopRestart();
                if (!CanRun()) return false;
            }
        }
        if (!atEnd) {
            const Place place = PlaceOf(pos);
            Render(place.loop, place.local);
        }
    } else {
        const Place place = PlaceOf(pos);
        Render(place.loop, place.local);
    }
    if (!Fire(onUpdate)) return false;
    if (atEnd && !Fire(onComplete)) return false;
    return atEnd;
}

double TweenNode::QuietBound() const {
    if (instant()) return -1.0;
    // LoopsDone moves on where pos + kTimeEpsilon reaches the end of the current loop.
    double bound = static_cast<double>(lastLoopsDone_ + 1) * duration;
    if (!infinite()) bound = std::min(bound, fullDuration());
    bound -= kTimeEpsilon;
    return bound - (1e-9 + std::abs(bound) * 1e-12);
}

void TweenNode::SetLoops(int count, LoopType type) {
    loops = count;
    loopType = type;
    quietUntil_ = -1.0;  // worked out for the old count
}

void TweenNode::Complete(bool evenInfinite) {
    if (!active() || nested()) return;
    if (rendering_) {
        pendingComplete_ = std::max(pendingComplete_, evenInfinite ? 2 : 1);
        return;
    }
    if (!CanRun()) return;
    if (!infinite()) {
        if (!Goto(fullDuration())) return;
    } else {
        if (!evenInfinite) return;
        RenderScope scope(rendering_);
        if (!started_) {
            started_ = true;
            Begin();
            if (!Fire(onStart)) return;
        }
        Render(0, duration);  // the end of a forward loop
        if (!Fire(onUpdate) || !Fire(onComplete)) return;
    }
    Finish(State::Completed, false);
}

void TweenNode::RunPendingComplete() {
    if (pendingComplete_ == 0) return;
    const bool evenInfinite = pendingComplete_ == 2;
    pendingComplete_ = 0;
    Complete(evenInfinite);
}

void TweenNode::Kill() {
    Finish(State::Killed, false);
}

void TweenNode::KillSilently() {
    Finish(State::Killed, true);
}

void TweenNode::Finish(State state, bool silent) {
    if (state_ != State::Active) return;
    state_ = state;
    ++retirements_;
    OnFinished(state);
    if (!silent && onKill) {
        auto callback = std::move(onKill);
        callback();
    }
}

}  // namespace engine
