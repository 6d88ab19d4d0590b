#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"

namespace game {

struct LevelContent;

/// How the app wants the night set up.
struct GameSceneOptions {
    /// Where the content (data/, maps/, anim/) is read from.
    std::filesystem::path assetsRoot = "assets";
    /// Plays the player's character with the AutoPlayer (headless runs).
    bool autoPlayer = false;
    /// The debug keyboard (always on in debug builds).
    bool cheats = false;
    /// Marks every tutorial lesson done before the night starts (headless runs of a returning
    /// player). False leaves the stored records as they are: a first run plays the tutorial night.
    bool completeTutorial = false;
    /// Answers the door repair offer while the level has no repair panel (see RepairOfferStandIn).
    bool repairOfferStandIn = true;
    /// Makes the build and upgrade panels and the repair offer (LevelPanels) for a player to
    /// tap through. Off for headless simulations, which answer the repair offer with the stand-in
    /// above; a scene with panels should not also have the stand-in.
    bool panels = false;
    /// Draws the night: views on the building and its actors, when the engine renders (it has a
    /// RenderSystem). The HUD's widgets are made either way (its read-outs hold the stock's cap).
    bool views = true;
};

/// Builds the "Game" scene: one night with its managers, camera, HUD clocks, effects and
/// characters. The night's own set-up (map, bosses, states) is Gameplay's, on its first frame.
///
/// Objects made (all roots of the scene): "Main Camera" (engine::Camera + CameraManager),
/// "Gameplay", "Tutorial" (the first night's lessons, installed as Gameplay's tutorial hooks),
/// "TowerManager", "FxManager", "UIGameplay", "RepairOffer" (when asked), the
/// player "Player" at the map's player start (with its Joystick, and the AutoPlayer when asked)
/// and the bots "Bot_<seat>" at the bot starts in seat order, the supply crate "AirdropSupply"
/// with its start marker "PosAirdropSupply" at the map's drop point, the HUD canvas "HUD"
/// (HudLayout) and, when the night is drawn, "WorldViews". The shared object pool (kept
/// across scenes) is laid out the first time.
class GameScene {
public:
    static constexpr const char* kName = "Game";
    static constexpr int kBuildIndex = 2;
    static constexpr int kBots = 5;
    /// The canvas popups and notices are made on ("Popups"): above the HUD and the panels.
    static constexpr int kPopupSortingOrder = 100;

    /// The content under `assetsRoot`, loaded once per process and shared by every night;
    /// null (logged) when it cannot be loaded.
    static std::shared_ptr<const LevelContent> Content(const std::filesystem::path& assetsRoot);
    /// Forgets the loaded content (tools that change the files between runs).
    static void ForgetContent();

    /// Builds the scene into the active scene. Returns false (logged) when the content is
    /// missing or not playable; the scene then holds only its camera.
    static bool Build(const GameSceneOptions& options);
    /// The builder to register as "Game".
    static engine::SceneBuilder Builder(GameSceneOptions options);
    /// The same builder around content made elsewhere (tests, benchmarks).
    static bool Build(std::shared_ptr<const LevelContent> content, const GameSceneOptions& options);
};

}  // namespace game
