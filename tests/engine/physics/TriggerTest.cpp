#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTestKit.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physics_test::kDt;
using physics_test::MakeActor;
using physics_test::MakeObject;
using physics_test::TriggerJournal;
using physics_test::Walker;
using Lines = std::vector<std::string>;

class TriggerTest : public physics_test::PhysicsTest {
protected:
    /// A static trigger box tagged "Door", 1x1 at `at`, with a journal.
    GameObject& MakeDoor(Vec2 at) {
        auto& door = MakeObject("Door", "Door", at);
        door.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);
        door.AddComponent<TriggerJournal>(journal);
        return door;
    }
    /// The player's character standing inside the door, with both sides told of the overlap.
    GameObject& PlayerInsideDoor(GameObject& door) {
        auto& player = MakeActor("Player", "Player", door.transform().position().xy());
        player.AddComponent<TriggerJournal>(journal);
        engine.Step(kDt);
        EXPECT_EQ(journal, (Lines{"Door enter Player", "Player enter Door"}));
        journal.clear();
        return player;
    }
};

TEST_F(TriggerTest, WalkingThroughATriggerEntersAndExitsOnBothSidesWithTheOthersTag) {
    // Either order of adding the body and the collider gives the same walker.
    for (bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "Rigidbody2D added first" : "collider added first");
        journal.clear();
        auto& door = MakeDoor({3.0f, 0.0f});
        auto& player = MakeObject("Player", "Player", {0.0f, 0.0f});
        if (bodyFirst) player.AddComponent<Rigidbody2D>();
        player.AddComponent<CircleCollider2D>(0.25f);
        if (!bodyFirst) player.AddComponent<Rigidbody2D>();
        player.AddComponent<TriggerJournal>(journal);
        player.AddComponent<Walker>(Vec2{6.0f, 0.0f}, 3.0f);

        float enteredAt = -1.0f, exitedAt = -1.0f;
        for (int frame = 0; frame < 150; ++frame) {
            const size_t before = journal.size();
            engine.Step(kDt);
            if (journal.size() > before && enteredAt < 0)
                enteredAt = player.transform().position().x;
            else if (journal.size() > before)
                exitedAt = player.transform().position().x;
        }
        EXPECT_EQ(journal, (Lines{"Door enter Player", "Player enter Door", "Door exit Player",
                                  "Player exit Door"}));
        // The circle (radius 0.25) touches the box (x 2.5..3.5) from x 2.25 to 3.75.
        EXPECT_NEAR(enteredAt, 2.25f, 0.07f);
        EXPECT_NEAR(exitedAt, 3.75f, 0.07f);
        EXPECT_NEAR(player.transform().position().x, 6.0f, 1e-3f);
        GameObject::Destroy(&door);
        GameObject::Destroy(&player);
        engine.Step(kDt);
    }
}

TEST_F(TriggerTest, EndingAnOverlapWithoutMovingDeliversTheExitToTheSidesStillAlive) {
    struct Case {
        const char* name;
        std::function<void(GameObject& door, GameObject& player)> end;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"door collider disabled",
         [](GameObject& d, GameObject&) { d.GetComponent<Collider2D>()->SetEnabled(false); },
         {"Door exit Player", "Player exit Door"}},
        {"player collider disabled",
         [](GameObject&, GameObject& p) { p.GetComponent<Collider2D>()->SetEnabled(false); },
         {"Door exit Player", "Player exit Door"}},
        {"door deactivated",
         [](GameObject& d, GameObject&) { d.SetActive(false); },
         {"Door exit Player", "Player exit Door"}},
        {"player deactivated",
         [](GameObject&, GameObject& p) { p.SetActive(false); },
         {"Door exit Player", "Player exit Door"}},
        {"player's body removed: its collider turns static",
         [](GameObject&, GameObject& p) { GameObject::Destroy(p.GetComponent<Rigidbody2D>()); },
         {"Door exit Player", "Player exit Door"}},
        {"door destroyed",
         [](GameObject& d, GameObject&) { GameObject::Destroy(&d); },
         {"Player exit Door"}},
        {"player destroyed",
         [](GameObject&, GameObject& p) { GameObject::Destroy(&p); },
         {"Door exit Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& door = MakeDoor({0.0f, 0.0f});
        auto& player = PlayerInsideDoor(door);
        c.end(door, player);
        engine.StepFrames(3, kDt);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(physics.touchingCount(), 0);
        journal.clear();
        for (GameObject* o : engine.AllObjects()) GameObject::Destroy(o);
        engine.Step(kDt);
        EXPECT_TRUE(journal.empty()) << "nothing is reported twice";
        journal.clear();
    }
}

TEST_F(TriggerTest, AReenabledColliderEntersAgainAfterTheNextStep) {
    auto& door = MakeDoor({0.0f, 0.0f});
    PlayerInsideDoor(door);
    auto* box = door.GetComponent<Collider2D>();
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_EQ(journal, (Lines{"Door exit Player", "Player exit Door"}));
    engine.Step(kDt);
    EXPECT_EQ(journal, (Lines{"Door exit Player", "Player exit Door", "Door enter Player",
                              "Player enter Door"}));
}

/// Destroys its own object and the other one on the first overlap, as a bullet does.
class DestroyBoth : public engine::Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        GameObject::Destroy(&gameObject());
        GameObject::Destroy(&other.gameObject());
    }
};

/// Turns the other collider off as soon as it enters.
class Repel : public engine::Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, HandlersThatDestroyOrDisableDuringDeliveryAreSafe) {
    // A bullet hitting a boss destroys both while a third trigger still overlaps the boss.
    auto& bullet = MakeObject("Bullet", "Bullet", {0.0f, 0.0f});
    bullet.AddComponent<CircleCollider2D>(0.2f).SetTrigger(true);
    bullet.AddComponent<DestroyBoth>();
    auto& aura = MakeDoor({0.3f, 0.0f});
    auto& boss = MakeActor("Boss", "Boss", {0.0f, 0.0f});
    boss.AddComponent<TriggerJournal>(journal);
    engine.StepFrames(2, kDt);
    EXPECT_EQ(engine.Find("Bullet"), nullptr);
    EXPECT_EQ(engine.Find("Boss"), nullptr);
    ASSERT_NE(engine.Find("Door"), nullptr);
    // The aura heard the boss come and go; the dead boss heard nothing after its death.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Door exit Boss"), 1);
    EXPECT_EQ(physics.touchingCount(), 0);

    // The other side of an overlap cut short inside the enter never hears of it.
    journal.clear();
    aura.AddComponent<Repel>();
    auto& player = MakeActor("Player", "Player", {0.3f, 0.0f});
    player.AddComponent<TriggerJournal>(journal);
    engine.StepFrames(2, kDt);
    EXPECT_EQ(journal, (Lines{"Door enter Player", "Door exit Player"}));
    EXPECT_FALSE(player.GetComponent<Collider2D>()->inWorld());
}

TEST_F(TriggerTest, MovingAStaticTriggerOntoAStillBodyEnters) {
    auto& door = MakeDoor({5.0f, 0.0f});
    auto& player = MakeActor("Player", "Player", {0.0f, 0.0f});
    player.AddComponent<TriggerJournal>(journal);
    engine.StepFrames(5, kDt);
    EXPECT_TRUE(journal.empty());
    door.transform().SetPosition({0.2f, 0.0f, 0.0f});
    engine.Step(kDt);
    EXPECT_EQ(journal, (Lines{"Door enter Player", "Player enter Door"}));
}

/// Bodies left alone fall asleep; whatever then brings a trigger and a sleeper together still
/// reports the overlap on the next step.
TEST_F(TriggerTest, SleepingBodiesStillEnterWhatMeetsThem) {
    struct Case {
        const char* what;
        Vec2 start;              // where the sleeper stands (the trigger covers 4.5..5.5 on x)
        bool colliderOff;        // its collider is off while it falls asleep
        std::function<void(TriggerTest&, GameObject& door, GameObject& player)> meet;
    };
    const std::vector<Case> cases = {
        {"the trigger is moved onto the sleeper", {0.0f, 0.0f}, false,
         [](TriggerTest&, GameObject& door, GameObject&) {
             door.transform().SetPosition({0.2f, 0.0f, 0.0f});
         }},
        {"the sleeper is put into the trigger", {0.0f, 0.0f}, false,
         [](TriggerTest&, GameObject&, GameObject& player) {
             player.transform().SetPosition({5.0f, 0.0f, 0.0f});
         }},
        {"the sleeper follows a transform moved into the trigger", {0.0f, 0.0f}, false,
         [](TriggerTest&, GameObject&, GameObject& player) {
             player.GetComponent<Rigidbody2D>()->SetFollowTransform(true);
             player.transform().SetPosition({4.8f, 0.0f, 0.0f});
         }},
        {"the sleeper walks into the trigger", {4.0f, 0.0f}, false,
         [](TriggerTest&, GameObject&, GameObject& player) {
             player.GetComponent<Rigidbody2D>()->MovePosition({4.5f, 0.0f});
         }},
        {"a trigger is made over the sleeper", {0.0f, 0.0f}, false,
         [this](TriggerTest&, GameObject&, GameObject&) { MakeDoor({0.0f, 0.3f}); }},
        {"the sleeper's collider is switched on inside the trigger", {5.0f, 0.0f}, true,
         [](TriggerTest&, GameObject&, GameObject& player) {
             player.GetComponent<Collider2D>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        MakeDoor({5.0f, 0.0f});
        GameObject& door = *engine.FindWithTag("Door");
        auto& player = MakeActor("Player", "Player", c.start);
        player.AddComponent<TriggerJournal>(journal);
        if (c.colliderOff) player.GetComponent<Collider2D>()->SetEnabled(false);
        engine.StepFrames(60, kDt);  // 1.2 s standing still
        EXPECT_EQ(physics.awakeBodyCount(), 0) << "the body sleeps";
        ASSERT_TRUE(journal.empty());
        c.meet(*this, door, player);
        engine.Step(kDt);
        EXPECT_EQ(journal, (Lines{"Door enter Player", "Player enter Door"}));
        for (GameObject* o : engine.FindGameObjectsWithTag("Door")) GameObject::Destroy(o);
        GameObject::Destroy(&player);
        engine.Step(kDt);
    }
}

/// Bots and bosses move their bodies by their transforms and nothing else in the world moves:
/// the overlaps still begin and end on the very step the shapes meet and part.
TEST_F(TriggerTest, BodiesFollowingTheirTransformsEnterAndExitOnTheStepTheyMeetAndPart) {
    MakeDoor({4.0f, 0.0f});  // covers x 3.5..4.5
    auto& player = MakeActor("Player", "Player", {0.0f, 6.0f});  // stands still, far away
    auto& bot = MakeObject("Bot", "Bot", {2.0f, 0.0f});
    bot.AddComponent<Rigidbody2D>(engine::BodyType2D::Dynamic).SetFollowTransform(true);
    bot.AddComponent<CircleCollider2D>(0.25f).SetTrigger(true);
    engine.StepFrames(60, kDt);
    ASSERT_EQ(physics.awakeBodyCount(), 0);
    ASSERT_TRUE(journal.empty());

    std::vector<std::pair<int, std::string>> heard;
    for (int frame = 1; frame <= 40; ++frame) {
        bot.transform().SetPosition({2.0f + 0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        engine.Step(kDt);
        for (const std::string& line : journal) heard.emplace_back(frame, line);
        journal.clear();
    }
    // The bot's edge reaches 3.5 between x 3.2 and 3.3 and leaves 4.5 between 4.7 and 4.8.
    const std::vector<std::pair<int, std::string>> expected = {{13, "Door enter Bot"},
                                                               {28, "Door exit Bot"}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(player.transform().position().xy(), (Vec2{0.0f, 6.0f}));
}

}  // namespace
