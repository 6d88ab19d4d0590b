#include "engine/anim/AnimationState.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

/// Times this close to a boundary count as reaching it, so an animation of N frames' length
/// completes on the Nth frame despite rounding in the summed frame times.
constexpr double kTimeTolerance = 1e-5;

std::shared_ptr<const SkeletonData> OrEmpty(std::shared_ptr<const SkeletonData> data) {
    return data ? std::move(data) : std::make_shared<const SkeletonData>();
}

}  // namespace

float TrackEntry::animationTime() const {
    const double t = std::max(0.0, trackTime);
    if (duration <= 0.0f) return loop ? static_cast<float>(t) : 0.0f;
    if (loop) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
    return static_cast<float>(std::min(t, static_cast<double>(duration)));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, std::string owner)
    : data_(OrEmpty(std::move(data))), owner_(std::move(owner)), tracks_(kMaxTracks) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = OrEmpty(std::move(data));
    reportedUnknown_.clear();
    ClearTracks();
}

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    spdlog::warn("anim: '{}': track {} does not exist (0..{})", Owner(), track, kMaxTracks - 1);
    return false;
}

const AnimationInfo* AnimationState::Lookup(std::string_view name) {
    if (const AnimationInfo* info = data_->FindAnimation(name)) return info;
    // Empty data was already reported by its loader; its objects just stay neutral.
    if (!data_->empty() && !reportedUnknown_.contains(name)) {
        reportedUnknown_.emplace(name);
        spdlog::warn("anim: '{}' has no animation '{}' in skeleton '{}'; keeps its animation",
                     Owner(), name, data_->name());
    }
    return nullptr;
}

TrackEntry AnimationState::MakeEntry(const AnimationInfo& info, bool loop) const {
    TrackEntry entry;
    entry.animation = info.name;
    entry.duration = info.duration;
    entry.loop = loop;
    return entry;
}

void AnimationState::Start(Track& track, TrackEntry entry) {
    // The entry's storage is reused: animations change often (a gun's idle cycles and shots).
    if (track.current) *track.current = std::move(entry);
    else track.current = std::make_unique<TrackEntry>(std::move(entry));
    track.owedSince = FramesPassed();
}

void AnimationState::SetBusy(uint32_t busy) {
    const bool wasPlaying = busyTracks_ != 0;
    busyTracks_ = busy;
    if (driver_ && wasPlaying != (busy != 0)) driver_->StateChanged();
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!ValidTrack(track)) return false;
    const AnimationInfo* info = Lookup(name);
    if (!info) return false;
    // The entry replaced owes nothing worth replaying: without listeners nobody sees its end.
    Track& t = tracks_[static_cast<size_t>(track)];
    t.queue.clear();
    Start(t, MakeEntry(*info, loop));
    SetBusy(busyTracks_ | 1u << track);
    return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!ValidTrack(track)) return false;
    const AnimationInfo* info = Lookup(name);
    if (!info) return false;
    CatchUp(1u << track);  // the start depends on where the track is now
    Track& t = tracks_[static_cast<size_t>(track)];
    TrackEntry entry = MakeEntry(*info, loop);
    if (!std::isfinite(delay)) delay = 0.0f;

    if (!t.current) {
        // Nothing to follow: starts now, or after the delay.
        entry.trackTime = -std::max(0.0, static_cast<double>(delay));
        Start(t, std::move(entry));
        SetBusy(busyTracks_ | 1u << track);
        return true;
    }
    const bool afterCurrent = t.queue.empty();
    const TrackEntry& previous = afterCurrent ? *t.current : t.queue.back();
    double end = previous.duration;
    if (afterCurrent && previous.loop && previous.duration > 0.0f) {
        // The end of the cycle now playing.
        const double cycles = std::floor(std::max(0.0, previous.trackTime) / previous.duration);
        end = (cycles + 1.0) * previous.duration;
    }
    double start = delay > 0.0f ? delay : std::max(0.0, end + delay);
    // Never in the past: after a finished one-shot the next entry starts from its beginning.
    if (afterCurrent) start = std::max(start, previous.trackTime);
    entry.startAfter = start;
    t.queue.push_back(std::move(entry));
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (!ValidTrack(track)) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    t.current.reset();
    t.queue.clear();
    SetBusy(busyTracks_ & ~(1u << track));
}

void AnimationState::ClearTracks() {
    for (Track& t : tracks_) {
        t.current.reset();
        t.queue.clear();
    }
    SetBusy(0);
}

void AnimationState::Defer() {
    if (deferred_ || !driver_ || !listeners_.empty()) return;
    const uint64_t now = driver_->FramesPassed();
    for (Track& t : tracks_) t.owedSince = now;
    deferred_ = true;
}

void AnimationState::Resume() {
    CatchUp();
    deferred_ = false;
}

void AnimationState::CatchUp(uint32_t tracks) const {
    if (!deferred_) return;
    const uint64_t now = driver_->FramesPassed();
    auto& self = const_cast<AnimationState&>(*this);
    for (uint32_t owing = busyTracks_ & tracks; owing != 0; owing &= owing - 1) {
        const int index = std::countr_zero(owing);
        Track& t = tracks_[static_cast<size_t>(index)];
        if (t.owedSince >= now) continue;
        driver_->ForEachFrameRun(t.owedSince, now, [&self, index](float seconds, uint64_t frames) {
            self.Replay(index, seconds, frames);
        });
        t.owedSince = now;
    }
}

void AnimationState::Replay(int index, float seconds, uint64_t frames) {
    // Each frame as Advance would take it; tracks move independently, and with no listener the
    // completions go unreported (their flags still change).
    const double delta = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    Track& t = tracks_[static_cast<size_t>(index)];
    std::vector<Completion> done;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        t.current->trackTime += delta;
        if (EntryDue(t)) SettleTrack(index, done);
    }
}

bool AnimationState::EntryDue(const Track& t) {
    const TrackEntry& entry = *t.current;
    if (!entry.loop && !entry.complete &&
        entry.trackTime + kTimeTolerance >= static_cast<double>(entry.duration))
        return true;
    return !t.queue.empty() && entry.trackTime + kTimeTolerance >= t.queue.front().startAfter;
}

void AnimationState::SettleTrack(int index, std::vector<Completion>& done) {
    Track& t = tracks_[static_cast<size_t>(index)];
    // A long step may finish several short entries; each one completes and hands on its time.
    for (;;) {
        TrackEntry& entry = *t.current;
        if (!entry.loop && !entry.complete &&
            entry.trackTime + kTimeTolerance >= static_cast<double>(entry.duration)) {
            entry.complete = true;
            done.push_back({index, entry.animation});
        }
        if (t.queue.empty() || entry.trackTime + kTimeTolerance < t.queue.front().startAfter) break;
        const double carried = std::max(0.0, entry.trackTime - t.queue.front().startAfter);
        *t.current = std::move(t.queue.front());
        t.queue.pop_front();
        t.current->trackTime = carried;
    }
}

void AnimationState::Advance(float deltaSeconds) {
    const double delta = std::isfinite(deltaSeconds) ? std::max(0.0f, deltaSeconds) : 0.0;
    // Only the tracks playing something (most skeletons use track 0 alone). Most frames every
    // entry just moves on: nothing completes and nothing queued is due.
    uint32_t due = 0;
    for (uint32_t busy = busyTracks_; busy != 0; busy &= busy - 1) {
        const int index = std::countr_zero(busy);
        Track& t = tracks_[static_cast<size_t>(index)];
        t.current->trackTime += delta;
        if (EntryDue(t)) due |= 1u << index;
    }
    if (due != 0) Settle(due);
}

void AnimationState::Settle(uint32_t tracks) {
    std::vector<Completion> done;
    for (; tracks != 0; tracks &= tracks - 1) SettleTrack(std::countr_zero(tracks), done);
    if (done.empty() || listeners_.empty()) return;
    // Listeners may change the animations (or add listeners): they run on a copy, after the update.
    const auto listeners = listeners_;
    for (const Completion& c : done)
        for (const auto& listener : listeners) listener(c.track, c.animation);
}

const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    CatchUp(1u << track);
    return tracks_[static_cast<size_t>(track)].current.get();
}

std::string AnimationState::CurrentName(int track) const {
    if (track < 0 || track >= kMaxTracks) return {};
    // The name changes with time only where an entry is queued.
    const Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.queue.empty()) CatchUp(1u << track);
    return t.current ? t.current->animation : std::string{};
}

int AnimationState::QueuedCount(int track) const {
    if (track < 0 || track >= kMaxTracks) return 0;
    const Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.queue.empty()) CatchUp(1u << track);
    return static_cast<int>(t.queue.size());
}

void AnimationState::AddCompleteListener(CompleteListener listener) {
    if (!listener) return;
    // Completions from here on are heard: the frames owed end unheard, as they would have.
    if (listeners_.empty()) Resume();
    listeners_.push_back(std::move(listener));
    if (listeners_.size() == 1 && driver_) driver_->StateChanged();
}

void AnimationState::ClearCompleteListeners() {
    if (listeners_.empty()) return;
    listeners_.clear();
    if (driver_) driver_->StateChanged();
}

Pose AnimationState::SamplePose() const {
    CatchUp();
    Pose pose = Pose::Rest();
    for (const Track& t : tracks_) {
        if (!t.current || t.current->trackTime < 0.0) continue;
        const TrackEntry& e = *t.current;
        pose = Pose::Combine(pose, engine::SamplePose(e.animation, e.animationTime(), e.duration));
    }
    return pose;
}

}  // namespace engine
