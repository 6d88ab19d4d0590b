/*
 * Turns a JSON script into checked actions and feeds them into the engine's input when their time
 * comes. Load reads the file and hands it to Parse, which gives each entry to a fresh ActionReader
 * and stops at the first problem. At each frame end the runner moves the drags in progress, then
 * runs the due actions from next_ onward. An action that cannot be carried out raises failures_
 * and the script goes on. Run relies on the reader's checks, so actions built by other means must
 * meet the same rules.
 */
#include "app/ScriptRunner.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/AtomicFile.h"

namespace app {
namespace {

using nlohmann::json;

// Besides these an entry may hold only "at" and "frame". A new kind also needs its branch in Run,
// which does nothing for a kind it does not list.
const char* const kKinds[] = {"tap",   "tapWorld", "click", "key",        "keyDown",
                              "keyUp", "drag",     "dump",  "screenshot", "quit"};
constexpr double kDefaultDragSeconds = 0.5;

bool IsKind(std::string_view key) {
    for (const char* kind : kKinds)
        if (key == kind) return true;
    return false;
}

/// A coordinate pair [x, y] whose numbers fit a float; nullopt otherwise.
std::optional<engine::Vec2> ReadPoint(const json& v) {
    // The size is tested before the elements are indexed, so [1] and [1, 2, 3] are both refused.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return std::nullopt;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Casting a double beyond the float range is undefined, so 1e39 has to be refused before the
    // cast. The negated form turns away NaN too, since NaN fails both comparisons.
    if (!(std::abs(x) <= kMax && std::abs(y) <= kMax)) return std::nullopt;
    return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
}

/// Reads one action of a script. Every field is checked; the first problem is kept in `error`,
/// prefixed with the action's number and kind.
class ActionReader {
public:
    ActionReader(const json& a, size_t index) : a_(a), where_("action " + std::to_string(index)) {}

    // Success moves action_ out, so a reader serves one call only.
    std::optional<ScriptAction> Read(std::string& error) {
        if (!a_.is_object()) return Fail(error, where_ + " is not an object");
        // Looks for the single action field. The JSON object iterates in key order, so an entry
        // with "tap" and "click" is reported as having "click" and "tap", however the script
        // orders them.
        for (const auto& [key, value] : a_.items()) {
            if (key == "at" || key == "frame") continue;
            if (!IsKind(key)) return Fail(error, where_ + ": unknown field \"" + key + "\"");
            if (!action_.kind.empty())
                return Fail(error, where_ + " has two actions, \"" + action_.kind + "\" and \"" +
                                       key + "\"; give each its own entry");
            action_.kind = key;
        }
        if (action_.kind.empty())
            return Fail(error, where_ +
                                   " has no known action (tap, tapWorld, click, key, keyDown, "
                                   "keyUp, drag, dump, screenshot, quit)");
        // From here on messages name the kind as well, as in "action 3 (tap): ...".
        where_ += " (" + action_.kind + ")";
        // The loop has shown that the key exists, which the const operator[] requires. Timing is
        // read first, so an entry wrong in both reports its timing.
        if (!ReadTiming(error) || !ReadArgument(a_[action_.kind], error)) return std::nullopt;
        return std::move(action_);
    }

private:
    // Returns nullopt_t so that Read can return the call itself as its empty result.
    std::nullopt_t Fail(std::string& error, std::string message) {
        error = std::move(message);
        return std::nullopt;
    }
    // Counterpart of Fail for the bool readers, which pass the false straight on.
    bool Problem(std::string& error, const std::string& what) {
        error = where_ + ": " + what;
        return false;
    }

    bool ReadTiming(std::string& error) {
        const bool hasAt = a_.contains("at"), hasFrame = a_.contains("frame");
        // Equal flags mean that both fields are there or neither is, and hasAt tells which message
        // fits.
        if (hasAt == hasFrame)
            return Problem(error, hasAt ? "give \"at\" or \"frame\", not both"
                                        : "needs \"at\" (seconds) or \"frame\"");
        if (hasAt) {
            const json& at = a_["at"];
            if (!at.is_number() || at.get<double>() < 0.0)
                return Problem(error, "\"at\" must be a number of seconds, 0 or more");
            action_.at = at.get<double>();
            return true;
        }
        const json& frame = a_["frame"];
        // Parsed non-negative integers are stored as unsigned and compared as such:
        // 9223372036854775808 would turn negative if read as int64_t first. The signed branch
        // meets negative numbers and values built in code. A 5.0 is a float and is refused.
        const bool fits = frame.is_number_unsigned()
                              ? frame.get<uint64_t>() <=
                                    static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                              : frame.is_number_integer() && frame.get<int64_t>() >= 0;
        if (!fits)
            return Problem(error, "\"frame\" must be a whole number from 0 to " +
                                      std::to_string(std::numeric_limits<int64_t>::max()));
        action_.frame = frame.get<int64_t>();
        return true;
    }

    // The last branch serves click, dump, screenshot and the key kinds, which all need text. Key
    // names must also be known to ParseKey, because Run dereferences its result without a test.
    bool ReadArgument(const json& v, std::string& error) {
        const std::string& kind = action_.kind;
        if (kind == "tap" || kind == "tapWorld") {
            const auto p = ReadPoint(v);
            if (!p) return Problem(error, "\"" + kind + "\" needs [x, y]");
            action_.point = *p;
        } else if (kind == "drag") {
            return ReadDrag(v, error);
        } else if (kind == "quit") {
            // Only the JSON value true compares equal, so false and 1 are refused.
            if (v != json(true)) return Problem(error, "\"quit\" takes true");
        } else {
            if (!v.is_string() || v.get<std::string>().empty())
                return Problem(error, "\"" + kind + "\" needs a text argument");
            action_.text = v.get<std::string>();
            if ((kind == "key" || kind == "keyDown" || kind == "keyUp") &&
                !engine::ParseKey(action_.text))
                return Problem(error, "unknown key \"" + action_.text + "\"");
        }
        return true;
    }

    bool ReadDrag(const json& v, std::string& error) {
        const std::string shape =
            "\"drag\" needs {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}";
        if (!v.is_object()) return Problem(error, shape);
        // Without this check a misspelt "second": 2 would silently leave the default length in
        // force.
        for (const auto& [key, value] : v.items())
            if (key != "from" && key != "to" && key != "seconds")
                return Problem(error, "\"drag\" has an unknown field \"" + key + "\"; " + shape);
        const auto from = v.contains("from") ? ReadPoint(v["from"]) : std::nullopt;
        const auto to = v.contains("to") ? ReadPoint(v["to"]) : std::nullopt;
        if (!from || !to) return Problem(error, shape);
        action_.point = *from;
        action_.to = *to;
        action_.seconds = kDefaultDragSeconds;
        if (const auto it = v.find("seconds"); it != v.end()) {
            // Zero is allowed: such a drag is released one frame after its press.
            if (!it->is_number() || it->get<double>() < 0.0)
                return Problem(error, "\"seconds\" of \"drag\" must be a number, 0 or more");
            action_.seconds = it->get<double>();
        }
        return true;
    }

    // A reference, so the JSON must outlive the reader.
    const json& a_;
    std::string where_;
    ScriptAction action_;
};

}  // namespace

// Accepts a bare list or an object holding the list under "actions". One bad entry rejects the
// whole script, so a caller never gets part of a list.
std::optional<std::vector<ScriptAction>> ScriptRunner::Parse(const nlohmann::json& script,
                                                             std::string& error) {
    const json* list = &script;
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
    actions.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        auto action = ActionReader((*list)[i], i + 1).Read(error);
        if (!action) return std::nullopt;
        actions.push_back(std::move(*action));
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
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "script " + file.string() + " is not valid JSON";
        return std::nullopt;
    }
    return Parse(json, error);
}

ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions, engine::InputSystem& input)
    : actions_(std::move(actions)), input_(input) {}

// Dereferences `at` whenever `frame` is empty, which holds because ReadTiming sets exactly one of
// them.
bool ScriptRunner::Due(const ScriptAction& action) const {
    const auto& time = engine::Engine::Get().time();
    if (action.frame) return time.frameCount() >= *action.frame;
    // The tolerance absorbs rounding in a summed clock: ten steps of 0.1 add up to
    // 0.9999999999999999, which should still count as 1.0.
    return time.unscaledTime() + 1e-9 >= *action.at;
}

// Actions run strictly in list order: one that is not yet due holds back those behind it, even if
// their time has passed. Several due ones run in one call. Drags go first, so a drag started here
// sends its press at the next frame end.
void ScriptRunner::OnFrameEnd() {
    AdvanceDrags();
    while (next_ < actions_.size() && Due(actions_[next_])) Run(actions_[next_++]);
}

engine::GameObject* ScriptRunner::FindTarget(const std::string& path) const {
    auto& eng = engine::Engine::Get();
    if (auto* found = eng.Find(path)) return found;
    // Paths may leave out the roots above them ("Home/PlayBtn" for "Canvas/Home/PlayBtn").
    const std::string suffix = "/" + path;
    for (engine::GameObject* o : eng.AllObjects()) {
        // Keeps a hidden element with the same path ending from taking the click.
        if (!o->activeInHierarchy()) continue;
        const std::string full = o->Path();
        // The slash at the front of suffix makes the match begin at a whole name: "Home/PlayBtn"
        // fits "Canvas/Home/PlayBtn" but not "Canvas/OldHome/PlayBtn". Of several matches the
        // first in AllObjects order wins.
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
        input_.PushTap(camera->WorldToScreen(engine::Vec3{action.point}));
    } else if (action.kind == "click") {
        engine::GameObject* target = FindTarget(action.text);
        // A missing target, an unset locator and a locator that finds no centre all end in the
        // same warning and failure.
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
        input_.PushEvent(engine::InputEvent::KeyPressed(*engine::ParseKey(action.text)));
    } else if (action.kind == "keyUp") {
        input_.PushEvent(engine::InputEvent::KeyReleased(*engine::ParseKey(action.text)));
    } else if (action.kind == "drag") {
        // The clock starts now although the press follows a frame later, so that frame counts
        // towards the drag's length.
        drags_.push_back(
            {action.point, action.to, engine::Engine::Get().time().unscaledTime(), action.seconds});
    } else if (action.kind == "dump") {
        // WriteDump logs its own failure, so only the count is raised here.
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

// Sends each drag's press on its first call and moves it on later ones. With 0.1 s frames, a drag
// of 0.5 s started at 1.0 is pressed at 1.1, is 0.4 of the way at 1.2 and is released at 1.5.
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
        // A late frame can carry t past 1, so the last move goes to the exact end point and the
        // release follows it there.
        if (t >= 1.0) {
            input_.PushEvent(engine::InputEvent::Move(d.to));
            input_.PushEvent(engine::InputEvent::Up(d.to));
            // erase returns the next element, so this branch must not advance the iterator itself.
            it = drags_.erase(it);
        } else {
            input_.PushEvent(
                engine::InputEvent::Move(engine::Vec2::Lerp(d.from, d.to, static_cast<float>(t))));
            ++it;
        }
    }
}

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
