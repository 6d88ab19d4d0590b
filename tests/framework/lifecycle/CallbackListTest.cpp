#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/lifecycle/CallbackList.h"

namespace {

using framework::CallbackList;
using framework::Subscription;

TEST(CallbackListTest, CallsInSubscriptionOrderUntilUnsubscribed) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    Subscription a = list.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = list.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Invoke(1);
    a.Unsubscribe();
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(b.active());
    list.Invoke(2);
    { Subscription dropped = std::move(b); }  // a dropped token unsubscribes
    list.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_TRUE(list.empty());
}

// Changes made by a callback while a call is running: the running call walks the list as it
// was when it started, minus callbacks unsubscribed on the way.
TEST(CallbackListTest, ChangesDuringACallFollowTheListAsItWasWhenTheCallStarted) {
    CallbackList<> list;
    std::vector<std::string> calls;
    Subscription first, second, third, late;
    first = list.Subscribe([&] {
        calls.push_back("first");
        first.Unsubscribe();  // itself
        third.Unsubscribe();  // a later one: skipped in this very call
        late = list.Subscribe([&] { calls.push_back("late"); });  // waits for the next call
    });
    second = list.Subscribe([&] { calls.push_back("second"); });
    third = list.Subscribe([&] { calls.push_back("third"); });

    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
}

TEST(CallbackListTest, TokensOutliveTheirListAndReleaseKeepsTheCallback) {
    Subscription orphan;
    int calls = 0;
    {
        auto list = std::make_unique<CallbackList<>>();
        orphan = list->Subscribe([&] { ++calls; });
        Subscription released = list->Subscribe([&] { calls += 10; });
        released.Release();  // stays subscribed though the token is gone
        list->Invoke();
    }
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(orphan.active());
    orphan.Unsubscribe();  // the list is gone: nothing happens
}

}  // namespace
