#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

/// A timeline of tweens, callbacks and pauses that plays as one tween (see Sequence for the
/// public face). Items are kept sorted by start time; rendering at a time plays every item up to
/// it in order (in reverse order when a yoyo loop runs backwards) and fires each callback whose
/// time was passed. A nested tween captures its start values when the timeline first reaches it,
/// so consecutive moves of one object chain smoothly. Sequences ignore their ease.
class SequenceTween final : public TweenNode {
public:
    SequenceTween() { nests_ = true; }

    /// Places `child` at `atSeconds` (its own delay is added). Refuses, with a warning, a tween
    /// that already ran, is dead, sits in a sequence, or would contain this sequence. Like every
    /// edit, only possible before the sequence starts playing.
    bool Insert(double atSeconds, std::shared_ptr<TweenNode> child);
    bool InsertCallback(double atSeconds, std::function<void()> callback);
    /// Extends the timeline by an empty stretch.
    bool AppendInterval(double seconds);
    /// End of the timeline (where Append puts the next item), seconds.
    double end() const { return duration; }
    /// Start of the item added last (where Join puts the next one), seconds.
    double lastStart() const { return lastStart_; }

    void ForEachChild(const std::function<void(TweenNode&)>& visit) override;

protected:
    void Render(int64_t loop, double local) override;
    void OnLoopRestart() override;
    void OnFinished(State state) override;

private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenNode> tween;  // or a callback
        std::function<void()> callback;
    };
    bool Editable() const;
    void Place(Item item);
    void RenderAt(double time);
    bool RenderItem(Item& item, double time);

    std::vector<Item> items_;
    double cursor_ = -1.0;  // timeline time last rendered; -1 before the start
    double lastStart_ = 0.0;
};

}  // namespace engine
