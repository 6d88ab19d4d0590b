#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine

namespace app {

/// One timed step of a script. Exactly one of the action fields is set.
struct ScriptAction {
    std::optional<double> at;     // seconds of unscaled game time
    std::optional<int64_t> frame; // or a frame number
    std::string kind;             // tap, tapWorld, click, key, keyDown, keyUp, drag, dump, screenshot, quit
    engine::Vec2 point;           // tap/tapWorld, drag start
    engine::Vec2 to;              // drag end
    double seconds = 0.0;         // drag length
    std::string text;             // click path, key name, output file
};

/// Plays a JSON script of timed actions through the real input path (taps and keys are pushed
/// into InputSystem exactly as the platform pushes a player's), and writes state dumps and
/// screenshots on cue. Runs in OnFrameEnd, so what it pushes is seen on the next frame.
class ScriptRunner : public engine::EngineSystem {
public:
    using WidgetLocator = std::function<std::optional<engine::Vec2>(engine::GameObject&)>;
    using ScreenshotWriter = std::function<bool(const std::filesystem::path&)>;

    /// Parses a script; on a malformed one returns nullopt and sets `error` to a one-line reason.
    static std::optional<std::vector<ScriptAction>> Parse(const nlohmann::json& script,
                                                          std::string& error);
    static std::optional<std::vector<ScriptAction>> Load(const std::filesystem::path& file,
                                                         std::string& error);

    ScriptRunner(std::vector<ScriptAction> actions, engine::InputSystem& input);

    /// Finds an interface element's screen centre (set by the app once the interface runs).
    void SetWidgetLocator(WidgetLocator locator) { locator_ = std::move(locator); }
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }

    bool finished() const { return next_ >= actions_.size() && drags_.empty(); }
    /// Actions that could not be carried out (an element not found, a dump not written).
    int failures() const { return failures_; }

    void OnFrameEnd() override;

private:
    struct Drag {
        engine::Vec2 from, to;
        double start = 0.0, seconds = 0.0;
        bool begun = false;
    };
    bool Due(const ScriptAction& action) const;
    void Run(const ScriptAction& action);
    void AdvanceDrags();
    engine::GameObject* FindTarget(const std::string& path) const;

    std::vector<ScriptAction> actions_;
    engine::InputSystem& input_;
    WidgetLocator locator_;
    ScreenshotWriter screenshot_;
    std::vector<Drag> drags_;
    size_t next_ = 0;
    int failures_ = 0;
};

/// Writes the engine's state dump to a file; false (logged) on failure.
bool WriteDump(const std::filesystem::path& file);

}  // namespace app
