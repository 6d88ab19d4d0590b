/*
 * Checks the engine's wall clock, its queue for handing work to the main thread, and its source of
 * random identifiers. The clock tests use a ManualClock with a chosen UTC time and zone offset, so
 * that dates don't depend on the machine. The queue tests post work from worker threads, from
 * within other work and after the engine is gone, with Step as the point where posted work runs.
 * The last test shows that identifiers neither repeat with the game seed nor disturb the seeded
 * game sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Clock;
using engine::Engine;
using engine::LocalDate;
using engine::ManualClock;

TEST(ClockTest, LocalDateFollowsTheTimeZoneAcrossMidnightAndLeapDays) {
    struct Case {
        int64_t utcMs;
        int offsetMinutes;
        LocalDate expected;
    };
    constexpr int64_t kDay = 86'400'000;
    // Milliseconds at the start of 29 February 2024 in UTC; the cases below move around this
    // point.
    const int64_t feb29 = Clock::DayOfDate({2024, 2, 29}) * kDay;
    const Case cases[] = {
        {0, 0, {1970, 1, 1}},
        {-1, 0, {1969, 12, 31}},  // a millisecond before the epoch
        {feb29, 0, {2024, 2, 29}},
        {feb29 + kDay - 1, 0, {2024, 2, 29}},
        {feb29 + kDay - 60'000, 60, {2024, 3, 1}},  // 23:59 UTC is past midnight at UTC+1
        {feb29 + 30 * 60'000, -60, {2024, 2, 28}},  // 00:30 UTC is still yesterday at UTC-1
        {Clock::DayOfDate({2100, 3, 1}) * kDay, 0, {2100, 3, 1}},
    };
    for (const Case& c : cases) {
        const ManualClock clock(c.utcMs, c.offsetMinutes);
        EXPECT_EQ(clock.LocalToday(), c.expected) << c.utcMs << " at " << c.offsetMinutes;
    }
    // Day numbers and dates convert both ways over four centuries.
    for (int64_t day = -146097; day <= 146097; day += 37)
        ASSERT_EQ(Clock::DayOfDate(Clock::DateOfDay(day)), day);
    EXPECT_EQ(Clock::DayOfDate({2000, 3, 1}) - Clock::DayOfDate({2000, 2, 28}), 2);  // 2000 leaps
    EXPECT_EQ(Clock::DayOfDate({1900, 3, 1}) - Clock::DayOfDate({1900, 2, 28}),
              1);  // 1900 does not
}

TEST(ClockTest, TheEngineClockIsTheSystemsUntilATestReplacesIt) {
    Engine engine;
    // Kept as a lower bound for the check at the end, which shows that the system time is back.
    const int64_t before = engine.clock().UtcMilliseconds();
    EXPECT_GT(before, Clock::DayOfDate({2024, 1, 1}) * 86'400'000);

    auto manual = std::make_unique<ManualClock>(1'000, 0);
    // The reference must be taken before the move, as the pointer is null afterwards. It lets the
    // test move the time while the engine owns the clock.
    ManualClock& handle = *manual;
    engine.SetClock(std::move(manual));
    EXPECT_EQ(engine.clock().UtcMilliseconds(), 1'000);
    // One second plus a whole day lands just after midnight on 2 January 1970.
    handle.Advance(86'400'000);
    EXPECT_EQ(engine.clock().LocalToday(), (LocalDate{1970, 1, 2}));

    // Passing null brings the system clock back.
    engine.SetClock(nullptr);
    EXPECT_GE(engine.clock().UtcMilliseconds(), before);
}

TEST(MainThreadQueueTest, PostedWorkRunsOnTheMainThreadOncePerFrameInOrder) {
    Engine engine;
    const auto queue = engine.mainThreadQueue();
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain vector without a lock is enough, because the tasks that write to it are all meant to
    // run on the main thread during Step.
    std::vector<int> ran;
    std::atomic<bool> wrongThread{false};

    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                queue->Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) wrongThread = true;
                    ran.push_back(t * 1000 + i);
                });
        });
    // With the workers joined, all 200 tasks are queued before the check, so the single Step below
    // must run every one of them.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";

    engine.Step(0.02);
    ASSERT_EQ(ran.size(), 200u);
    EXPECT_FALSE(wrongThread);
    for (int t = 0; t < 4; ++t) {  // each thread's tasks keep their order
        std::vector<int> mine;
        // Dividing by 1000 recovers the worker: 2007 is the eighth task of worker 2. Sorted values
        // therefore mean posting order. How the workers' tasks interleave is left open.
        std::copy_if(ran.begin(), ran.end(), std::back_inserter(mine),
                     [t](int v) { return v / 1000 == t; });
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    }
}

TEST(MainThreadQueueTest, WorkPostedByWorkWaitsAFrameAndAThrowingTaskDoesNotStopTheRest) {
    Engine engine;
    auto& queue = *engine.mainThreadQueue();
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        // This lands in the queue while it is being worked through, and must wait for the next
        // Step; otherwise work that keeps posting itself could hold up a frame for ever.
        queue.Post([&] { ran.push_back("posted by first"); });
    });
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ran.push_back("after the throw"); });

    engine.Step(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw"}));
    engine.Step(0.02);
    EXPECT_EQ(ran.back(), "posted by first");
}

TEST(MainThreadQueueTest, AQueueKeptPastItsEngineRefusesWork) {
    std::shared_ptr<engine::MainThreadQueue> kept;
    bool ran = false;
    {
        Engine engine;
        kept = engine.mainThreadQueue();
        // No Step follows, so this task is still waiting when the engine goes and must be dropped,
        // not run.
        kept->Post([&] { ran = true; });
    }
    EXPECT_FALSE(kept->Post([&] { ran = true; }));
    EXPECT_EQ(kept->pendingCount(), 0u);
    EXPECT_FALSE(ran);
}

TEST(IdRandomTest, IdentifiersComeFromTheirOwnSourceNotTheSeededGameOne) {
    const std::string chars = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Two engines with the same game seed still make different identifiers...
    std::string first, second;
    {
        Engine engine({.seed = 7});
        first = engine.idRandom().String(24, chars);
    }
    {
        Engine engine({.seed = 7});
        // This is the game's first draw. The identifier is made between it and the second, so both
        // must match a fresh generator with the same seed.
        const uint32_t gameDraw = Engine::Get().random().NextU32();
        second = engine.idRandom().String(24, chars);
        // ...and drawing one leaves the game's sequence where it was.
        engine::Random replay(7);
        EXPECT_EQ(replay.NextU32(), gameDraw);
        EXPECT_EQ(engine.random().NextU32(), replay.NextU32());
    }
    EXPECT_NE(first, second);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [&](char c) { return chars.find(c) != std::string::npos; }));

    // Every character of the alphabet turns up; a seeded source repeats itself.
    engine::IdRandom seeded(3);
    const std::string many = seeded.String(2000, chars);
    // 2000 draws from 36 characters give each about 55 turns, ample for every one to appear.
    EXPECT_EQ(std::set<char>(many.begin(), many.end()).size(), chars.size());
    EXPECT_EQ(engine::IdRandom(3).String(2000, chars), many);
    EXPECT_EQ(seeded.String(5, ""), "");
}

}  // namespace
