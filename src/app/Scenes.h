#pragma once

namespace engine {
class Engine;
}

namespace app {

/// Registers "Splash" (index 0), "Home" (1) and "Game" (2) with their builders.
void RegisterScenes(engine::Engine& engine);

}  // namespace app
