#include "game/level/CharacterCombine.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

void CharacterCombine::Start() {
    auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) {
        spdlog::warn("{}: no skeleton to build the {} skin on", gameObject().name(),
                     kCombinedSkinName);
        return;
    }
    // Later parts replace earlier ones slot by slot, in this order; an unset part is left out.
    std::vector<std::string> parts;
    for (const std::string* part : {&head, &body, &eyes, &mouth})
        if (!part->empty()) parts.push_back(*part);
    combined_ = skeleton->SetCombinedSkin(parts);
    if (!combined_)
        spdlog::warn("{}: the {} skin could not be built from '{}', '{}', '{}', '{}'",
                     gameObject().name(), kCombinedSkinName, head, body, eyes, mouth);
}

}  // namespace game
