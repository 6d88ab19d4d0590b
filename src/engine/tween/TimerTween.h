#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenNode.h"

namespace engine {

/// A delayed call: a tween with nothing to animate whose callback runs at the end of each loop
/// (once, unless loops were set).
class TimerTween final : public TweenNode {
public:
    explicit TimerTween(std::function<void()> callback) : callback_(std::move(callback)) {
        rendersWithinLoops_ = false;
    }

protected:
    void Render(int64_t /*loop*/, double /*local*/) override {}
    void OnLoopEnd() override { Fire(callback_); }

private:
    std::function<void()> callback_;
};

}  // namespace engine
