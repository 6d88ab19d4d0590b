#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/SkinConfig.h"

namespace game {

/// A character's HUD portrait: skin, name ("You" on the player's), under-attack and dead marks.
class CharacterButton : public engine::Component {
public:
    bool player = false;
    std::shared_ptr<const SkinConfig> skinConfig;

    void Init(std::shared_ptr<const SkinConfig> config);
    void BeingAttack();
    void Dead();
    /// The portrait's tap: moves the camera to its character.
    void OnClick();

    const std::string& nameText() const { return nameText_; }
    bool nameVisible() const { return player; }
    bool attackMarker() const { return attackMarker_; }
    bool deadMarker() const { return deadMarker_; }

private:
    std::string nameText_;
    bool attackMarker_ = false;
    bool deadMarker_ = false;
    engine::TweenHandle markerTimer_;
};

}  // namespace game
