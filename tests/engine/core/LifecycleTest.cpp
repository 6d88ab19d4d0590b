/*
 * Steps an engine by hand and compares the exact sequence of hooks, notices and calls that
 * components, watchers and systems receive. Most tests add components that write into a shared
 * journal, clear it once the setup has left its entries, step one frame and compare the whole
 * journal, so an extra hook fails a test just as a missing one does. The order within a frame
 * matters throughout: starts, fixed steps, updates, late updates, and then the removal of what was
 * destroyed. A frame of length zero is used where fixed steps would only be noise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;

/// Records every hook it receives into a shared journal as "<name>.<hook>".
class Recorder : public Component {
public:
    // The journal is held by reference and still written to when the engine tears its objects
    // down, so it must outlive the engine.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const char* hook) { journal_.push_back(name_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // declared first: outlives the engine's teardown hooks
    // The fixed step equals the frame time most tests use, so Step(0.02) runs one FixedUpdate and
    // Step(0.0) runs none.
    Engine engine{EngineConfig{.seed = 1, .fixedDeltaTime = 0.02f}};
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    auto& obj = GameObject::Create("A");
    obj.AddComponent<Recorder>(journal, "a");
    // Awake and OnEnable arrive inside AddComponent, before any frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    journal.clear();
    engine.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));

    journal.clear();
    GameObject::Destroy(&obj);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    engine.Step(0.02);
    // The marked object still takes part in the whole frame; it is disabled and destroyed after
    // the last LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate",
                                                 "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    auto& obj = GameObject::Create("A");
    // Switched off before the component is added, so Awake has to wait for the first activation.
    obj.SetActive(false);
    obj.AddComponent<Recorder>(journal, "a");
    engine.Step(0.02);
    EXPECT_TRUE(journal.empty());

    obj.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    obj.SetActive(false);
    obj.SetActive(true);
    // Awake belongs to the first activation alone; later ones bring just the OnDisable and
    // OnEnable pair.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    auto& rec = child.AddComponent<Recorder>(journal, "c");
    engine.Step(0.02);
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own switch stays on; only the answer for the hierarchy follows the parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(rec.isActiveAndEnabled());
    engine.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"})) << "no updates while inactive";
}

TEST_F(LifecycleTest, AHiddenChildKeepsItsSubtreeQuietWhileItsParentFlips) {
    auto& root = GameObject::Create("Root");
    auto& look = GameObject::Create("Look", &root);
    auto& part = GameObject::Create("Part", &look);
    auto& rec = part.AddComponent<Recorder>(journal, "part");
    look.SetActive(false);
    // Drops the Awake, OnEnable and OnDisable of the setup, so the loop below has to leave the
    // journal empty.
    journal.clear();

    for (int i = 0; i < 3; ++i) {
        // The hidden object in between keeps the part inactive whatever the root does, so neither
        // flip may reach it.
        root.SetActive(false);
        root.SetActive(true);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(part.activeInHierarchy());

    look.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"part.OnEnable"}));
    EXPECT_TRUE(rec.isActiveAndEnabled());
    root.SetActive(false);
    EXPECT_FALSE(part.activeInHierarchy());
    EXPECT_FALSE(rec.isActiveAndEnabled());
    // Shown again under a parent that is hidden meanwhile: still nothing to deliver.
    look.SetActive(false);
    look.SetActive(true);
    root.SetActive(true);
    // The three entries come from showing the look, hiding the root and showing the root. Flipping
    // the look while the root was hidden added none.
    EXPECT_EQ(journal, (std::vector<std::string>{"part.OnEnable", "part.OnDisable",
                                                 "part.OnEnable"}));
    EXPECT_TRUE(part.activeInHierarchy());
}

/// Writes each notice as "<key>:<active>" or "<key>:gone".
struct NoticeLog : engine::ObjectWatcher {
    // The key is the number given to SetWatcher, so one log can tell several objects apart.
    std::vector<std::string> lines;
    void OnActiveSelfChanged(GameObject& o, uint32_t key) override {
        lines.push_back(std::to_string(key) + (o.activeSelf() ? ":on" : ":off"));
    }
    void OnObjectDestroying(GameObject&, uint32_t key) override {
        lines.push_back(std::to_string(key) + ":gone");
    }
};

/// Writes the watcher's notices into the journal when its own hooks arrive, to check the order.
class NoticeOrder : public Component {
public:
    NoticeOrder(std::vector<std::string>& journal, NoticeLog& log) : journal_(journal), log_(log) {}
    void OnEnable() override { journal_.push_back("enable after " + Last()); }
    void OnDisable() override { journal_.push_back("disable after " + Last()); }

private:
    // Reads the newest notice at the moment a hook runs, which shows whether the notice came
    // first.
    std::string Last() const { return log_.lines.empty() ? "nothing" : log_.lines.back(); }
    std::vector<std::string>& journal_;
    NoticeLog& log_;
};

TEST_F(LifecycleTest, AWatcherHearsEveryFlipOfTheOwnSwitchAndTheDestructionOnce) {
    NoticeLog log;
    auto& parent = GameObject::Create("P");
    auto& a = GameObject::Create("A", &parent);
    auto& b = GameObject::Create("B");
    a.SetWatcher(&log, 7);
    b.SetWatcher(&log, 9);
    // Adding the component enables it at once, before any notice: this is the "enable after
    // nothing" entry.
    a.AddComponent<NoticeOrder>(journal, log);

    a.SetActive(true);  // no change
    a.SetActive(false);
    a.SetActive(false);
    parent.SetActive(false);  // a's own switch is untouched
    // The own switch changes, so a notice goes out now, but the parent is still hidden. The
    // OnEnable follows when the parent is shown on the next line, and the last notice is then
    // still "7:on".
    a.SetActive(true);
    parent.SetActive(true);
    b.SetActive(false);
    // Without a watcher the switch below goes unrecorded, so no "9:on" appears.
    b.SetWatcher(nullptr, 0);
    b.SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"7:off", "7:on", "9:off"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"enable after nothing", "disable after 7:off",
                                                 "enable after 7:on"}))
        << "the notice comes before the hooks it causes";

    log.lines.clear();
    GameObject::Destroy(&parent);  // reaches a through its parent
    // The object is already marked through its parent; asking again must not produce a second
    // notice.
    GameObject::Destroy(&a);
    engine.Step(0.02);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"7:gone"})) << "marked, then freed: one notice";
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without this guard every later frame would create another object.
            if (spawned) return;
            spawned = true;
            GameObject::Create("Late").AddComponent<Recorder>(*journal, "late");
        }
    };
    auto& s = GameObject::Create("S").AddComponent<Spawner>();
    s.journal = &journal;
    engine.Step(0.02);
    // The new component gets no LateUpdate in this frame either, because no frame hook may run
    // before its Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    journal.clear();
    engine.Step(0.02);
    EXPECT_EQ(journal.front(), "late.Start");
}

// The engine calls a frame hook only on components whose type has its own: a hook declared
// at any access level, or inherited from a class in between, must still run, in creation order.
namespace hooks {
// The types below take no constructor arguments, so they share this pointer. It is null until the
// test points it at the fixture's journal, which has to happen before the first step.
std::vector<std::string>* journal = nullptr;
void Log(const std::string& entry) { journal->push_back(entry); }

struct Plain : Component {};
struct Public : Component {
    void Update() override { Log("public.Update"); }
};
struct Protected : Component {
protected:
    void LateUpdate() override { Log("protected.LateUpdate"); }
};
struct Private : Component {
private:
    void FixedUpdate() override { Log("private.FixedUpdate"); }
};
struct Base : Component {
protected:
    void Update() override { Log("base.Update"); }
};
// Declares nothing itself; the engine must still find the Update it gets from its base.
struct Inherits : Base {};
struct Extends final : Base {
private:
    void Update() override {
        // Calling the base first makes one update of this type write two entries, "base.Update"
        // and then "extends.Update".
        Base::Update();
        Log("extends.Update");
    }
};
}  // namespace hooks

TEST_F(LifecycleTest, FrameHooksReachEveryOverrideHoweverDeclared) {
    hooks::journal = &journal;
    auto& obj = GameObject::Create("A");
    obj.AddComponent<hooks::Plain>();
    obj.AddComponent<hooks::Private>();
    obj.AddComponent<hooks::Protected>();
    obj.AddComponent<hooks::Public>();
    GameObject::Create("B").AddComponent<hooks::Inherits>();
    GameObject::Create("C").AddComponent<hooks::Extends>();
    // The first frame also holds the starts, the second does not; the hooks have to be the same in
    // both.
    for (int frame = 0; frame < 2; ++frame) {
        journal.clear();
        engine.Step(0.02);
        EXPECT_EQ(journal, (std::vector<std::string>{"private.FixedUpdate", "public.Update",
                                                     "base.Update", "base.Update",
                                                     "extends.Update", "protected.LateUpdate"}))
            << "frame " << frame;
    }
    // Takes three of the five hooked or plain types' objects out of the walk at once by switching
    // off their shared owner; what is left comes from B and C.
    obj.SetActive(false);
    journal.clear();
    engine.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"base.Update", "base.Update", "extends.Update"}));
    GameObject::Destroy(engine.Find("B"));
    // The destroyed object still updates in this frame, so the journal is cleared after it and the
    // next frame is the one compared.
    engine.Step(0.02);
    journal.clear();
    engine.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"base.Update", "extends.Update"}));
}

// A component that sat inactive for many frames (a pooled object) gets exactly one Start, in the
// first frame that finds it active and enabled, before any of its frame hooks.
TEST_F(LifecycleTest, LongInactiveComponentStartsOnceHoweverItWakes) {
    // Each case pairs a way to put the object to sleep with the way that wakes it again, through
    // the object, its parent or the component itself.
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& object, Recorder& r)> sleep;
        std::function<void(GameObject& parent, GameObject& object, Recorder& r)> wake;
    };
    const Case cases[] = {
        {"ObjectActivated", [](GameObject&, GameObject& o, Recorder&) { o.SetActive(false); },
         [](GameObject&, GameObject& o, Recorder&) { o.SetActive(true); }},
        {"ParentActivated", [](GameObject& p, GameObject&, Recorder&) { p.SetActive(false); },
         [](GameObject& p, GameObject&, Recorder&) { p.SetActive(true); }},
        {"ComponentEnabled", [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(false); },
         [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(true); }},
        {"MovedOutOfInactiveParent",
         [](GameObject& p, GameObject&, Recorder&) { p.SetActive(false); },
         [](GameObject&, GameObject& o, Recorder&) { o.SetParent(nullptr); }},
        {"WokenTwiceBetweenFrames",
         [](GameObject&, GameObject& o, Recorder&) { o.SetActive(false); },
         [](GameObject&, GameObject& o, Recorder&) {
             o.SetActive(true);
             o.SetActive(false);
             o.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built after the fixture's engine, this one becomes the current engine, so the objects
        // created below belong to it and go away with it at the end of the case.
        Engine local{EngineConfig{.seed = 1}};
        auto& parent = GameObject::Create("P");
        auto& object = GameObject::Create("O", &parent);
        auto& r = object.AddComponent<Recorder>(journal, "r");
        c.sleep(parent, object, r);
        local.StepFrames(30, 0.02);
        // The first round expects a Start and the second must not. In the case that moves the
        // object out of its parent, hiding the parent no longer touches the object after round 0,
        // so round 1 finds it awake all along and expects the same hooks.
        for (int round = 0; round < 2; ++round) {
            c.wake(parent, object, r);
            // Waking delivers OnEnable at once; clearing here leaves only the hooks of the frame
            // itself.
            journal.clear();
            local.Step(0.02);
            std::vector<std::string> expected{"r.FixedUpdate", "r.Update", "r.LateUpdate"};
            if (round == 0) expected.insert(expected.begin(), "r.Start");
            EXPECT_EQ(journal, expected) << "round " << round;
            c.sleep(parent, object, r);
            local.StepFrames(5, 0.02);
        }
        journal.clear();
    }
}

// A Start that wakes other components: one made after it still starts in the same frame, one
// whose turn already passed starts in the next; neither updates before its Start.
TEST_F(LifecycleTest, ComponentsWokenByAStartStartBeforeTheirFirstUpdate) {
    struct Waker : Component {
        std::vector<GameObject*> wake;
        void Start() override {
            // Runs in the middle of the starts, after the turn of the early component and before
            // that of the late one.
            for (GameObject* o : wake) o->SetActive(true);
        }
    };
    auto& early = GameObject::Create("Early");
    early.AddComponent<Recorder>(journal, "early");
    early.SetActive(false);
    auto& waker = GameObject::Create("Waker").AddComponent<Waker>();
    auto& late = GameObject::Create("Late");
    late.AddComponent<Recorder>(journal, "late");
    late.SetActive(false);
    waker.wake = {&early, &late};

    journal.clear();
    engine.Step(0.0);
    // The early component is enabled but has missed its turn to start, so it gets no update in
    // this frame. The late one is still ahead and runs its Start, Update and LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.OnEnable", "late.OnEnable", "late.Start",
                                                 "late.Update", "late.LateUpdate"}));
    journal.clear();
    engine.Step(0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "early.Update", "late.Update",
                                                 "early.LateUpdate", "late.LateUpdate"}));
}

// Components enabled or disabled from inside an Update: each later one gets its hooks when it is
// active and enabled at its turn, those whose turn passed wait; the order stays creation order.
TEST_F(LifecycleTest, HooksFollowEnablingAndDisablingDuringTheWalk) {
    struct Toggler : Component {
        std::function<void()> onUpdate;
        void Update() override {
            // The exchange empties onUpdate before the call, so the action runs in one frame only.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    using Action = std::function<void(Recorder & earlier, Recorder & later)>;
    struct Case {
        const char* name;
        Action before;  // between the frames
        Action during;  // in the Toggler's Update, between the two recorders' turns
        std::vector<std::string> expected;
    };
    const auto none = [](Recorder&, Recorder&) {};
    const Case cases[] = {
        {"DisableLater",
         none,
         [](Recorder&, Recorder& l) { l.SetEnabled(false); },
         {"e.Update", "l.OnDisable", "e.LateUpdate"}},
        {"EnableLater",
         [](Recorder&, Recorder& l) { l.SetEnabled(false); },
         [](Recorder&, Recorder& l) { l.SetEnabled(true); },
         {"e.Update", "l.OnEnable", "l.Update", "e.LateUpdate", "l.LateUpdate"}},
        {"DisableEarlier",
         none,
         [](Recorder& e, Recorder&) { e.SetEnabled(false); },
         {"e.Update", "e.OnDisable", "l.Update", "l.LateUpdate"}},
        {"EnableEarlier",
         [](Recorder& e, Recorder&) { e.SetEnabled(false); },
         [](Recorder& e, Recorder&) { e.SetEnabled(true); },
         {"e.OnEnable", "l.Update", "e.LateUpdate", "l.LateUpdate"}},
        {"SwapLaterForEarlier",
         [](Recorder& e, Recorder&) { e.SetEnabled(false); },
         [](Recorder& e, Recorder& l) {
             // The later one is asleep when its turn comes, and the earlier one's turn to update
             // has passed, so nobody else updates. LateUpdate is a walk of its own and finds the
             // earlier one enabled.
             l.gameObject().SetActive(false);
             e.SetEnabled(true);
         },
         {"l.OnDisable", "e.OnEnable", "e.LateUpdate"}},
        {"CreateNew",
         none,
         [this](Recorder&, Recorder&) {
             // The new component awakes at once but has not started, so it stays out of this
             // frame's LateUpdate.
             GameObject::Create("N").AddComponent<Recorder>(journal, "n");
         },
         {"e.Update", "n.Awake", "n.OnEnable", "l.Update", "e.LateUpdate", "l.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local{EngineConfig{.seed = 1}};
        // Creation order decides the walk, so creating the toggler second puts its Update between
        // those of the two recorders.
        auto& e = GameObject::Create("E").AddComponent<Recorder>(journal, "e");
        auto& toggler = GameObject::Create("T").AddComponent<Toggler>();
        auto& l = GameObject::Create("L").AddComponent<Recorder>(journal, "l");
        // Gets the starts out of the way, so the frame under test holds only updates and the hooks
        // caused by the action.
        local.Step(0.0);
        c.before(e, l);
        toggler.onUpdate = [&] { c.during(e, l); };
        // Drops the hooks caused by the preparation; those caused during the walk stay in.
        journal.clear();
        local.Step(0.0);  // a zero-length frame runs no fixed step
        EXPECT_EQ(journal, c.expected);
        journal.clear();
    }
}

// Many members, most of them waiting inactive like pooled objects: every walk calls exactly the
// started, active and enabled ones in creation order, sees changes made by an earlier member's
// hook when it gets to the changed one (however far down the list), and keeps all that right
// after destroyed members leave the list.
TEST_F(LifecycleTest, WalksOverManyMembersCallTheLiveOnesInOrder) {
    struct Tally : Component {
        std::vector<int>* calls = nullptr;
        int id = 0;
        std::function<void()> onUpdate;
        void Update() override {
            calls->push_back(id);
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    constexpr int kCount = 200;  // a few words of flags
    std::vector<int> calls;
    std::vector<Tally*> tallies;
    std::vector<bool> live(kCount, false);
    for (int i = 0; i < kCount; ++i) {
        auto& t = GameObject::Create("T" + std::to_string(i)).AddComponent<Tally>();
        t.calls = &calls;
        t.id = i;
        tallies.push_back(&t);
        // Every third member is live, and so are the neighbours 63 and 64 on either side of a
        // multiple of 64.
        live[static_cast<size_t>(i)] = i % 3 == 0 || i == 63 || i == 64;
    }
    // All members start while active. One that is woken later in the middle of a walk can then
    // update in that same walk without needing a Start first.
    engine.Step(0.0);  // everything starts
    for (int i = 0; i < kCount; ++i)
        tallies[static_cast<size_t>(i)]->gameObject().SetActive(live[static_cast<size_t>(i)]);
    // Builds the list from the current state of `live` on each call, so a test step updates the
    // flags first and then compares. Ids rise in creation order.
    const auto expected = [&] {
        std::vector<int> ids;
        for (int i = 0; i < kCount; ++i)
            if (live[static_cast<size_t>(i)]) ids.push_back(i);
        return ids;
    };

    calls.clear();
    engine.Step(0.0);
    EXPECT_EQ(calls, expected()) << "only the active ones";

    // From member 3's Update: wake 130 and 199, put 189 and 0 (whose turn has passed) to sleep.
    tallies[3]->onUpdate = [&] {
        for (int i : {130, 199}) tallies[static_cast<size_t>(i)]->gameObject().SetActive(true);
        for (int i : {189, 0}) tallies[static_cast<size_t>(i)]->gameObject().SetActive(false);
    };
    // Member 0 keeps its flag for now: it updated before member 3 put it to sleep, so it still
    // belongs in this walk's list. The flag is cleared for the next one.
    live[130] = live[199] = true;
    live[189] = false;
    calls.clear();
    engine.Step(0.0);
    EXPECT_EQ(calls, expected()) << "changes further down are seen in the same walk";
    live[0] = false;
    calls.clear();
    engine.Step(0.0);
    EXPECT_EQ(calls, expected()) << "an earlier member put to sleep misses the next frame";

    // Members leave from the first words; those behind them move down across word boundaries.
    for (int i : {3, 6, 9, 64, 65, 120}) {
        // The six include active members and a sleeping one, 65, so both kinds have to leave the
        // list properly.
        GameObject::Destroy(&tallies[static_cast<size_t>(i)]->gameObject());
        live[static_cast<size_t>(i)] = false;
    }
    // The destroyed members are freed at the end of this frame; only after it do the others have
    // new places.
    engine.Step(0.0);
    // Member 190 now has six fewer members before it. Waking it and putting 199 to sleep shows
    // that the switches reach the members in their new places.
    tallies[190]->gameObject().SetActive(true);
    tallies[199]->gameObject().SetActive(false);
    live[190] = true;
    live[199] = false;
    calls.clear();
    engine.Step(0.0);
    EXPECT_EQ(calls, expected()) << "after the destroyed left the list";
}

// Systems get only the frame hooks their type overrides (itself or through a base), in the order
// they were added; an engine draws once a system that draws is added.
TEST(EngineSystemsTest, SystemsGetTheHooksTheyOverrideInTheOrderAdded) {
    std::vector<std::string> journal;
    struct Named : engine::EngineSystem {
        // Keeps a reference to the journal, which is declared before the engine and so outlives
        // the systems.
        Named(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
        void Log(const char* hook) { journal.push_back(name + "." + hook); }
        std::vector<std::string>& journal;
        std::string name;
    };
    struct UpdateAndEnd : Named {
        using Named::Named;
        void OnUpdate() override { Log("Update"); }
        void OnFrameEnd() override { Log("FrameEnd"); }
    };
    struct AlsoRenders : UpdateAndEnd {
        using UpdateAndEnd::UpdateAndEnd;

    private:
        // Adds a private override to the two inherited ones; the engine has to call all three.
        void OnRender() override { Log("Render"); }
    };
    struct Everything : Named {
        using Named::Named;
        void OnFrameBegin() override { Log("FrameBegin"); }
        void OnFixedStep(float) override { Log("FixedStep"); }
        void OnUpdate() override { Log("Update"); }
        void OnLateUpdate() override { Log("LateUpdate"); }
        void OnRender() override { Log("Render"); }
        void OnFrameEnd() override { Log("FrameEnd"); }
    };
    struct Screen : engine::EngineSystem {
        bool Draws() const override { return true; }
    };

    Engine engine{EngineConfig{.seed = 1, .fixedDeltaTime = 0.02f}};
    engine.AddSystem<UpdateAndEnd>(journal, "a");
    engine.AddSystem<AlsoRenders>(journal, "b");
    engine.AddSystem<Everything>(journal, "c");
    engine.Step(0.02);  // one fixed step
    // The frame goes hook by hook, not system by system: every system's OnUpdate runs before the
    // first OnRender, and within one hook the order is that of adding.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.FrameBegin", "c.FixedStep", "a.Update",
                                                 "b.Update", "c.Update", "c.LateUpdate",
                                                 "b.Render", "c.Render", "a.FrameEnd",
                                                 "b.FrameEnd", "c.FrameEnd"}));

    // Two systems have had OnRender called by now, yet the engine does not count as drawing. What
    // decides is a system whose Draws returns true.
    EXPECT_FALSE(engine.drawing());
    EXPECT_FALSE(Engine::Drawing());
    engine.AddSystem<Screen>();
    EXPECT_TRUE(engine.drawing());
    EXPECT_TRUE(Engine::Drawing());
    {
        // While this second engine exists it is the current one, and the static query answers for
        // it. When the block ends the first engine is current again.
        Engine headless{EngineConfig{.seed = 2}};
        EXPECT_FALSE(Engine::Drawing()) << "the current engine's answer";
    }
    EXPECT_TRUE(Engine::Drawing());
}

TEST_F(LifecycleTest, HandlesSeeDestroyedObjectsAsGone) {
    auto& obj = GameObject::Create("A");
    auto& rec = obj.AddComponent<Recorder>(journal, "a");
    engine::Handle<GameObject> objHandle(&obj);
    engine::Handle<Recorder> recHandle(&rec);
    GameObject::Destroy(&obj);
    EXPECT_TRUE(objHandle) << "still alive until the end of the frame";
    engine.Step(0.02);
    EXPECT_FALSE(objHandle);
    // The component went with its object, so its handle gives null rather than a dangling pointer.
    EXPECT_EQ(recHandle.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndSingleComponent) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    child.AddComponent<Recorder>(journal, "c");
    auto& keep = GameObject::Create("K");
    auto& removable = keep.AddComponent<Recorder>(journal, "k");
    engine.Step(0.02);
    journal.clear();

    GameObject::Destroy(&parent);
    // Destroys a single component; its object K has to stay and can still be used through `keep`
    // below.
    GameObject::Destroy(&removable);
    engine.Step(0.0);  // a zero-length frame runs no fixed step
    // Both get their last Update and LateUpdate first. The removal then follows the order of the
    // Destroy calls, and OnDisable comes directly before OnDestroy for each component.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Update", "k.Update", "c.LateUpdate",
                                                 "k.LateUpdate", "c.OnDisable", "c.OnDestroy",
                                                 "k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(engine.Find("C"), nullptr);
    ASSERT_NE(engine.Find("K"), nullptr);
    EXPECT_EQ(keep.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringOnDestroyIsFlushedInTheSameFrame) {
    struct Chain : Component {
        GameObject* next = nullptr;
        // Called while the engine is already removing objects at the end of the frame, so the
        // removal has to go on until nothing new is marked.
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    auto& b = GameObject::Create("B");
    auto& a = GameObject::Create("A");
    a.AddComponent<Chain>().next = &b;
    GameObject::Destroy(&a);
    engine.Step(0.02);
    // One step must clear both objects, although B was marked only when A's component was
    // destroyed.
    EXPECT_EQ(engine.AllObjects().size(), 0u);
}

TEST_F(LifecycleTest, ObjectsDestroyedByAnOnDestroyHookGetTheirOwnHooks) {
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    auto& b = GameObject::Create("B");
    b.AddComponent<Recorder>(journal, "b");
    auto& a = GameObject::Create("A");
    a.AddComponent<Chain>().next = &b;
    // Lets the recorder start and then clears the journal, so B is an ordinary running component
    // when it is destroyed.
    engine.Step(0.02);
    journal.clear();
    GameObject::Destroy(&a);
    engine.Step(0.02);
    // Looking at the last two entries needs at least two of them; otherwise the iterators below
    // would run before the beginning.
    ASSERT_GE(journal.size(), 2u);
    // Only the tail is compared, because B also received its normal frame hooks earlier in the
    // same step.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
              (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(engine.AllObjects().size(), 0u);
    engine.Step(0.02);  // no component of a freed object is left in the frame's lists
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
    // No frame is stepped in this test, so the component never gets a Start, and pause and quit
    // must reach it all the same.
    GameObject::Create("A").AddComponent<Recorder>(journal, "a");
    engine.NotifyPause(true);
    engine.NotifyPause(true);  // repeated state is not re-delivered
    engine.NotifyPause(false);
    engine.Quit();
    // The second call delivers nothing, which is why the journal holds a single Quit.
    engine.Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Pause(true)",
                                                 "a.Pause(false)", "a.Quit"}));
    EXPECT_TRUE(engine.application().isQuitting());
}

TEST_F(LifecycleTest, FindsByNamePathTagAndType) {
    auto& root = GameObject::Create("Canvas");
    auto& home = GameObject::Create("Home", &root);
    auto& btn = GameObject::Create("PlayBtn", &home);
    btn.SetTag("Button");
    btn.AddComponent<Recorder>(journal, "b");
    // A bare name is found at any depth, while a name with slashes is followed from the root.
    EXPECT_EQ(engine.Find("PlayBtn"), &btn);
    EXPECT_EQ(engine.Find("Canvas/Home/PlayBtn"), &btn);
    EXPECT_EQ(engine.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Button"), &btn);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->gameObject().name(), "PlayBtn");
    EXPECT_EQ(btn.Path(), "Canvas/Home/PlayBtn");
    // The button's own switch stays on; it is hidden through its parent, and that is enough to
    // drop it from the searches.
    home.SetActive(false);
    EXPECT_EQ(engine.Find("PlayBtn"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects.
    EXPECT_NE(engine.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, TransformHierarchyComposesWorldPosition) {
    auto& parent = GameObject::Create("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = GameObject::Create("C", &parent);
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent's scale comes first, then its rotation, then its position: (1, 0) becomes (2, 0),
    // turned by 90 degrees (0, 2), and moved by 10 it ends at (10, 2).
    const auto world = child.transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5);
    EXPECT_NEAR(world.y, 2.0f, 1e-5);
    // Sets a world position, so the local one has to be worked back through the parent: (-10, 0)
    // turned back is (0, 10), and halved by the scale it is (0, 5).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5);

    auto& other = GameObject::Create("O");
    other.transform().SetLocalPosition({3, 4, 0});
    // The world position stays at (3, 4), so the local one must change to (2, 3.5) under the
    // moved, turned and scaled parent.
    other.SetParent(&parent, /*worldPositionStays=*/true);
    EXPECT_NEAR(other.transform().position().x, 3.0f, 1e-4);
    EXPECT_NEAR(other.transform().position().y, 4.0f, 1e-4);
    parent.SetParent(&child);  // a cycle is refused
    EXPECT_EQ(parent.parentObject(), nullptr);
}

TEST_F(LifecycleTest, DumpListsOnlyOptedInComponents) {
    struct Counter : Component {
        int hits = 3;
        // Returning true is what puts the component into the dump. The recorder has no Inspect of
        // its own and is left out.
        bool Inspect(nlohmann::json& out) const override {
            out["hits"] = hits;
            return true;
        }
    };
    GameObject::Create("Quiet").AddComponent<Recorder>(journal, "q");
    auto& parent = GameObject::Create("Room");
    GameObject::Create("Door", &parent).AddComponent<Counter>();
    GameObject::Create("Door", &parent).AddComponent<Counter>().hits = 5;
    const auto dump = engine.Dump();
    // Just the two doors are listed: Quiet holds a component that did not opt in, and Room holds
    // none.
    ASSERT_EQ(dump["objects"].size(), 2u);
    EXPECT_EQ(dump["objects"]["Room/Door"]["Counter"]["hits"], 3);
    // Both doors have the same path, so the second gets a number; without it the two would share
    // one key.
    EXPECT_EQ(dump["objects"]["Room/Door#2"]["Counter"]["hits"], 5);
}

}  // namespace
