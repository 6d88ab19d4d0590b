/*
 * Checks that constructing an Engine runs each registered reset hook, using a counter whose hook
 * is registered while the globals are initialised, so it is in place before the test builds an
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ProcessReset.h"

namespace {

int g_kept = 0;  // process-wide state of a pretend module
void ResetKept() {
    g_kept = 0;
}
const bool kRegistered = engine::ProcessReset::Register("test counter", &ResetKept);

TEST(ProcessResetTest, EveryNewEngineRunsTheRegisteredHooksOnce) {
    ASSERT_TRUE(kRegistered);
    engine::ProcessReset::Register("test counter again", &ResetKept);  // the same hook: kept once
    const auto names = engine::ProcessReset::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test counter"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "test counter again"), 0);

    g_kept = 5;
    {
        // Only the constructor can have wiped the 5 set above, because nothing here calls the hook
        // directly.
        engine::Engine first;
        EXPECT_EQ(g_kept, 0) << "a new engine starts from a clean world";
        g_kept = 7;
    }
    EXPECT_EQ(g_kept, 7) << "destroying an engine leaves the state alone";
    engine::Engine second;
    EXPECT_EQ(g_kept, 0);
}

}  // namespace
