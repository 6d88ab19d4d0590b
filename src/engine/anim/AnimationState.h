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
///
/// A state with a driver may be deferred: while nobody listens for completions, its owner stops
/// calling Update and the driver counts the frames instead. Whatever reads or changes the tracks
/// first replays the frames owed, with the same additions in the same order as Update would have
/// made, so what it sees is exactly what an every-frame update would show.
class AnimationState {
public:
    /// Tracks 0..kMaxTracks-1 exist.
    static constexpr int kMaxTracks = 8;

    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    /// Counts the frames of a deferred state and tells it how long each lasted.
    class Driver {
    public:
        /// Frames counted so far: a number that only grows.
        virtual uint64_t FramesPassed() const = 0;
        /// Calls `advance(seconds, frames)` for the frames numbered from..to-1 in order, in runs
        /// of frames that lasted the same (seconds as Update would have been given them).
        virtual void ForEachFrameRun(uint64_t from, uint64_t to,
                                     const std::function<void(float, uint64_t)>& advance) const = 0;
        /// The state started or stopped playing, or got its first or lost its last listener.
        virtual void StateChanged() = 0;
        /// Names the state's owner in log lines (asked only when something is logged).
        virtual std::string OwnerName() const = 0;

    protected:
        ~Driver() = default;
    };

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = {}, std::string owner = {});

    /// Replaces the data; every track is cleared.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    /// Names the owner in log lines (a driver names it instead).
    void SetOwner(std::string owner) { owner_ = std::move(owner); }

    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();

    /// Advances every track by `deltaSeconds` (>= 0) and reports completions. Not for a deferred
    /// state (its driver counts its frames).
    void Update(float deltaSeconds) {
        if (busyTracks_ != 0) Advance(deltaSeconds);
    }
    /// Whether any track has a current entry.
    bool playing() const { return busyTracks_ != 0; }

    /// Told of changes to playing() and to the listeners, and counting frames while deferred.
    void SetDriver(Driver* driver) { driver_ = driver; }
    /// Stops being advanced by Update: from now on the driver's frames are owed. Needs a driver
    /// and no complete listener (completions are reported as they happen, never replayed).
    void Defer();
    /// Settles the frames owed and goes back to being advanced by Update.
    void Resume();
    bool deferred() const { return deferred_; }
    /// Replays the frames owed (for every track); nothing when not deferred.
    void CatchUp() const { CatchUp(~uint32_t{0}); }
    bool hasCompleteListeners() const { return !listeners_.empty(); }

    /// The track's current entry, or null when it plays nothing.
    const TrackEntry* Current(int track) const;
    /// The current animation's name on `track`, or "" when none.
    std::string CurrentName(int track) const;
    /// Entries waiting on `track`.
    int QueuedCount(int track) const;

    void AddCompleteListener(CompleteListener listener);
    void ClearCompleteListeners();

    /// The combined pose of every track at this moment (not flipped).
    Pose SamplePose() const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<TrackEntry> queue;
        uint64_t owedSince = 0;  // while deferred: the first driver frame not yet added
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
    /// Gives `track` a fresh current entry, owing no frame yet.
    void Start(Track& track, TrackEntry entry);
    void SetBusy(uint32_t busy);
    /// Replays the frames owed by the busy tracks among `tracks` (bit i: track i).
    void CatchUp(uint32_t tracks) const;
    /// `frames` updates of `seconds` for busy track `index` alone, no listener told.
    void Replay(int index, float seconds, uint64_t frames);
    uint64_t FramesPassed() const { return deferred_ ? driver_->FramesPassed() : 0; }
    std::string Owner() const { return driver_ ? driver_->OwnerName() : owner_; }

    std::shared_ptr<const SkeletonData> data_;
    std::string owner_;
    // Mutable for the catch-up of a deferred state, which readers start: it only brings the
    // tracks to where every-frame updates would have them.
    mutable std::vector<Track> tracks_;
    uint32_t busyTracks_ = 0;  // bit i: track i has a current entry
    Driver* driver_ = nullptr;
    bool deferred_ = false;
    std::vector<CompleteListener> listeners_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine
