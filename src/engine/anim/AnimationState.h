#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

/// An animation playing, or queued, on one track.
struct TrackEntry {
    std::string animation;
    /// Seconds, from the skeleton data.
    float duration = 0.0f;
    bool loop = false;
    /// Seconds since the entry started (negative while a delayed first entry waits). Grows past
    /// the duration: a looping entry's place in its cycle is trackTime modulo duration.
    double trackTime = 0.0;
    /// For a queued entry: seconds after the previous entry's start at which this one starts.
    double startAfter = 0.0;
    /// A one-shot entry reached its duration (and reported it).
    bool complete = false;

    /// Seconds into the animation as shown: wrapped for loops, held at the end for one-shots.
    float animationTime() const;
};

/// The playing animations of one skeleton: numbered tracks (0 is the base; higher tracks play
/// on top, their poses combined), each with a current entry and a queue of entries to follow.
///
/// SetAnimation replaces a track's current animation at once (restarting it when it is the same)
/// and drops its queue. AddAnimation queues an animation after the last one on the track: with a
/// delay > 0 it starts that many seconds after the previous one starts, otherwise when the
/// previous one ends (at its duration, or at the end of the current cycle for a loop) plus the
/// (negative or zero) delay. A one-shot reports completion once, when it reaches its duration, to
/// every complete listener, after the whole update; a looping animation never completes. A
/// finished one-shot with nothing queued holds its last pose.
///
/// Unknown animation names are refused (false), logged once per name, and change nothing.
class AnimationState {
public:
    /// Tracks 0..kMaxTracks-1 exist.
    static constexpr int kMaxTracks = 8;

    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = {}, std::string owner = {});

    /// Replaces the data; every track is cleared.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    /// Names the owner in log lines.
    void SetOwner(std::string owner) { owner_ = std::move(owner); }

    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();

    /// Advances every track by `deltaSeconds` (>= 0) and reports completions.
    void Update(float deltaSeconds) {
        if (busyTracks_ != 0) Advance(deltaSeconds);
    }
    /// Whether any track has a current entry.
    bool playing() const { return busyTracks_ != 0; }

    /// The track's current entry, or null when it plays nothing.
    const TrackEntry* Current(int track) const;
    /// The current animation's name on `track`, or "" when none.
    std::string CurrentName(int track) const;
    /// Entries waiting on `track`.
    int QueuedCount(int track) const;

    void AddCompleteListener(CompleteListener listener);
    void ClearCompleteListeners() { listeners_.clear(); }

    /// The combined pose of every track at this moment (not flipped).
    Pose SamplePose() const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<TrackEntry> queue;
    };
    struct Completion {
        int track;
        std::string animation;
    };

    bool ValidTrack(int track) const;
    const AnimationInfo* Lookup(std::string_view name);
    TrackEntry MakeEntry(const AnimationInfo& info, bool loop) const;
    void Advance(float deltaSeconds);
    /// Whether the current entry of busy track `t` completes, or a queued one starts, now.
    static bool EntryDue(const Track& t);
    /// Completes and hands on the entries of the busy `tracks` (bit i: track i) that are due,
    /// then reports the completions.
    void Settle(uint32_t tracks);
    void SettleTrack(int index, std::vector<Completion>& done);

    std::shared_ptr<const SkeletonData> data_;
    std::string owner_;
    std::vector<Track> tracks_;
    uint32_t busyTracks_ = 0;  // bit i: track i has a current entry
    std::vector<CompleteListener> listeners_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
