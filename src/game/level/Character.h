#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/SkinConfig.h"
#include "game/level/CharacterState.h"

namespace game {

class Room;
class Computer;
class CharacterButton;
class CharacterAnimation;

/// Base of the player's character and the bots: claims a room by stepping onto its computer,
/// works there for gold, spends gold and energy, and dies when a boss strikes it.
class Character : public engine::Component {
public:
    CharacterState state = CharacterState::Idle;
    bool isPlayer = false;
    engine::Handle<Room> room;
    engine::Handle<Computer> computer;
    int gold = 0;
    int energy = 0;
    bool isRun = false;
    std::shared_ptr<const SkinConfig> skinConfig;
    engine::Handle<CharacterButton> characterButton;

    virtual void OnInit(const SkinConfig& config);
    virtual void OnWorking();
    virtual void OnDead();

    const std::string& nameSkin() const;
    CharacterAnimation* animation() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    engine::TweenHandle deadAnim_;
};

}  // namespace game
