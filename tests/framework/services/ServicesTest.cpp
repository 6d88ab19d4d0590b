#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/services/ServiceHooks.h"

namespace framework {
namespace {

struct CountingServices : ServiceHooks {
    explicit CountingServices(int* banners) : banners(banners) {}
    void ShowBanner() override { ++*banners; }
    int* banners;
};

TEST(ServicesTest, WithoutInstalledServicesTheCallsActAsBeforeStartUp) {
    for (const bool withEngine : {false, true}) {
        std::unique_ptr<engine::Engine> eng;
        if (withEngine) eng = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 1});
        ServiceHooks& hooks = Services::hooks();
        EXPECT_FALSE(Services::installed());
        EXPECT_NO_THROW(hooks.ShowBanner());
        EXPECT_FALSE(hooks.ShowInterstitial("home_button_home"));
        EXPECT_FALSE(hooks.IsRewardedReady());
        std::vector<bool> told;
        hooks.ShowRewarded([&](bool ok) { told.push_back(ok); }, "dailygift_button_reward", {});
        EXPECT_EQ(told, std::vector<bool>{false});
        EXPECT_NO_THROW(hooks.ShowRewarded(nullptr, "dailygift_button_reward", {}));
        EXPECT_NO_THROW(hooks.LogPlay(GameLoggerLevelPlayState::PLAY, {{"level", 1}}));
        EXPECT_NO_THROW(hooks.LogEvent("game_mode", {{"location", std::string("home")}}));
    }
}

TEST(ServicesTest, InstalledServicesBelongToTheirEngine) {
    int banners = 0;
    {
        engine::Engine eng{engine::EngineConfig{.seed = 1}};
        Services::Install(std::make_unique<CountingServices>(&banners));
        EXPECT_TRUE(Services::installed());
        Services::hooks().ShowBanner();
        Services::Install(std::make_unique<CountingServices>(&banners));  // replaces the first
        Services::hooks().ShowBanner();
        EXPECT_EQ(banners, 2);
    }
    engine::Engine next{engine::EngineConfig{.seed = 1}};
    EXPECT_FALSE(Services::installed()) << "a new engine starts with no services";
    Services::hooks().ShowBanner();
    EXPECT_EQ(banners, 2);
}

}  // namespace
}  // namespace framework
