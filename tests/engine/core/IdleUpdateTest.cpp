#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

// Components that pass on their Update for a while, and the count of update walks the engine
// keeps for them.
namespace {

using engine::Component;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;

struct Screen : engine::EngineSystem {
    bool Draws() const override { return true; }
};

struct Counter : Component {
    std::vector<std::string>* log = nullptr;
    std::function<void()> then;
    bool sleeps = false;  // asks to be passed over again whenever it is woken
    void Update() override {
        log->push_back(gameObject().name());
        if (then) then();
        if (sleeps) Engine::Get().SetUpdateIdle(*this, true);
    }
};

class IdleUpdateTest : public ::testing::Test {
protected:
    Counter& Make(const std::string& name) {
        auto& c = GameObject::Create(name).AddComponent<Counter>();
        c.log = &log;
        return c;
    }
    std::vector<std::string> Frame(double seconds = 0.02) {
        log.clear();
        eng.Step(seconds);
        return log;
    }

    Engine eng{EngineConfig{.seed = 1}};
    std::vector<std::string> log;
};

TEST_F(IdleUpdateTest, IdleMembersArePassedOverAndWakeInTheirPlaceInTheWalk) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(eng.UpdatesPassed(a), 1u);

    eng.SetUpdateIdle(a, true);
    eng.SetUpdateIdle(c, true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(eng.UpdatesPassed(a), 2u) << "walks pass idle members too";

    // Woken by b: c (after b) is called in this walk, a (before b) only from the next.
    b.then = [&] {
        EXPECT_EQ(eng.UpdatesPassed(a), 3u) << "the walk under way went past a";
        EXPECT_EQ(eng.UpdatesPassed(b), 3u) << "and reached b";
        EXPECT_EQ(eng.UpdatesPassed(c), 2u) << "but not c yet";
        eng.SetUpdateIdle(a, false);
        eng.SetUpdateIdle(c, false);
        b.then = nullptr;
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));

    // An idle member that is switched off and on stays idle; one asking again while inactive
    // waits for its object.
    eng.SetUpdateIdle(b, true);
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c"}));
    b.gameObject().SetActive(false);
    eng.SetUpdateIdle(b, false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c"}));
    b.gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(IdleUpdateTest, IdleFlagsSurviveCompactionAndWakeForDrawingAndForgottenTimes) {
    std::vector<Counter*> members;
    for (int i = 0; i < 150; ++i) members.push_back(&Make("m" + std::to_string(i)));
    Frame();
    for (int i = 0; i < 150; ++i) {
        if (i % 3 == 0) GameObject::Destroy(&members[i]->gameObject());
        else if (i % 3 == 1) {
            members[i]->sleeps = true;
            eng.SetUpdateIdle(*members[i], true);
        }
    }
    Frame();  // the destroyed leave the lists at the end of this frame
    std::vector<std::string> awake;
    for (int i = 2; i < 150; i += 3) awake.push_back("m" + std::to_string(i));
    EXPECT_EQ(Frame(), awake) << "the idle stay idle in their new places";

    // Frame times are kept as runs of equal frames: UpdateTimes finds each walk's.
    uint64_t next = 0;
    EXPECT_EQ(eng.UpdateTimes(1, &next).deltaTime, 0.02f);
    EXPECT_EQ(next, UINT64_MAX);
    Frame(0.05);
    EXPECT_EQ(eng.UpdateTimes(2, &next).deltaTime, 0.02f);
    EXPECT_EQ(next, 3u);
    EXPECT_EQ(eng.UpdateTimes(3, &next).unscaledDeltaTime, 0.05f);

    // Before old times are forgotten every idle member gets one Update to settle what it owes.
    size_t woken = 0;
    for (int frame = 0; frame < 80 && woken == 0; ++frame)
        woken = Frame(0.01 + frame * 1e-3).size() - awake.size();
    EXPECT_EQ(woken, 50u) << "every idle member, once";
    EXPECT_EQ(Frame(0.5).size(), awake.size()) << "and those going back to sleep stay asleep";

    // Drawing starting wakes them too: what they skipped may now be shown.
    eng.AddSystem<Screen>();
    EXPECT_EQ(Frame().size(), 100u);
    EXPECT_EQ(Frame().size(), 50u);
}

}  // namespace
