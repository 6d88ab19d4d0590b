/*
 * Builds the night's scene from small made-up content and checks what stands in it and how its
 * parts behave as frames pass. The first tests cover the build itself: managers, camera,
 * characters, tutorial flags, refused content and the object pool. Later ones step the running
 * scene to check pop-ups, notices, badges and name tags against the visible area, and the paid
 * repair of a broken door. The pool layout's parser is tested apart, on a JSON document with
 * faulty entries and a bare engine.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/notices/UINotificationText.h"
#include "framework/pool/PoolManager.h"
#include "game/data/DataResource.h"
#include "game/devices/TowerManager.h"
#include "game/level/AutoPlayer.h"
#include "game/level/Joystick.h"
#include "game/level/MapBuilder.h"
#include "game/ui/CharacterView.h"
#include "game/ui/EffectResource.h"
#include "game/ui/LevelUpView.h"
#include "game/ui/PoolLayout.h"
#include "game/ui/RepairOfferStandIn.h"

namespace game::test {
namespace {

class GameSceneTest : public UiFixture {
protected:
    // Collects the ids in a group that have at least one pooled object. A missing group gives an
    // empty set, so a comparison fails with a readable difference instead of an exception.
    static std::set<int> Ids(const framework::PoolManager::ObjectsByGroup& all, int group) {
        std::set<int> ids;
        if (const auto it = all.find(group); it != all.end())
            for (const auto& [id, list] : it->second)
                if (!list.empty()) ids.insert(id);
        return ids;
    }
    // Returns the first active object of a pool list, or null when they are all hidden. The group
    // and id must exist, since at() throws otherwise.
    static engine::GameObject* Shown(int group, int id) {
        const auto& all = framework::PoolManager::instance()->allListObject();
        for (const auto& h : all.at(group).at(id))
            if (h && h->activeSelf()) return h.Get();
        return nullptr;
    }
};

TEST_F(GameSceneTest, BuildsTheNightsManagersCameraAndCharacters) {
    const LevelContent content = SmallContent(6, 5, {"a"});
    // The expected positions are read from this map, so the checks follow the content instead of
    // repeating its coordinates.
    const MapTemplate map = content.maps.at("small");
    GameSceneOptions options;
    options.autoPlayer = true;
    BuildScene(content, 0, options);

    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The camera and its manager must be on the same object, because moving the manager's
    // transform is what moves the view.
    EXPECT_EQ(cam->gameObject().GetComponent<CameraManager>(), &camera());
    // The mask holds one bit per layer, so the layer's number has to be shifted into place: layer
    // 3 would be the mask 8, not 3.
    EXPECT_EQ(gameplay->layerMaskItem, 1 << Layers::Item);
    EXPECT_EQ(gameplay->posAidropSupply, map.posAirdropSupply);
    ASSERT_TRUE(TowerManager::hasInstance());
    EXPECT_EQ(TowerManager::instance()->templates().size(), 3u);

    ASSERT_TRUE(gameplay->player);
    EXPECT_EQ(player().transform().position().xy(), map.playerStart);
    EXPECT_TRUE(player().joystickMove);
    EXPECT_NE(player().gameObject().GetComponent<AutoPlayer>(), nullptr);
    ASSERT_EQ(gameplay->bots.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(bot(i).gameObject().name(), "Bot_" + std::to_string(i));
        const engine::Vec2 at = bot(i).transform().position().xy();
        EXPECT_NEAR(at.x, map.botStarts[i].x, 0.2f) << "seat " << i;
        EXPECT_NEAR(at.y, map.botStarts[i].y, 0.2f) << "seat " << i;
    }
    ASSERT_TRUE(gameplay->level) << "the controller built the map on its first frame";
    EXPECT_EQ(gameplay->bosses.size(), 1u);
}

TEST_F(GameSceneTest, WithoutTheAutoPlayerOptionNobodyPlaysThePlayer) {
    BuildScene(SmallContent(3, 2, {"a"}));
    EXPECT_EQ(player().gameObject().GetComponent<AutoPlayer>(), nullptr);
}

TEST_F(GameSceneTest, TutorialLessonsAreMarkedDoneOnlyWhenAsked) {
    SetTutorialDone(false);
    BuildScene(SmallContent(3, 2, {"a"}));
    EXPECT_FALSE(DataTutorial::completeTut()) << "a first run keeps its tutorial";

    BDataRegistry::Clear();
    GameSceneOptions options;
    // The content is the same as in the first build; this option is what asks for the lessons to
    // be marked done, and it must cover both flags.
    options.completeTutorial = true;
    EXPECT_TRUE(GameScene::Build(contentPtr, options));
    EXPECT_TRUE(DataTutorial::completeTut());
    EXPECT_TRUE(DataTutorial::completeTutAirdrop());
}

TEST_F(GameSceneTest, RefusesContentThatCannotBePlayed) {
    LevelContent content = SmallContent(3, 2, {"a"});
    // The level now names a map that the content does not hold. The build must report failure and
    // leave no current Gameplay behind; null content is refused too.
    content.levels[0].map = "nowhere";
    EXPECT_FALSE(GameScene::Build(std::make_shared<const LevelContent>(std::move(content)), {}));
    EXPECT_EQ(Gameplay::Current(), nullptr);
    EXPECT_FALSE(GameScene::Build(nullptr, {}));
}

TEST_F(GameSceneTest, ThePoolIsLaidOutOnceFromTheAuthoredLayout) {
    BuildScene(SmallContent(3, 2, {"a"}));
    framework::PoolManager& pool = *framework::PoolManager::instance();
    const auto& all = pool.allListObject();
    // The second argument is the pool group and the set holds the object ids inside it. The
    // bullets' ids are gun levels, so they begin at 1 and not at 0.
    EXPECT_EQ(Ids(all, 0), (std::set<int>{0, 3, 4})) << "pop-ups, lightning strikes, bursts";
    EXPECT_EQ(Ids(all, 1), (std::set<int>{1, 2})) << "one bullet look per gun level";
    EXPECT_EQ(Ids(all, 2), (std::set<int>{0, 1}));
    // Pooled objects must start hidden, or they would appear in the scene before anything has
    // asked for them.
    for (const auto& [group, byId] : all)
        for (const auto& [id, list] : byId)
            for (const auto& h : list) EXPECT_FALSE(h->activeSelf()) << group << "/" << id;

    const size_t groups = pool.listPoolGroup.size();
    // The gun level count of 5 differs on purpose from the two bullet looks already laid out: even
    // then the call must return false and add no group.
    EXPECT_FALSE(PoolLayout::Configure(pool, engine::Resources(ROOMSIEGE_ASSETS_DIR), 5))
        << "the pool lives for the process and is laid out once";
    EXPECT_EQ(pool.listPoolGroup.size(), groups);
}

TEST_F(GameSceneTest, PopUpsAndBurstsComeFromThePoolAndHideThemselves) {
    BuildScene(SmallContent(3, 2, {"a"}));
    gameplay->fx().GoldPopup({1.0f, 2.0f}, 5);
    gameplay->fx().EnergyPopup({3.0f, 2.0f}, 1);
    gameplay->fx().UpgradeEffect({4.0f, 4.0f}, 1.7f);

    std::vector<EffectResource*> popups;
    // The gold and energy pop-ups come from the same list, group 0 id 0. They are gathered in list
    // order, so the gold one, asked for first, is popups[0].
    for (const auto& h : framework::PoolManager::instance()->allListObject().at(0).at(0))
        if (h->activeSelf()) popups.push_back(h->GetComponent<EffectResource>());
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->text(), "+5");
    EXPECT_EQ(popups[0]->icon(), popups[0]->goldSprite);
    EXPECT_EQ(popups[1]->text(), "+1");
    EXPECT_EQ(popups[1]->icon(), popups[1]->energySprite);
    EXPECT_EQ(popups[0]->transform().position().xy(), (engine::Vec2{1.0f, 2.0f}));

    engine::GameObject* burst = Shown(0, 4);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position().xy(), (engine::Vec2{4.0f, 4.0f}));
    EXPECT_FLOAT_EQ(burst->transform().localScale().x, 1.7f);

    // The pop-up lasts 0.1 + 0.7 = 0.8 s. At 0.5 s it must still be showing, and at 1.1 s it must
    // be hidden.
    Step(0.5);
    EXPECT_NE(Shown(0, 0), nullptr) << "still rising";
    Step(0.6);
    EXPECT_EQ(Shown(0, 0), nullptr) << "pop-in 0.1 s and rise 0.7 s are over";
    // The pop-up is hidden but not destroyed, so the pointer can still be read. It started at y =
    // 2 and has risen by one unit.
    EXPECT_FLOAT_EQ(popups[0]->transform().position().y, 3.0f);
    EXPECT_EQ(Shown(0, 4), nullptr);
}

TEST_F(GameSceneTest, NoticesDrawAboveTheHudAndEveryPanelAndStayOnScreen) {
    GameSceneOptions options;
    options.panels = true;
    BuildScene(SmallContent(3, 2, {}), 0, options);
    framework::UINotificationText::Push("宝石不足");
    const framework::UINotificationText* toast = framework::UINotificationText::current();
    ASSERT_NE(toast, nullptr);
    // The sorting order is read from the root object, so the loop climbs from the toast until
    // there is no parent left.
    const engine::GameObject* canvas = &toast->gameObject();
    while (canvas->parentObject()) canvas = canvas->parentObject();
    EXPECT_EQ(canvas->name(), "Popups");
    const int toastOrder = canvas->GetComponent<engine::Canvas>()->sortingOrder();
    // Both canvases must have a strictly lower order; with an equal one, nothing here would settle
    // which is drawn on top.
    for (const char* other : {"HUD", "LevelPanels"}) {
        const engine::GameObject* below = engine.Find(other);
        ASSERT_NE(below, nullptr) << other;
        EXPECT_LT(below->GetComponent<engine::Canvas>()->sortingOrder(), toastOrder) << other;
    }
    Step(0.6);  // risen and fully in
    const engine::Rect at = toast->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect screen = engine::Screen::Bounds();
    EXPECT_GE(at.x, screen.x);
    EXPECT_GE(at.y, screen.y);
    EXPECT_LE(at.x + at.width, screen.width);
    EXPECT_LE(at.y + at.height, screen.height);
}

TEST_F(GameSceneTest, TheBossLevelUpBadgeIsKeptInsideTheClearScreen) {
    BuildScene(SmallContent(3, 2, {}));
    StepUntil(GameState::Readdy, 4.0);
    // Without a target the camera no longer follows anyone, so the position read next stays valid
    // while the frames below run.
    camera().SetTarget(nullptr);
    const engine::Vec3 eye = camera().transform().position();
    // At the view's right edge and under the top bar, and in the middle of the view.
    for (const engine::Vec2 offset : {engine::Vec2{4.4f, 7.5f}, engine::Vec2{0.0f, 0.0f}}) {
        auto& effect = engine::GameObject::Create("FxLevelUpBoss");
        // The offsets are measured from the camera, so the case holds wherever the camera came to
        // rest.
        effect.transform().SetPosition({eye.x + offset.x, eye.y + offset.y, 0.0f});
        const LevelUpView& view = effect.AddComponent<LevelUpView>();
        Step(kFrame);
        const engine::Vec2 badge = view.badge()->transform().position().xy();
        // The badge's position is its centre, so the box starts half a size to the left and below
        // and spans twice the half sizes. The whole box has to be in the clear area, not just its
        // centre.
        EXPECT_TRUE(camera().OnScreen({badge.x - LevelUpView::kHalfWidth,
                                       badge.y - LevelUpView::kHalfHeight,
                                       2 * LevelUpView::kHalfWidth, 2 * LevelUpView::kHalfHeight}))
            << offset.x;
        // The badge may be moved only when it would not fit: in the middle of the view it must
        // stay exactly on the effect.
        if (offset.x == 0.0f) {
            EXPECT_EQ(badge, (engine::Vec2{eye.x, eye.y})) << "left where it is when in view";
        }
        // Each offset gets an effect of its own, so the last one must not linger into the next
        // pass.
        engine::GameObject::Destroy(&effect);
    }
}

TEST_F(GameSceneTest, ABotsNameTagNearTheTopBarMovesUnderItsFeet) {
    BuildScene(SmallContent(3, 2, {}));
    StepUntil(GameState::Readdy, 4.0);
    camera().SetTarget(nullptr);
    Character& bot = *gameplay->bots.front().Get();
    const CharacterView& view = bot.gameObject().AddComponent<CharacterView>();
    const engine::Vec3 eye = camera().transform().position();
    // Middle of the view, then just under the top bar (8 units half height, 3 under the bar).
    for (const float dy : {0.0f, 4.6f}) {
        bot.transform().SetPosition({eye.x, eye.y + dy, 0.0f});
        Step(kFrame);
        // The local position is relative to the bot, so the sign tells the side: positive above
        // it, negative under its feet.
        const float y = view.tag()->transform().localPosition().y;
        EXPECT_FLOAT_EQ(y, dy == 0.0f ? CharacterView::kTagAbove : -CharacterView::kTagBelow) << dy;
    }
}

TEST(PoolLayoutTest, ReadsGroupsAndSkipsBadEntries) {
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    engine::LogCapture log;
    // The templates are registered before parsing, since an entry whose template cannot be found
    // is dropped.
    PoolLayout::RegisterTemplates(3);
    // The first group has one good entry and three bad ones: an unknown template, a negative
    // amount and a missing id. The second has one entry to be repeated for each gun level, and the
    // third lacks its id.
    const nlohmann::json doc = {
        {"version", 1},
        {"groups",
         {{{"name", "Effects"},
           {"id", 0},
           {"objects",
            {{{"id", 0}, {"template", "Pool/EffectResource"}, {"amount", 2}},
             {{"id", 1}, {"template", "Pool/NoSuchThing"}, {"amount", 2}},
             {{"id", 2}, {"template", "Pool/FxUpgrade"}, {"amount", -1}},
             {{"template", "Pool/FxUpgrade"}, {"amount", 1}}}}},
          {{"name", "Bullets"},
           {"id", 1},
           {"objects", {{{"perGunLevel", true}, {"template", "Pool/Bullet"}, {"amount", 4}}}}},
          {{"name", "No id"}, {"objects", nlohmann::json::array()}}}}};
    const auto groups = PoolLayout::FromJson(doc, "pool.json", 3);
    ASSERT_TRUE(groups);
    // A bad entry costs just itself, so the first group survives with one object; a group without
    // an id is dropped whole, leaving two of the three.
    ASSERT_EQ(groups->size(), 2u);
    ASSERT_EQ((*groups)[0].listPoolObject.size(), 1u);
    EXPECT_EQ((*groups)[0].listPoolObject[0].amount, 2);
    // The single bullet entry becomes one object per gun level. With 3 levels the ids are 1, 2 and
    // 3, and the names carry the same numbers.
    ASSERT_EQ((*groups)[1].listPoolObject.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*groups)[1].listPoolObject[static_cast<size_t>(i)].id, i + 1);
        EXPECT_EQ((*groups)[1].listPoolObject[static_cast<size_t>(i)].ob.name(),
                  "Bullet_" + std::to_string(i + 1));
    }
    // The paths in the messages use the positions in the document, not those in the result, so
    // they still point to the right entry after others were skipped.
    EXPECT_TRUE(log.Contains("groups[0].objects[1].template"));
    EXPECT_TRUE(log.Contains("groups[0].objects[2].amount"));
    EXPECT_TRUE(log.Contains("groups[0].objects[3].id"));
    EXPECT_TRUE(log.Contains("groups[2].id"));

    // Faults in the document as a whole, a different version or an array at the top, give no
    // result at all, unlike a bad entry.
    EXPECT_FALSE(PoolLayout::FromJson({{"version", 2}, {"groups", nlohmann::json::array()}},
                                      "pool.json", 3));
    EXPECT_FALSE(PoolLayout::FromJson(nlohmann::json::array(), "pool.json", 3));
    EXPECT_FALSE(PoolLayout::Default(3).empty());
}

TEST_F(GameSceneTest, RepairOfferIsAnsweredOnTheNextFrame) {
    BuildScene(SmallContent(3, 2, {}));
    StepUntil(GameState::Play, 40.0);
    // The room no bot is heading for.
    size_t free = 0;
    for (size_t i = 0; i < level().rooms.size(); ++i) {
        bool taken = false;
        for (const auto& b : gameplay->bots) taken = taken || b->computerTarget == room(i).computer;
        if (!taken) free = i;
    }
    // The player is seated before the hit because the repair offer concerns the door of the
    // player's own room.
    Seat(player(), room(free));
    Door& playerDoor = door(free);
    const int levelBefore = playerDoor.level;
    DataResource::gem().SetValue(40);

    playerDoor.OnHit(1.0e6f);
    EXPECT_EQ(gameplay->revive, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f) << "the offer pauses the night";
    // The answer must arrive in this single step although the time scale is 0; one that waited for
    // scaled time would leave the night paused.
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    // The repair costs 30 of the 40 gems. The door comes back one level higher and shielded, and
    // the 10 gems left are too few for the second offer.
    EXPECT_EQ(DataResource::gem().value(), 10) << "30 gems paid";
    ASSERT_TRUE(room(free).door);
    EXPECT_EQ(playerDoor.level, levelBefore + 1);
    EXPECT_TRUE(playerDoor.protect);
    EXPECT_FALSE(playerDoor.isDead);

    // The second hit has to wait until the shield is gone, or it would not break the door.
    Step(10.5);  // the shield runs out
    EXPECT_EQ(gameplay->revive, 1);
    playerDoor.OnHit(1.0e6f);
    EXPECT_EQ(gameplay->revive, 2);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    // The counter rises when an offer is made and not when it is paid, so the refused second offer
    // counts as well.
    EXPECT_EQ(gameplay->revive, 2);
    EXPECT_EQ(DataResource::gem().value(), 10) << "too few gems: the offer is closed";
    engine.Step(kFrame);
    EXPECT_FALSE(room(free).door) << "the door broke";
    EXPECT_EQ(engine.FindObjectOfType<RepairOfferStandIn>()->repairs(), 1);
}

}  // namespace
}  // namespace game::test
