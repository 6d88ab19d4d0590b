#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UpgradeCardUI.h"

namespace engine {
class GameObject;
}

namespace game {

class Computer;

/// One offer of the computer panel (paying or advert variant) of the computer's next level, with
/// the door level that level requires: without a door, or below the required level, neither
/// button can be pressed and "Require door level {0}" shows.
class ComputerUI : public UpgradeCardUI {
public:
    static constexpr const char* kNamePrefix = "Computer ";
    static constexpr const char* kRequireFormat = "Require door level {0}";

    static ComputerUI& Create(engine::GameObject& parent, const std::string& name, int type);

    /// Shows level `level` of the computer (its next one); `price` marks the paying variant.
    void Show(Computer& computer, int level, bool price);
    /// "Computer " and `level` + 1 (nothing after the space for level 0).
    static std::string DisplayName(int level);
    static std::string RequireText(int levelRequire);

    Computer* computer() const { return _computer.Get(); }
    int shownLevel() const { return level_; }

    void BtnUpgrade_OnClick() override;
    void OnReward(bool rewarded) override;

protected:
    void Update() override;

private:
    void UpdateRequire();
    void Success();

    engine::Handle<Computer> _computer;
    int level_ = 0;
};

}  // namespace game
