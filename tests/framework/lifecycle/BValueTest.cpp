/*
 * Checks that an observable value stores first, notifies only on a real change, and stops calling
 * a subscriber whose token is gone. The main test is typed and runs once per held type, taking two
 * unequal samples from Samples. The others use plain int and float for nested writes and for
 * bindings, which also report the current value at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/lifecycle/BValue.h"

namespace {

using framework::BValue;

// Left undefined on purpose of the type list: adding a type to HeldTypes without a specialisation
// here fails to compile.
template <typename T>
struct Samples;
template <>
struct Samples<int> {
    static int a() { return 0; }
    static int b() { return 7; }
};
template <>
struct Samples<std::int64_t> {
    // The pair differs by 1 at a size where neighbouring doubles lie 128 apart, so a comparison
    // made through double would miss the change.
    static std::int64_t a() { return 638712864000000000; }
    static std::int64_t b() { return 638712864000000001; }
};
template <>
struct Samples<float> {
    static float a() { return 1.0f; }
    static float b() { return 0.0f; }
};
template <>
struct Samples<bool> {
    static bool a() { return true; }
    static bool b() { return false; }
};
template <>
struct Samples<std::string> {
    static std::string a() { return "Iron"; }
    static std::string b() { return "Pika Pika"; }
};

template <typename T>
class BValueTest : public ::testing::Test {};
using HeldTypes = ::testing::Types<int, std::int64_t, float, bool, std::string>;
TYPED_TEST_SUITE(BValueTest, HeldTypes);

TYPED_TEST(BValueTest, NotifiesEverySubscriberOnceOnlyWhenTheValueChanges) {
    using T = TypeParam;
    BValue<T> value(Samples<T>::a());
    std::vector<std::string> calls;
    // The token has to be kept in a variable; dropping it would end the subscription.
    auto first = value.eventValueChanged.Subscribe([&](const T& v) {
        EXPECT_EQ(value.value(), v) << "stored before anyone is told";
        calls.push_back("first");
    });
    auto second = value.eventValueChanged.Subscribe([&](const T&) { calls.push_back("second"); });

    value.SetValue(Samples<T>::a());  // equal: nobody
    EXPECT_TRUE(calls.empty());
    value.SetValue(Samples<T>::b());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(value.value(), Samples<T>::b());
    value.SetValue(Samples<T>::b());
    EXPECT_EQ(calls.size(), 2u);

    second.Unsubscribe();
    value.SetValue(Samples<T>::a());
    // The third change reaches only the first subscriber, as the second has unsubscribed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(BValueTest, ASubscriberWritingAgainDoesNotChangeWhatLaterOnesReceive) {
    BValue<int> value(0);
    std::vector<int> seen;
    auto clamp = value.eventValueChanged.Subscribe([&](const int& v) {
        // The nested call runs this callback again with 10, which fails the test and ends the
        // recursion. Later subscribers end on 15 although the value is 10, so one that needs the
        // current state should read value().
        if (v > 10) value.SetValue(10);
    });
    auto watch = value.eventValueChanged.Subscribe([&](const int& v) { seen.push_back(v); });
    value.SetValue(15);
    EXPECT_EQ(value.value(), 10);
    // The inner write notifies first (10), then the outer call goes on with its own value (15).
    EXPECT_EQ(seen, (std::vector<int>{10, 15}));
}

TEST(BValueTest, ABindingTakesTheValueAtOnceAndFollowsItWhileItsTokenIsKept) {
    BValue<float> volume(0.5f);
    std::vector<float> applied;
    {
        auto binding = volume.Bind([&](const float& v) { applied.push_back(v); });
        volume.SetValue(0.5f);
        volume.SetValue(0.0f);
        // The 0.5 comes from Bind itself; setting 0.5 again is no change and adds nothing.
        EXPECT_EQ(applied, (std::vector<float>{0.5f, 0.0f}));
    }
    volume.SetValue(1.0f);
    EXPECT_EQ(applied.size(), 2u) << "a dropped binding is gone";
}

}  // namespace
