/*
 * Checks, for SIGTERM and SIGINT in turn, that a signal raised in the test process makes the
 * engine quit and save the records in use. The handlers are installed first, then the records are
 * changed, the signal raised and one frame stepped.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "DataTestSupport.h"
#include "engine/core/Application.h"
#include "game/data/DataResource.h"
#include "game/data/DataTutorial.h"

namespace game::test {
namespace {

/// Puts the default signal actions back however the test ends.
struct DefaultSignalsAfterwards {
    // Runs on a failed assertion too. Clearing the noted signal keeps it from ending the engine of
    // a later test.
    ~DefaultSignalsAfterwards() {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        engine::Application::ClearSignal();
    }
};

class QuitSignal : public DataStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignal, AQuitSignalEndsTheRunWithEveryTouchedRecordSaved) {
    DefaultSignalsAfterwards restore;
    engine::Application::InstallSignalHandlers();
    DataResource::gem().SetValue(11);
    DataTutorial::SetCompleteTut(true);

    std::raise(GetParam());
    engine().Step(0.02);  // the engine notices the signal at the start of its next frame
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"Game.DataResource", "Game.DataTutorial"}));

    // Forgetting the live records forces the checks below to read the files.
    Restart();
    EXPECT_EQ(DataResource::gem().value(), 11);
    EXPECT_TRUE(DataTutorial::completeTut());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return info.param == SIGTERM ? "SIGTERM" : "SIGINT";
                         });

}  // namespace
}  // namespace game::test
