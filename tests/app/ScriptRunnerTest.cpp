/*
 * Turns JSON scripts into game input and checks both halves of that path. Parse either yields a
 * list of actions or nothing plus an error text; the list is then moved into a ScriptRunner
 * system, which feeds an InputSystem as the engine is stepped by hand. The runner takes a
 * reference to the InputSystem, so that system has to be added first.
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
    // Each reason is only a fragment looked up in the error text, so a message may change around
    // it but must keep those words.
    const struct {
        json script;
        const char* reason;
    } cases[] = {
        {json::object(), "no \"actions\""},
        {{{"actions", 3}}, "must be a list"},
        {{{"actions", {1}}}, "not an object"},
        {{{"actions", {{{"tap", {1, 2}}}}}}, "\"at\""},
        {{{"actions", {{{"at", 1}, {"wiggle", 1}}}}}, "no known action"},
        {{{"actions", {{{"at", 1}, {"tap", {1}}}}}}, "[x, y]"},
        {{{"actions", {{{"at", 1}, {"key", "Hyperspace"}}}}}, "unknown key"},
        {{{"actions", {{{"at", 1}, {"click", ""}}}}}, "text argument"},
        {{{"actions", {{{"at", 1}, {"drag", {{"from", {0, 0}}}}}}}}, "\"drag\" needs"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, error)) << c.script.dump();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    const auto ok = ScriptRunner::Parse(
        {{"actions", {{{"frame", 3}, {"key", "Escape"}}, {{"at", 0.5}, {"tap", {10, 20}}}}}}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->size(), 2u);
}

TEST(ScriptRunnerTest, ActionsGoThroughTheInputSystemOnTheirFrame) {
    engine::Engine eng;
    auto& input = eng.AddSystem<engine::InputSystem>();
    std::string error;
    // Both actions name frame 2, yet they do not land together: the touch is down in frame 3, and
    // the key is seen only in frame 4.
    auto actions = ScriptRunner::Parse(
        {{"actions", {{{"frame", 2}, {"tap", {100, 200}}}, {{"frame", 2}, {"key", "Space"}}}}}, error);
    ASSERT_TRUE(actions);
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
