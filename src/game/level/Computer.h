#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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

    bool hintShown() const { return hintShown_; }
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    float incomeTimer_ = 0.0f;
    bool hintShown_ = false;
};

}  // namespace game
