#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenNode;

/// The scheduler of tweens, delayed calls and sequences. Add it to the engine once
/// (`engine.AddSystem<TweenSystem>()`); game code reaches it through the Tween facade.
///
/// Every frame, after the components' Update, each live tween advances by the frame's scaled
/// delta, or by the unscaled delta when it runs on real time, in the order the tweens were made.
/// A tween made during a frame (in Update, in a tween callback, ...) first advances on the next
/// frame, so it runs its full length counted from the frame it was made in. Tweens whose target
/// object died are dropped silently; so are those of a scene's objects when the scene unloads.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// The running engine's tween system, for starting tweens. Adds one when the engine has
    /// none yet and no frame is running; returns null (and logs) when there is no engine, or it
    /// is mid-frame or shutting down without one.
    static TweenSystem* Current();
    /// The running engine's tween system if it has one; never adds one and never logs.
    static TweenSystem* Find();

    void OnFrameBegin() override;
    void OnUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

    /// Schedules a new tween and returns its handle.
    TweenHandle Add(std::shared_ptr<TweenNode> node);
    /// Stops every tween of `target` (and of components on it, for an object), also inside
    /// sequences; with `complete` the top-level ones jump to their end first. Returns how many.
    int Kill(const TweenTarget& target, bool complete);
    /// Same for tweens given this id with SetId.
    int Kill(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const TweenTarget& target) const;
    /// Tweens and sequences still running on their own (not counting those inside sequences).
    int activeCount() const;

private:
    int KillWhere(const std::function<bool(const TweenNode&)>& match, bool complete);

    std::vector<std::shared_ptr<TweenNode>> live_;
    std::vector<std::shared_ptr<TweenNode>> incoming_;  // made since the frame began
    uint64_t sweptAtRetirements_ = 0;  // TweenNode::retirements() when live_ was last swept
};

}  // namespace engine
