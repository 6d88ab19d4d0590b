#pragma once

namespace engine {
class Engine;
}

namespace app {

/// Registers "Splash" (index 0), "Home" (1) and "Game" (2) with their builders; `cheats`
/// switches the night's debug keyboard on in release builds.
void RegisterScenes(engine::Engine& engine, bool cheats = false);

}  // namespace app
