#pragma once

#include <filesystem>

namespace game {

/// The "Home" scene: the title and the play button, which chooses the first night and loads the
/// level scene (the level map comes later).
class HomeScreen {
public:
    static constexpr const char* kName = "Home";
    static constexpr int kBuildIndex = 1;

    /// Builds the scene into the active scene; the nights are read from `assetsRoot`.
    static void Build(const std::filesystem::path& assetsRoot);
    /// Chooses the first night of the content under `assetsRoot` as the one to play
    /// (GameManager.level and indexLevel). False when there is none.
    static bool ChooseFirstNight(const std::filesystem::path& assetsRoot);
};

}  // namespace game
