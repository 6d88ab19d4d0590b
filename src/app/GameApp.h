#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppOptions.h"
#include "app/ScriptRunner.h"

namespace engine {
class DataFolderLock;
class Engine;
class Platform;
}  // namespace engine

namespace app {

/// The executable's life: checks the display, opens the window (or the offscreen surface),
/// builds the engine with its systems, registers the scenes, runs the frame loop until quit or
/// the frame budget, then writes the requested screenshot and dump and quits cleanly (which
/// lets everything save).
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    /// Returns the process exit status: 0 done, 1 a scripted action failed, 2 cannot start
    /// (among the reasons: another copy of the game runs on the same data folder).
    int Run();

private:
    bool Start();
    void AddSystems();
    void Loop();
    int Finish();

    bool LockDataFolder(const std::filesystem::path& folder);

    AppOptions options_;
    std::unique_ptr<engine::DataFolderLock> dataLock_;  // held until the very end
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<std::vector<ScriptAction>> scriptActions_;
    ScriptRunner* script_ = nullptr;
};

}  // namespace app
