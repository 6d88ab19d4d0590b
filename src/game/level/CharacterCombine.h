#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// Builds a combined "character-combine" skin from four part skins when it starts.
class CharacterCombine : public engine::Component {
public:
    std::string head;
    std::string body;
    std::string eyes;
    std::string mouth;

protected:
    void Start() override;
};

}  // namespace game
