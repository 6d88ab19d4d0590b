#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/ComputerConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class Character;
class Room;

/// A room's computer: the seat a character claims; pays its owner gold every second.
class Computer : public engine::Component {
public:
    static constexpr const char* kHintChild = "NotifiUpgrade";
    /// Where the seated character sits, relative to the computer.
    static constexpr engine::Vec2 kSeatLocal{0.5f, -0.2f};
    /// Seconds the character takes to slide onto the seat.
    static constexpr float kSeatMoveSeconds = 0.2f;
    /// Seconds between two payouts.
    static constexpr float kIncomeInterval = 1.0f;

    engine::Handle<Character> character;  // the owner
    std::vector<ComputerConfig> configs;
    int level = 0;
    int levelMax = 0;  // number of configs - 1
    engine::Handle<Room> room;
    engine::Handle<engine::GameObject> seat;

    void Working(Character& character);
    void LevelUp();
    void ClickComputer();
    bool IsDoneRequire() const;
    bool IsEnoughResource() const;
    std::string GetDescription(int level) const;
    void InitSkin();

    /// The record of a level, or null when the list has none there.
    const ComputerConfig* Config(int index) const;
    /// The owner has sat down (the slide onto the seat ended).
    bool seated() const { return seated_; }
    bool hintShown() const { return hintShown_; }
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    float incomeTimer_ = 0.0f;
    bool hintShown_ = false;
    bool seated_ = false;
    bool configWarned_ = false;
    engine::TweenHandle seatMove_;
    engine::TweenHandle hintPopIn_;
    engine::Handle<engine::GameObject> hint_;  // "NotifiUpgrade"

    void OnSeated();
    void Pay(Character& owner);
    bool OwnerIsPlayer() const;
    void ShowHint(bool shown);
    void PopInHint();
    /// The first supply crate falls when the player sits down (the level's crate drops).
    static void SpawnAirdropSupply();
};

}  // namespace game
