#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Process-level facts the game asks about: pause and focus state, quitting, the target frame
/// rate, the version string, the persistent data folder and whether we run without a display.
class Application {
public:
    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }
    bool isQuitting() const { return quitting_; }
    bool isHeadless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }

    /// Frames per second the windowed loop aims for; 0 or less means as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    const std::string& version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    /// Folder for everything the game stores on the device.
    const std::filesystem::path& persistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

    /// Installs SIGINT, SIGTERM and SIGHUP handlers that ask the running engine to quit cleanly.
    static void InstallSignalHandlers();
    /// True once a quit signal has arrived (cleared by ClearSignal).
    static bool SignalReceived();
    static void ClearSignal();

private:
    friend class Engine;
    bool paused_ = false;
    bool focused_ = true;
    bool quitting_ = false;
    bool headless_ = true;
    int targetFrameRate_ = 60;
    std::string version_ = "0.1.0";
    std::filesystem::path dataPath_;
};

}  // namespace engine
