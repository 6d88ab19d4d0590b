/*
 * Tests the singletons and static helpers around a night: the game manager, the stored settings,
 * the advert and log calls, the kept controller, and the level with its stations and cells. Most
 * tests run on LevelFixture's engine; one builds two engines of its own to show that process-wide
 * state does not pass from one to the next. Since the state is shared, tests put it into a known
 * condition first, then act, then read it back. Calls that leave the game are caught by a
 * RecordingServices installed through framework::Services and compared as lines of text.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "LevelFixture.h"
#include "RecordingServices.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioManager.h"
#include "game/data/DataDailyGift.h"
#include "game/data/DataMaster.h"
#include "game/data/DataResource.h"
#include "game/data/DataSettings.h"
#include "game/level/GameHelper.h"
#include "game/level/GameMasterInit.h"
#include "game/level/KeptGameplay.h"
#include "game/level/LevelManager.h"
#include "game/level/NightToPlay.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Tower.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

class ManagersTest : public LevelFixture {};

TEST_F(ManagersTest, GameManagerCapsTheFrameRateAt60) {
    // Set to 0 first, so that the 60 read back can only come from the instance() call below, which
    // is made for that side effect alone.
    engine.application().SetTargetFrameRate(0);
    GameManager::instance();
    EXPECT_EQ(engine.application().targetFrameRate(), 60);
}

TEST_F(ManagersTest, DailyGiftResetsOnceAWholePeriodHasPassed) {
    const auto start =
        DateTimeTicks::FromTimePoint(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1});
    DataDailyGift::SetTime(start);
    DataDailyGift::recieved().SetValue(true);
    GameManager& manager = *GameManager::instance();  // period: 86400 s by default

    // One second short of the period: neither the flag nor the stored time may move.
    manager.CheckResetDailyGift(start + 86399s);
    EXPECT_TRUE(DataDailyGift::recieved().value());
    EXPECT_EQ(DataDailyGift::time(), start);

    // The bound is inclusive: exactly 86400 s clears the flag. The stored time becomes start +
    // 86400 s, which is both the time passed in and start plus one period, so this check does not
    // tell those two rules apart.
    manager.CheckResetDailyGift(start + 86400s);
    EXPECT_FALSE(DataDailyGift::recieved().value());
    EXPECT_EQ(DataDailyGift::time(), start + 86400s);
}

TEST_F(ManagersTest, NightToPlayIsTheChosenOneElseTheFirstListedElseTheContentsFirst) {
    // Each config gets nothing but a map name, so the name alone shows which source the answer
    // came from.
    auto night = [](const char* map) {
        LevelConfig config;
        config.map = map;
        return config;
    };
    LevelContent content;
    content.levels = {night("content"), night("content2")};
    // A default-made level counts as no choice. With the list emptied as well, the content is the
    // last source left, and a null content then gives null.
    GameManager::instance()->level = {};
    LevelManager::instance()->levels.clear();
    EXPECT_EQ(NightToPlay(nullptr), nullptr);
    ASSERT_NE(NightToPlay(&content), nullptr);
    EXPECT_EQ(NightToPlay(&content)->map, "content");

    LevelManager::instance()->levels = {night("listed"), night("listed2")};
    EXPECT_EQ(NightToPlay(&content)->map, "listed");
    GameManager::instance()->level = night("chosen");
    EXPECT_EQ(NightToPlay(&content)->map, "chosen");
    // The content is consulted last, so a chosen night is found even when there is none.
    EXPECT_EQ(NightToPlay(nullptr)->map, "chosen");
    GameManager::instance()->level = {};
    LevelManager::instance()->levels.clear();
}

TEST_F(ManagersTest, RuntimeInitBindsTheStoredSettings) {
    using framework::AudioManager;
    auto& haptics = engine.AddSystem<engine::Haptics>(false);
    std::vector<std::string> calls;
    framework::Services::Install(std::make_unique<RecordingServices>(calls));
    // Changed before RuntimeInit, so the 0 read from AudioManager below shows that binding applies
    // the stored value at once and does not wait for the next change.
    DataSettings::musicVolume().SetValue(0.0f);
    GameMasterInit::RuntimeInit();
    // Binding reports the current advert setting straight away, and exactly once.
    EXPECT_EQ(calls, std::vector<std::string>{"SetRemoveAds false"});
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), 0.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 1.0f);

    // From here on the settings change after the binding, and audio, haptics and services must
    // follow without another RuntimeInit.
    DataSettings::musicVolume().SetValue(1.0f);
    DataSettings::soundVolume().SetValue(0.0f);
    DataSettings::vibration().SetValue(false);
    DataMaster::adInterSkip().SetValue(true);
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic().value(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound().value(), 0.0f);
    EXPECT_FALSE(engine::Haptics::enabled());
    engine::Haptics::Vibrate();
    EXPECT_EQ(haptics.requestCount(), 0) << "vibration off: no pulse";
    EXPECT_EQ(calls.back(), "SetRemoveAds true");

    GameMasterInit::RuntimeInit();  // a second run replaces the bindings, it does not double them
    // Drops the line that the second RuntimeInit itself recorded. One change must then give one
    // line; doubled bindings would give two.
    calls.clear();
    DataMaster::adInterSkip().SetValue(false);
    EXPECT_EQ(calls, std::vector<std::string>{"SetRemoveAds false"});
    DataSettings::vibration().SetValue(true);
    DataSettings::soundVolume().SetValue(1.0f);
    EXPECT_TRUE(engine::Haptics::enabled());
}

// A plain TEST without the fixture, because it needs control over when each engine begins and
// ends.
TEST(ProcessStateTest, ANewEngineForgetsTheCatalogueRecordsServicesAndNightFlags) {
    {
        engine::Engine first;
        SkinManager::instance().SetSkins(SmallSkins());
        DataResource::gem().SetValue(40);
        std::vector<std::string> calls;
        auto services = std::make_unique<RecordingServices>(calls);
        services->rewardedReady = true;
        framework::Services::Install(std::move(services));
        // Proves that the recorder is in place and answers true, so the false further down can
        // only mean that it was replaced.
        ASSERT_TRUE(framework::Services::hooks().IsRewardedReady());
        Gameplay::isWin = true;
        Gameplay::isDrag = true;
    }
    // The checks run after the first engine's end and the second's start, so they hold whichever
    // of the two does the resetting.
    engine::Engine second;
    EXPECT_TRUE(SkinManager::instance().skins().empty());
    EXPECT_TRUE(BDataRegistry::live().empty());
    EXPECT_FALSE(framework::Services::hooks().IsRewardedReady());
    EXPECT_FALSE(Gameplay::isWin);
    EXPECT_FALSE(Gameplay::isDrag);
}

TEST_F(ManagersTest, RewardedAdvertIsUnavailableWithoutTheServices) {
    int calls = 0;
    // Starts as true, so the false checked below must have been written by the callback.
    bool rewarded = true;
    GameHelper::ShowRewarded(
        [&](bool ok) {
            ++calls;
            rewarded = ok;
        },
        "Gameplay_Button_Repair_Door");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(log.Contains("Notice: 稍后再试"));
    GameHelper::ShowRewarded(nullptr, "Gameplay_Button_Upgrade_Door");  // no callback, no crash
}

TEST_F(ManagersTest, CallOutsReachTheInstalledServices) {
    std::vector<std::string> calls;
    auto services = std::make_unique<RecordingServices>(calls);
    // Taken before the move: ownership passes to Services but the object stays where it is, so its
    // answers can still be changed between calls.
    RecordingServices& recorder = *services;
    framework::Services::Install(std::move(services));
    std::vector<bool> told;
    auto tell = [&](bool ok) { told.push_back(ok); };

    GameHelper::ShowRewarded(tell, "endgame_button_reward");  // none ready: refused here
    recorder.rewardedReady = true;
    GameHelper::ShowRewarded(tell, "endgame_button_reward", {"gem", "40"});
    // The advert is still shown and recorded, but reports no reward. The callback gets false
    // without a second notice, which is kept for adverts that are not ready.
    recorder.rewardEarned = false;
    GameHelper::ShowRewarded(tell, "dailygift_button_reward");
    GameHelper::ShowInterstitial("endgame_button_home");
    GameHelper::ShowBanner();
    // The level goes in as an index counted from 0 and is logged counted from 1, so 4 becomes
    // "level=5".
    GameHelper::LogPlay(GameLoggerLevelPlayState::WIN, 4);
    GameHelper::LogPlayMode("home");

    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log.Count("Notice: 稍后再试"), 1);
    // The refused first request leaves no line here: it never reached the services.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "ShowRewarded endgame_button_reward gem 40",
                         "ShowRewarded dailygift_button_reward",
                         "ShowInterstitial endgame_button_home",
                         "ShowBanner",
                         "LogPlay WIN level=5",
                         "LogEvent game_mode location=home",
                     }));
}

TEST_F(ManagersTest, KeptControllerIsTheCurrentOneUntilItDiesAndNoneWhileQuitting) {
    KeptGameplay kept;
    EXPECT_EQ(kept.Get(), nullptr) << "no night yet";
    Gameplay& first = StartNight(SmallContent(2, 1, {}));
    EXPECT_EQ(kept.Get(), &first);

    engine::GameObject::Destroy(&first.gameObject());
    // The fixture's own pointer would dangle once the object is destroyed, so it is cleared by
    // hand.
    gameplay = nullptr;
    Step(kFrame);
    EXPECT_EQ(kept.Get(), nullptr) << "the dead controller is let go";
    EXPECT_EQ(Gameplay::Current(), nullptr);

    Gameplay& second = engine::GameObject::Create("Gameplay").AddComponent<Gameplay>();
    EXPECT_EQ(kept.Get(), &second) << "a new controller is found once the old one is gone";
    EXPECT_EQ(kept.Get(), Gameplay::Current());

    // The second controller still exists at this point; quitting alone makes both lookups answer
    // null.
    engine.Quit();
    EXPECT_EQ(Gameplay::Current(), nullptr);
    EXPECT_EQ(kept.Get(), nullptr) << "as Current(): none once the application is quitting";
}

TEST_F(ManagersTest, LevelLoadRelistsActiveStationsThenRooms) {
    SetTutorialDone(true);
    StartNight(SmallContent(3, 1, {}));
    Level& lvl = level();
    const auto firstRoom = lvl.rooms[0];
    // Load must drop this station because its object is inactive, while the station that is still
    // active stays listed.
    lvl.recoverHPBosses[1]->gameObject().SetActive(false);
    lvl.Load();
    ASSERT_EQ(lvl.recoverHPBosses.size(), 1u);
    EXPECT_EQ(lvl.recoverHPBosses[0]->gameObject().name(), "Station_S0");
    ASSERT_EQ(lvl.rooms.size(), 3u);
    EXPECT_EQ(lvl.rooms[0]->gameObject().name(), "Room_R0")
        << "hierarchy order, not the shuffled one";
}

TEST_F(ManagersTest, StationShowsItsBatteriesOneBySecond) {
    SetTutorialDone(true);
    StartNight(SmallContent(3, 1, {}));
    RecoverHPBoss& station = *level().recoverHPBosses[0].Get();  // 3 batteries
    Step(kFrame);
    auto shown = [&station] {
        int n = 0;
        for (const auto& b : station.batteries) n += b->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // The batteries come on at 1, 2 and 3 s and go off together at 5 s. The checks fall at 1.1,
    // 3.1, 4.9 and 5.3 s, clear of those moments, so rounding to whole frames cannot tip them.
    station.ShowBatteries();
    Step(1.1);
    EXPECT_EQ(shown(), 1);
    Step(2.0);
    EXPECT_EQ(shown(), 3);
    Step(1.8);
    EXPECT_EQ(shown(), 3);
    Step(0.4);
    EXPECT_EQ(shown(), 0) << "hidden 2 s after the last";
}

TEST_F(ManagersTest, CellHighlightPulsesAndDebugBuildsSetTheLevelAfterTheStart) {
    SetTutorialDone(true);
    StartNight(SmallContent(3, 1, {}));
    Step(kFrame);
    Cell& cell = *room(0).cells[0].Get();
    auto* sprite = cell.model->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(cell.model->activeSelf());
    cell.Active(true);
    EXPECT_TRUE(cell.model->activeSelf());
    // Half a pulse takes 2 s: alpha falls from 1.0 to 0.5, then needs another 2 s to climb back.
    Step(2.0);
    EXPECT_NEAR(sprite->alpha(), 0.5f, 0.03f);
    Step(2.0);
    EXPECT_NEAR(sprite->alpha(), 1.0f, 0.03f) << "and back, endlessly";
    cell.Active(false);
    EXPECT_FALSE(cell.model->activeSelf());

    Tower* gun = room(0).cells[1]->BuildTowerLevel(TowerType::Gun, 1);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->level, 0);
    // BuildTowerLevel returns a device still at level 0; the requested level is there once a few
    // frames have run.
    Step(3 * kFrame);
    EXPECT_EQ(gun->level, 1);
    EXPECT_EQ(room(0).TowerLevelMax(TowerType::Gun), 2);
    EXPECT_EQ(room(0).GetTower(TowerType::Gun), gun);
    EXPECT_EQ(room(0).cells[1]->BuildTower(TowerType::Siren), nullptr) << "one device per cell";
    // The cell and the room's count are read without stepping a frame, so the removal has to show
    // at once.
    room(0).cells[1]->RemoveTower();
    EXPECT_FALSE(room(0).cells[1]->towerCurrent);
    EXPECT_EQ(room(0).AmountTower(TowerType::Gun), 0);
}

}  // namespace
}  // namespace game::test
