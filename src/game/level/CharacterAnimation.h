#pragma once

#include "engine/core/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// Plays a character skeleton's animations (the SkeletonAnimation on the same object). Without
/// skeleton data (no art loaded, as in headless runs) it plays nothing.
class CharacterAnimation : public engine::Component {
public:
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kRun = "run";
    static constexpr const char* kComputer = "computer";
    static constexpr const char* kDead = "dead";

    void AnimIdle();
    void AnimRun();
    void AnimComputer();  // faces left, working loop
    void AnimDead();
    void AnimFlip(bool isRight);

private:
    engine::SkeletonAnimation* Skeleton() const;
    void Play(const char* name, bool loop) const;
};

}  // namespace game
