#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/level/TowerConfig.h"
#include "game/level/TowerType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Tower;

/// One entry of the build panel (a kind's template: build it) or of the device panel (the
/// tapped device: raise it one level): picture, name, description, price badges, the per-room
/// count and the gun's generator requirement, and the build or upgrade button.
///
/// What the entry shows is read when it is shown; the button's state, the count and the
/// requirement text follow the player's stock and room every frame while the entry is visible.
/// Purchases go through PlayerActions (the same rules the autoplayer plays by).
class TowerUI : public engine::Component {
public:
    static constexpr const char* kCountFormat = "{0}/{1}";
    static constexpr const char* kRequireFormat = "需要发电机等级 {0}";
    static constexpr const char* kMaxCaption = "max";
    /// Kinds with a per-room limit of this or more show no count.
    static constexpr int kUncountedLimit = 100;
    /// An entry's row, in canvas pixels.
    static constexpr engine::Vec2 kSize{680.0f, 128.0f};

    /// The entry template: a row with every part, centred in `parent`, showing nothing yet.
    static TowerUI& Create(engine::GameObject& parent, const std::string& name, bool isBuild);

    // Parts (made by LevelPanels).
    engine::Handle<engine::GameObject> _contentAvatar;
    engine::Handle<engine::Text> _nameTxt;
    engine::Handle<engine::Text> _descriptionTxt;
    engine::Handle<engine::Text> _requireTxt;
    engine::Handle<engine::Text> _amountTxt;
    engine::Handle<engine::GameObject> _coinObj;
    engine::Handle<engine::GameObject> _energyObj;
    engine::Handle<engine::Text> _coinPriceTxt;
    engine::Handle<engine::Text> _energyPriceTxt;
    engine::Handle<engine::Button> _equipBtn;
    engine::Handle<engine::GameObject> _handTut;
    /// The entry sits inside the build panel.
    bool _isBuild = false;

    /// Shows a device. `level` set: its next level (device panel); clear: a new build of its kind.
    void Show(Tower& tower, bool level);
    /// Shows a device at its last level (device panel): its picture, name and description, and
    /// kMaxCaption on a button that cannot be pressed, with no price.
    void ShowMax(Tower& tower);
    /// Shows a new build of a kind from its template (build panel). False (logged, entry empty)
    /// when the kind has no template or no level records.
    bool ShowTemplate(TowerType type);
    /// A fresh opening of the panel: the button starts pressable again (per-frame rules follow).
    void ResetButton();
    /// The build or upgrade button.
    void BtnEquip_OnClick();

    /// The kind's name as shown: the member name with a space before every capital or digit that
    /// does not start a word ("EnergyGenerator" → "Energy Generator", "Atm1" → "Atm 1"), then a
    /// space, then the shown level + 1 when the shown level is above 0.
    static std::string DisplayName(TowerType type, int shownLevel);
    /// The spacing rule alone.
    static std::string SpacedName(std::string_view memberName);
    static std::string RequireText(int levelRequire);

    bool holding() const { return holding_; }
    /// The shown device is at its last level.
    bool atMax() const { return atMax_; }
    TowerType type() const { return type_; }
    int shownLevel() const { return shownLevel_; }
    int gold() const { return _gold; }
    int energy() const { return _energy; }
    /// The device shown in the device panel (null for a template).
    Tower* tower() const { return _tower.Get(); }

protected:
    void Update() override;

private:
    /// Fills every part from what was read.
    void Present(const TowerConfig& config, const std::string& description);
    void UpdateCount(engine::Button& button, bool& limited);
    void UpdateRequire(engine::Button& button);
    void UpdateHand();
    /// The caption on `button` (empty: the price badges speak).
    static void SetCaption(engine::Button& button, const std::string& caption);

    engine::Handle<Tower> _tower;
    bool holding_ = false;
    bool atMax_ = false;
    TowerType type_ = TowerType::Gun;
    int towerLevel_ = 0;  // the device's level (0 for a template)
    int shownLevel_ = 0;  // L: the level whose record is shown
    int _gold = 0;
    int _energy = 0;
    /// Guns: the record of level towerLevel_ + 1 (clamped), whose requirement the entry shows.
    std::optional<TowerGunConfig> gunRequire_;
};

}  // namespace game
