/*
 * Checks how a JSON script becomes timed input, in two stages. Parse turns the script into a list
 * of actions, or returns an empty result and puts a reason in the caller's string. The runner then
 * takes over that list as an engine system and feeds the input system while the engine steps. The
 * first test stays with parsing and needs no engine; the second carries parsed actions through
 * real frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace app::test {
namespace {

using nlohmann::json;

TEST(ScriptRunnerTest, MalformedScriptsAreRefusedWithAReason) {
    const json drag = {{"from", {0, 0}}, {"to", {5, 5}}};
    // Changes or adds one field in a copy of the valid drag, so that field is the only fault the
    // parser can report.
    const auto dragWith = [&](const char* key, json value) {
        json d = drag;
        d[key] = std::move(value);
        return json{{"actions", {{{"at", 1}, {"drag", d}}}}};
    };
    // The key press is valid, which leaves the timing under "at" or "frame" as the only possible
    // cause of refusal.
    const auto at = [](json timing, const char* key = "at") {
        return json{{"actions", {{{key, std::move(timing)}, {"key", "Escape"}}}}};
    };
    // Each reason is a fragment looked for inside the full message. Actions are counted from 1
    // there: the sole entry, at index 0, is reported as "action 1".
    const struct {
        json script;
        const char* reason;
    } cases[] = {
        {json::object(), "no \"actions\""},
        {{{"actions", 3}}, "must be a list"},
        {{{"actions", {1}}}, "action 1 is not an object"},
        {{{"actions", {{{"tap", {1, 2}}}}}}, "action 1 (tap): needs \"at\""},
        {{{"actions", {{{"at", 1}, {"wiggle", 1}}}}}, "unknown field \"wiggle\""},
        {{{"actions", {{{"at", 1}}}}}, "no known action"},
        {{{"actions", {{{"at", 1}, {"tap", {1, 2}}, {"click", "A"}}}}}, "two actions"},
        {{{"actions", {{{"at", 1}, {"tap", {1}}}}}}, "action 1 (tap): \"tap\" needs [x, y]"},
        {{{"actions", {{{"at", 1}, {"tap", {1e300, 2}}}}}}, "[x, y]"},
        {{{"actions", {{{"at", 1}, {"tapWorld", {"1", 2}}}}}}, "action 1 (tapWorld)"},
        {{{"actions", {{{"at", 1}, {"key", "Hyperspace"}}}}}, "unknown key"},
        {{{"actions", {{{"at", 1}, {"key", 7}}}}}, "action 1 (key): \"key\" needs a text"},
        {{{"actions", {{{"at", 1}, {"click", ""}}}}}, "text argument"},
        {{{"actions", {{{"at", 1}, {"dump", nullptr}}}}}, "action 1 (dump)"},
        {{{"actions", {{{"at", 1}, {"quit", false}}}}}, "\"quit\" takes true"},
        {{{"actions", {{{"at", 1}, {"drag", {{"from", {0, 0}}}}}}}}, "\"drag\" needs"},
        {{{"actions", {{{"at", 1}, {"drag", 4}}}}}, "\"drag\" needs"},
        {dragWith("seconds", "x"), "action 1 (drag): \"seconds\""},
        {dragWith("seconds", nullptr), "action 1 (drag): \"seconds\""},
        {dragWith("seconds", -1), "\"seconds\""},
        {dragWith("speed", 2), "unknown field \"speed\""},
        {at("x"), "action 1 (key): \"at\" must be a number"},
        {at(nullptr), "\"at\" must be a number"},
        {at(-0.5), "\"at\" must be a number"},
        {at(18446744073709551615u, "frame"), "\"frame\" must be a whole number"},
        {at(9223372036854775808u, "frame"), "\"frame\" must be a whole number"},
        {at(-1, "frame"), "\"frame\" must be a whole number"},
        {at(2.5, "frame"), "\"frame\" must be a whole number"},
        {at("3", "frame"), "\"frame\" must be a whole number"},
        {{{"actions", {{{"at", 1}, {"frame", 2}, {"quit", true}}}}}, "not both"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, error)) << c.script.dump();
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.script.dump() << "\n" << error;
    }
    std::string error;
    // The largest signed 64-bit frame, 9223372036854775807, must be accepted, while one more is
    // among the refused cases above. The timings are deliberately out of order, since the checks
    // below find each action at its place in the list.
    const auto ok = ScriptRunner::Parse(
        {{"about", "scripts may carry notes beside their actions"},
         {"actions",
          {{{"frame", 3}, {"key", "Escape"}},
           {{"at", 0.5}, {"tap", {10, 20}}},
           {{"frame", 9223372036854775807}, {"quit", true}},
           {{"at", 1}, {"drag", drag}},
           {{"at", 2}, {"drag", {{"from", {0, 0}}, {"to", {1, 1}}, {"seconds", 0}}}}}}},
        error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->size(), 5u);
    EXPECT_EQ((*ok)[2].frame, 9223372036854775807);
    EXPECT_DOUBLE_EQ((*ok)[3].seconds, 0.5) << "a drag lasts half a second unless told";
    // An explicit zero must survive as zero and not be replaced by the half-second default.
    EXPECT_DOUBLE_EQ((*ok)[4].seconds, 0.0);
}

// Both actions are due on frame 2 but reach the input system's readers in turn: the touch shows in
// frame 3, the key in frame 4.
TEST(ScriptRunnerTest, ActionsGoThroughTheInputSystemOnTheirFrame) {
    engine::Engine eng;
    auto& input = eng.AddSystem<engine::InputSystem>();
    std::string error;
    auto actions = ScriptRunner::Parse(
        {{"actions", {{{"frame", 2}, {"tap", {100, 200}}}, {{"frame", 2}, {"key", "Space"}}}}},
        error);
    ASSERT_TRUE(actions);
    // The runner receives the input system by reference, so that system must be added to the
    // engine first.
    eng.AddSystem<ScriptRunner>(std::move(*actions), input);

    eng.Step(0.02);  // frame 1: nothing due
    EXPECT_EQ(input.touchCount(), 0);
    eng.Step(0.02);  // frame 2: pushed at its end
    eng.Step(0.02);  // frame 3: seen as pressed
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, (engine::Vec2{100, 200}));
    eng.Step(0.02);  // frame 4: the release, then the key queued behind it
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Space));
    EXPECT_TRUE(eng.GetSystem<ScriptRunner>()->finished());
}

}  // namespace
}  // namespace app::test
