#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// Builds a combined "character-combine" skin from four part skins when it starts, on the
/// skeleton (SkeletonAnimation) of its own object. Unknown part names leave the skin as it was
/// (logged).
class CharacterCombine : public engine::Component {
public:
    static constexpr const char* kCombinedSkinName = "character-combine";

    std::string head;
    std::string body;
    std::string eyes;
    std::string mouth;

    /// The combined skin was built and worn.
    bool combined() const { return combined_; }

protected:
    void Start() override;

private:
    bool combined_ = false;
};

}  // namespace game
