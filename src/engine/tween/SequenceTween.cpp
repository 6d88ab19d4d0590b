/*
 * Plays child tweens and callbacks along one time axis. Insert, InsertCallback and AppendInterval
 * build the sorted list and stretch duration before the start; after that, Render turns a loop and
 * its local time into a timeline time and RenderAt walks the items to it. cursor_, the time last
 * rendered, decides the direction of the walk and which callbacks were passed.
 */
#include "engine/tween/SequenceTween.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

void SequenceTween::Place(Item item) {
    // upper_bound puts an item after others with the same start, so equal times play forward in
    // the order they were added.
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                      [](double at, const Item& other) { return at < other.at; });
    lastStart_ = item.at;
    items_.insert(pos, std::move(item));
}

bool SequenceTween::Editable() const {
    if (!started()) return true;
    spdlog::warn("Sequence: items must be added before the sequence starts playing");
    return false;
}

bool SequenceTween::Insert(double atSeconds, std::shared_ptr<TweenNode> child) {
    if (!Editable()) return false;
    if (!child || !child->active()) {
        spdlog::warn("Sequence: a finished or empty tween cannot be added");
        return false;
    }
    if (child->nested() || !child->pristine()) {
        spdlog::warn(
            "Sequence: a tween that already runs on its own or in a sequence cannot be added");
        return false;
    }
    // Walks up through the parents, so a sequence is refused both in itself and in a sequence
    // nested inside it.
    for (const TweenNode* n = this; n; n = n->parent()) {
        if (n == child.get()) {
            spdlog::warn("Sequence: a sequence cannot contain itself");
            return false;
        }
    }
    if (child->infinite()) {
        spdlog::warn("Sequence: a tween with endless loops plays its loop once inside a sequence");
        // Must come before fullDuration() is read below, so that the timeline grows by one loop
        // and not by an endless tween.
        child->SetLoops(1, child->loopType);
    }
    child->parent_ = this;
    ++retirements_;  // driven by this sequence from now on, no longer by the scheduler
    // The delay moves into the start time: placed at 1 with delay 0.5 and a full duration of 2,
    // the child starts at 1.5 and the timeline reaches at least 3.5.
    const double at = std::max(0.0, atSeconds) + child->delay;
    child->delay = 0.0;
    duration = std::max(duration, at + child->fullDuration());
    if (target.empty()) target = child->target;  // the sequence dies with what it animates
    Place({at, std::move(child), {}});
    return true;
}

bool SequenceTween::InsertCallback(double atSeconds, std::function<void()> callback) {
    if (!Editable()) return false;
    const double at = std::max(0.0, atSeconds);
    duration = std::max(duration, at);
    Place({at, nullptr, std::move(callback)});
    return true;
}

bool SequenceTween::AppendInterval(double seconds) {
    if (!Editable()) return false;
    lastStart_ = duration;
    duration += std::max(0.0, seconds);
    return true;
}

void SequenceTween::ForEachChild(const std::function<void(TweenNode&)>& visit) {
    for (const Item& item : items_)
        if (item.tween) visit(*item.tween);
}

void SequenceTween::Render(int64_t loop, double local) {
    // With a duration of 3, local time 1 in yoyo loop 1 renders timeline time 2.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 != 0;
    RenderAt(backwards ? duration - local : local);
}

bool SequenceTween::RenderItem(Item& item, double time) {
    const bool forward = time >= cursor_;
    if (!item.tween) {
        // The time just reached counts and the one left behind does not. Going from 1 to 2 fires a
        // callback at 2; turning back from 2 to 1 does not fire it again, but fires one at 1.
        const bool passed = forward ? (cursor_ < item.at && item.at <= time)
                                    : (time <= item.at && item.at < cursor_);
        return !passed || Fire(item.callback);
    }
    TweenNode& child = *item.tween;
    if (!child.active()) return true;
    const double local = time - item.at;
    if (!child.started() && local + kTimeEpsilon < 0.0) return true;  // not reached yet
    child.Goto(local);
    return CanRun();
}

void SequenceTween::RenderAt(double time) {
    // The item list is fixed once the sequence started (see Editable), so the walk is stable.
    if (time >= cursor_) {
        for (Item& item : items_)
            if (!RenderItem(item, time)) return;
    } else {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (!RenderItem(*it, time)) return;
    }
    cursor_ = time;
}

void SequenceTween::OnLoopRestart() {
    // Back to the start in reverse order, so the earliest tween of a shared target wins.
    for (size_t i = items_.size(); i-- > 0;) {
        TweenNode* child = items_[i].tween.get();
        if (child && child->active() && child->started() && child->position() != 0.0)
            child->Goto(0.0);
        if (!CanRun()) return;
    }
    // Back before 0, so that a callback at time 0 counts as passed again on the next forward
    // render.
    cursor_ = -1.0;
}

void SequenceTween::OnFinished(State state) {
    for (Item& item : items_) {
        if (!item.tween || !item.tween->active()) continue;
        // Children still active take over the sequence's final state; a nested sequence hands it
        // on to its own children through OnFinished.
        item.tween->state_ = state;
        item.tween->OnFinished(state);
    }
}

}  // namespace engine
