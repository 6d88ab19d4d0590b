/*
 * Reads a JSON script into a list of actions and plays them against the running engine. Load and
 * Parse check the script completely up front, so Run can rely on each action having what its kind
 * needs. At each frame's end OnFrameEnd first moves the drags in progress, then runs the actions
 * that have come due, in list order. Taps, clicks, keys and drags end up as events in the input
 * system, while dumps and screenshots write files at once. Anything that fails while playing is
 * logged and counted, and the script goes on.
 */
#include "app/ScriptRunner.h"

#include <spdlog/spdlog.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/AtomicFile.h"

namespace app {
namespace {

// A kind added here also needs a branch in Run, and one in Parse unless its argument is plain
// text.
const char* const kKinds[] = {"tap",  "tapWorld", "click",      "key",  "keyDown",
                              "keyUp", "drag",    "dump", "screenshot", "quit"};

// Accepts exactly two numbers: [360, 640] passes, while [360] and [360, "640"] give nullopt.
std::optional<engine::Vec2> ReadPoint(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return std::nullopt;
    return engine::Vec2{v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

// Takes either a bare list or an object with an "actions" list. The first bad action rejects the
// whole script, and messages count actions from 1.
std::optional<std::vector<ScriptAction>> ScriptRunner::Parse(const nlohmann::json& script,
                                                             std::string& error) {
    const nlohmann::json* list = &script;
    if (script.is_object()) {
        if (!script.contains("actions")) {
            error = "script has no \"actions\" list";
            return std::nullopt;
        }
        list = &script["actions"];
    }
    if (!list->is_array()) {
        error = "\"actions\" must be a list";
        return std::nullopt;
    }
    std::vector<ScriptAction> actions;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& a = (*list)[i];
        const std::string where = "action " + std::to_string(i + 1);
        if (!a.is_object()) {
            error = where + " is not an object";
            return std::nullopt;
        }
        ScriptAction action;
        // A time of the wrong type is ignored rather than reported by itself: "frame": 10.5 leaves
        // the frame unset, and the action is refused below if it has no usable "at".
        if (a.contains("at") && a["at"].is_number()) action.at = a["at"].get<double>();
        if (a.contains("frame") && a["frame"].is_number_integer()) action.frame = a["frame"].get<int64_t>();
        if (!action.at && !action.frame) {
            error = where + " needs \"at\" (seconds) or \"frame\"";
            return std::nullopt;
        }
        // The loop does not stop at the first match, so if an object names several kinds, the one
        // latest in kKinds wins: "tap" together with "quit" becomes a quit.
        for (const char* kind : kKinds)
            if (a.contains(kind)) action.kind = kind;
        if (action.kind.empty()) {
            error = where + " has no known action (tap, tapWorld, click, key, keyDown, keyUp, "
                            "drag, dump, screenshot, quit)";
            return std::nullopt;
        }
        const auto& v = a[action.kind];
        if (action.kind == "tap" || action.kind == "tapWorld") {
            auto p = ReadPoint(v);
            if (!p) {
                error = where + ": \"" + action.kind + "\" needs [x, y]";
                return std::nullopt;
            }
            action.point = *p;
        } else if (action.kind == "drag") {
            // A missing end and a malformed one both become nullopt, so one test covers them.
            auto from = v.is_object() && v.contains("from") ? ReadPoint(v["from"]) : std::nullopt;
            auto to = v.is_object() && v.contains("to") ? ReadPoint(v["to"]) : std::nullopt;
            if (!from || !to) {
                error = where + ": \"drag\" needs {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}";
                return std::nullopt;
            }
            action.point = *from;
            action.to = *to;
            action.seconds = v.value("seconds", 0.5);
        } else if (action.kind == "quit") {
            // no argument
        } else {
            if (!v.is_string() || v.get<std::string>().empty()) {
                error = where + ": \"" + action.kind + "\" needs a text argument";
                return std::nullopt;
            }
            action.text = v.get<std::string>();
            // Key names are checked here because Run dereferences the result of ParseKey without
            // testing it.
            if ((action.kind == "key" || action.kind == "keyDown" || action.kind == "keyUp") &&
                !engine::ParseKey(action.text)) {
                error = where + ": unknown key \"" + action.text + "\"";
                return std::nullopt;
            }
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

std::optional<std::vector<ScriptAction>> ScriptRunner::Load(const std::filesystem::path& file,
                                                            std::string& error) {
    const auto text = engine::AtomicFile::Read(file);
    if (!text) {
        error = "cannot read script " + file.string();
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw, which the
    // next test turns into an error message.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "script " + file.string() + " is not valid JSON";
        return std::nullopt;
    }
    return Parse(json, error);
}

ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions, engine::InputSystem& input)
    : actions_(std::move(actions)), input_(input) {}

// The frame number takes precedence when both are set. The small tolerance absorbs rounding in the
// clock: at 0.9999999999 s an action set for 1.0 is already due. Dereferencing the time relies on
// Parse having required one of the two.
bool ScriptRunner::Due(const ScriptAction& action) const {
    const auto& time = engine::Engine::Get().time();
    if (action.frame) return time.frameCount() >= *action.frame;
    return time.unscaledTime() + 1e-9 >= *action.at;
}

// Actions wait for those listed before them, whatever their times. With one at 5 s followed by one
// at 2 s, both run in the frame that reaches 5 s.
void ScriptRunner::OnFrameEnd() {
    // Done before new actions run, so a drag started in this frame sends its press at the end of
    // the next one.
    AdvanceDrags();
    while (next_ < actions_.size() && Due(actions_[next_])) Run(actions_[next_++]);
}

// Tries the exact path first, then the end of each active object's path. If several match, the
// first in the engine's order is returned, so a short path should be unique.
engine::GameObject* ScriptRunner::FindTarget(const std::string& path) const {
    auto& eng = engine::Engine::Get();
    if (auto* found = eng.Find(path)) return found;
    // Paths may leave out the roots above them ("Home/PlayBtn" for "Canvas/Home/PlayBtn").
    const std::string suffix = "/" + path;
    for (engine::GameObject* o : eng.AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        const std::string full = o->Path();
        // The leading slash makes the match begin at a whole name: "PlayBtn" does not match
        // "Canvas/Home/BigPlayBtn". For "Canvas/Home/PlayBtn" (19 characters) and "/Home/PlayBtn"
        // (13) the comparison starts at 6. The length test keeps that subtraction from wrapping
        // round.
        if (full.size() > suffix.size() &&
            full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0)
            return o;
    }
    return nullptr;
}

void ScriptRunner::Run(const ScriptAction& action) {
    if (action.kind == "tap") {
        input_.PushTap(action.point);
    } else if (action.kind == "tapWorld") {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            spdlog::warn("script: tapWorld without a camera");
            ++failures_;
            return;
        }
        // Converted when the action runs, so the tap lands where the camera shows the point at
        // that moment.
        input_.PushTap(camera->WorldToScreen(engine::Vec3{action.point}));
    } else if (action.kind == "click") {
        engine::GameObject* target = FindTarget(action.text);
        // An unknown path, an unset locator and an element without a centre all end up as the same
        // failure.
        const auto centre = target && locator_ ? locator_(*target) : std::nullopt;
        if (!centre) {
            spdlog::warn("script: no clickable element at '{}'", action.text);
            ++failures_;
            return;
        }
        input_.PushTap(*centre);
    } else if (action.kind == "key") {
        input_.PushKeyPress(*engine::ParseKey(action.text));
    } else if (action.kind == "keyDown") {
        // The key stays down until a keyUp action releases it, which lets a script hold it over
        // many frames.
        input_.PushEvent(engine::InputEvent::KeyPressed(*engine::ParseKey(action.text)));
    } else if (action.kind == "keyUp") {
        input_.PushEvent(engine::InputEvent::KeyReleased(*engine::ParseKey(action.text)));
    } else if (action.kind == "drag") {
        // Timed from the moment the action runs, not from its scheduled time, so a late start does
        // not shorten the drag.
        drags_.push_back({action.point, action.to, engine::Engine::Get().time().unscaledTime(),
                          action.seconds});
    } else if (action.kind == "dump") {
        // WriteDump logs its own failure, so it is only counted here.
        if (!WriteDump(action.text)) ++failures_;
    } else if (action.kind == "screenshot") {
        if (!screenshot_ || !screenshot_(action.text)) {
            spdlog::warn("script: screenshot '{}' not written", action.text);
            ++failures_;
        }
    } else if (action.kind == "quit") {
        engine::Engine::Get().Quit();
    }
}

// Takes each drag through a press, moves along a straight line and a release, at most one stage
// per frame. A drag from x 100 to 300 over 0.5 s that starts at 2.0 s is at 200 when the clock
// reads 2.25 and is released at 2.5. A length of zero or less skips the moves between and ends in
// the frame after the press.
void ScriptRunner::AdvanceDrags() {
    const double now = engine::Engine::Get().time().unscaledTime();
    for (auto it = drags_.begin(); it != drags_.end();) {
        Drag& d = *it;
        if (!d.begun) {
            input_.PushEvent(engine::InputEvent::Down(d.from));
            d.begun = true;
            ++it;
            continue;
        }
        const double t = d.seconds > 0.0 ? (now - d.start) / d.seconds : 1.0;
        if (t >= 1.0) {
            // The last position rarely falls exactly on the end, so the pointer is moved there
            // before it is released.
            input_.PushEvent(engine::InputEvent::Move(d.to));
            input_.PushEvent(engine::InputEvent::Up(d.to));
            // Erasing gives the iterator of the next drag, so this branch must not advance it
            // again.
            it = drags_.erase(it);
        } else {
            input_.PushEvent(engine::InputEvent::Move(engine::Vec2::Lerp(d.from, d.to, static_cast<float>(t))));
            ++it;
        }
    }
}

// Serves both the script's dump action and the dump on exit. It reads the current engine, so it
// must be called while that engine exists.
bool WriteDump(const std::filesystem::path& file) {
    const std::string text = engine::Engine::Get().Dump().dump(2) + "\n";
    if (!engine::AtomicFile::Write(file, std::string_view(text))) {
        spdlog::warn("dump '{}' not written", file.string());
        return false;
    }
    spdlog::info("dump written to {}", file.string());
    return true;
}

}  // namespace app
