/*
 * Pins what the game is told by NimbalServices while its SDK is not initialised: adverts are
 * refused, level starts are counted, and the remove-adverts switch still works both ways.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/services/ServiceHooks.h"
#include "services/NimbalAdsSdk.h"
#include "services/NimbalSdk.h"
#include "services/NimbalServices.h"

namespace services {
namespace {

using framework::GameLoggerLevelPlayState;

// The services have not started (they come later): the game is told what it would be told then.
TEST(NimbalServicesTest, BeforeStartNoAdvertShowsAndOnlyLevelStartsAreCounted) {
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    framework::Services::Install(std::make_unique<NimbalServices>());
    framework::ServiceHooks& hooks = framework::Services::hooks();

    EXPECT_FALSE(hooks.ShowInterstitial("home_button_home"));
    EXPECT_FALSE(hooks.IsRewardedReady());
    // Adding 1 for false and 100 for true checks the answer and the number of calls at once: 1 is
    // a single refusal, 2 would be two.
    int calls = 0;
    hooks.ShowRewarded([&](bool ok) { calls += ok ? 100 : 1; }, "endgame_button_reward", {});
    EXPECT_EQ(calls, 1) << "the completion is told false, once";

    // The counter is static, so only its growth counts: two PLAY calls add 2 and the WIN adds
    // nothing.
    const int before = NimbalSdk::countPlay;
    hooks.LogPlay(GameLoggerLevelPlayState::PLAY, {{"level", 1}});
    hooks.LogPlay(GameLoggerLevelPlayState::WIN, {{"level", 1}});
    hooks.LogPlay(GameLoggerLevelPlayState::PLAY, {{"level", 2}});
    EXPECT_EQ(NimbalSdk::countPlay, before + 2);
    EXPECT_FALSE(NimbalSdk::isInitialized);

    hooks.SetRemoveAds(true);
    EXPECT_TRUE(NimbalAdsSdk::isRemoveAds());
    hooks.SetRemoveAds(false);
    EXPECT_FALSE(NimbalAdsSdk::isRemoveAds());
}

}  // namespace
}  // namespace services
