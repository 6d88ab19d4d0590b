#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class SequenceTween;

/// One scheduled animation or timer, owned by the TweenSystem (or by the sequence it was added
/// to) and reached from game code through TweenHandle. Internal to the tween module.
///
/// Time model: a tween waits `delay` seconds, then plays `loops` loops of `duration` seconds each
/// (-1 loops: forever). Its state is a pure function of its play position (seconds since the
/// delay ended), which the owner sets with Goto: the system from the accumulated frame deltas,
/// a sequence from its own position. Positions within kTimeEpsilon of a loop boundary count as
/// on it, so float frame deltas that sum to 0.99999998 s complete a 1 s tween on time. Time past
/// a loop boundary carries into the next loop.
class TweenNode {
public:
    enum class State { Active, Completed, Killed };

    /// Slack, in seconds, for deciding that a loop boundary has been reached.
    static constexpr double kTimeEpsilon = 1e-5;

    TweenNode() = default;
    virtual ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // --- settings (written by TweenHandle before the tween starts) ------------------------
    double duration = 0.0;  ///< seconds of one loop, >= 0
    double delay = 0.0;     ///< seconds before the first loop, >= 0
    int loops = 1;          ///< >= 1, or -1 for forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;  ///< runs on unscaled time, ignoring the time scale
    bool paused = false;
    bool relative = false;  ///< the end value is an offset from the start value
    std::string id;
    TweenTarget target;
    std::function<void()> onStart;         ///< once, when the first loop begins
    std::function<void()> onUpdate;        ///< every time the values were applied
    std::function<void()> onStepComplete;  ///< at the end of every loop
    std::function<void()> onComplete;      ///< when the last loop ends
    std::function<void()> onKill;          ///< once, when it stops for any reason but a dead target

    // --- state ----------------------------------------------------------------------------
    State state() const { return state_; }
    bool active() const { return state_ == State::Active; }
    bool infinite() const { return loops < 0; }
    bool started() const { return started_; }
    /// Inside a sequence: driven by it, not by the system.
    bool nested() const { return parent_ != nullptr; }
    SequenceTween* parent() const { return parent_; }
    /// Never advanced or rendered yet (may still join a sequence).
    bool pristine() const { return elapsed_ == 0.0 && lastPos_ < 0.0; }
    /// A loop shorter than kTimeEpsilon: the tween jumps straight to its end.
    bool instant() const;
    /// Seconds of all loops, without the delay; meaningless for infinite loops.
    double fullDuration() const;
    /// Last rendered play position, -1 before the first render.
    double position() const { return lastPos_; }
    /// Counts, process-wide, the tweens that stopped or joined a sequence: while it stands
    /// still, a scheduler's list holds no tween it would have to drop.
    static uint64_t retirements() { return retirements_; }

    // --- control --------------------------------------------------------------------------
    /// Sets the number of loops (>= 1, or -1 for forever) and how each next loop begins; also
    /// right for a tween that already runs.
    void SetLoops(int count, LoopType type);
    /// Top-level only: moves the clock on by `seconds` (<= 0 does nothing) and renders.
    void Advance(double seconds);
    /// Renders play position `pos` (clamped to the tween's length), firing the callbacks of
    /// everything passed on the way forward. Returns true when the end of the last loop is reached.
    bool Goto(double pos);
    /// Jumps to the end, firing callbacks on the way, and finishes. Infinite loops have no end:
    /// Complete(false) ignores them, Complete(true) shows the end of a forward loop and finishes.
    void Complete(bool evenInfinite);
    /// Stops now; fires onKill.
    void Kill();
    /// Stops now without any callback (its target died or its scene is going away).
    void KillSilently();
    /// Visits directly nested tweens (sequences only).
    virtual void ForEachChild(const std::function<void(TweenNode&)>& /*visit*/) {}
    /// Can hold nested tweens (a sequence): only those need ForEachChild.
    bool nests() const { return nests_; }

protected:
    /// Captures start values; called once, right before the first render.
    virtual void Begin() {}
    /// Applies the state at `local` seconds (0..duration) into loop number `loop`.
    virtual void Render(int64_t loop, double local) = 0;
    /// A loop ended (before onStepComplete).
    virtual void OnLoopEnd() {}
    /// A Restart loop begins again from its start.
    virtual void OnLoopRestart() {}
    /// The tween finished with `state`.
    virtual void OnFinished(State /*state*/) {}

    /// Share of the loop played, 0..1, already flipped for the backward loops of a yoyo.
    double LoopProgress(int64_t loop, double local) const;
    /// Calls `callback` (if any); returns false when the tween must stop rendering afterwards
    /// (it was killed or completed from inside, or its target died). Most callbacks are unset:
    /// that case is only the check, inline.
    bool Fire(std::function<void()>& callback) {
        if (callback) Call(callback);
        return CanRun();
    }
    /// Still active with a live target; kills silently when the target died.
    bool CanRun() {
        if (state_ != State::Active) return false;
        if (target.alive()) return true;
        Finish(State::Killed, true);
        return false;
    }

    /// False for a tween whose Render does nothing: only the ends of its loops are seen, so a
    /// move within one loop need not be rendered. Set by the subclass's constructor.
    bool rendersWithinLoops_ = true;
    /// True for a tween that holds others. Set by the subclass's constructor.
    bool nests_ = false;

private:
    friend class SequenceTween;
    struct Place {
        int64_t loop;
        double local;
    };
    int64_t LoopsDone(double pos) const;
    Place PlaceOf(double pos) const;
    double Clamp(double pos) const;
    /// Goto for a tween known to be able to run.
    bool Seek(double pos);
    /// Seek's work when the move passes a loop end, reaches the end, goes back or starts.
    bool SeekAndRender(double pos, bool atEnd);
    /// Moves on to `pos`, known to lie past lastPos_ and below quietUntil_: shows the place
    /// within the loop (for a tween that renders there) and calls onUpdate.
    void MoveWithinLoop(double pos);
    /// Runs a set callback, kept safe from replacing itself.
    static void Call(std::function<void()>& callback);
    /// See quietUntil_.
    double QuietBound() const;
    void Finish(State state, bool silent);
    void RunPendingComplete();

    State state_ = State::Active;
    double elapsed_ = 0.0;  // clock seconds including the delay (top-level only)
    double lastPos_ = -1.0;
    int64_t lastLoopsDone_ = 0;  // LoopsDone(lastPos_)
    // Play positions past lastPos_ and below this one stay in the loop last rendered and short of
    // the end: moving there passes no loop end, so it shows at most the place within the loop
    // (nothing at all for a tween that shows nothing within loops) and calls onUpdate. Kept a
    // hair below the exact boundary, so that rounding never hides a loop end; the hair's width
    // is left to SeekAndRender. -1 when not known (instant tweens, after SetLoops).
    double quietUntil_ = -1.0;
    bool started_ = false;
    bool rendering_ = false;
    int pendingComplete_ = 0;  // Complete asked for from inside a callback: 1, or 2 = evenInfinite
    SequenceTween* parent_ = nullptr;
    static inline uint64_t retirements_ = 0;
};

}  // namespace engine
