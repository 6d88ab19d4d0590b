#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/BuildTabConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class AirdropSupplyUI;
class ComputerUpgrade;
class DoorRepair;
class DoorUpgrade;
class TowerBuild;
class TowerUpgrade;

/// The level scene's build and upgrade panels, made together on one canvas (all hidden until
/// their events open them): the build panel, the device panel, the door and computer panels, the
/// supply panel and the repair offer, drawn in that order (the repair offer on top). The component sits on the
/// "LevelPanels" object under the canvas and keeps a handle to each panel.
class LevelPanels : public engine::Component {
public:
    /// Sorting order of the canvas CreateWithCanvas makes (above the HUD).
    static constexpr int kSortingOrder = 50;

    engine::Handle<TowerBuild> build;
    engine::Handle<TowerUpgrade> device;
    engine::Handle<DoorUpgrade> door;
    engine::Handle<ComputerUpgrade> computer;
    engine::Handle<AirdropSupplyUI> airdrop;
    engine::Handle<DoorRepair> repair;

    /// Makes every panel under `canvas` with these build tabs.
    static LevelPanels& Create(engine::GameObject& canvas, const std::vector<BuildTabConfig>& tabs);
    /// The same with the tabs authored under `assetsRoot` (data/build_tabs.json; the built-in tabs
    /// when it is missing).
    static LevelPanels& Create(engine::GameObject& canvas, const std::filesystem::path& assetsRoot);
    /// Makes a canvas of its own ("LevelPanels", sorting order kSortingOrder) and the panels on it.
    static LevelPanels& CreateWithCanvas(const std::filesystem::path& assetsRoot);

    bool Inspect(nlohmann::json& out) const override;
};

}  // namespace game
