#pragma once

namespace game {

/// The "Splash" scene, the first one at start-up: the title over a night sky, then the home
/// scene after a short wait.
class SplashScreen {
public:
    static constexpr const char* kName = "Splash";
    static constexpr int kBuildIndex = 0;
    /// Seconds the splash stays up.
    static constexpr float kTimeLoading = 1.5f;

    /// Builds the scene into the active scene.
    static void Build();
};

}  // namespace game
