/*
 * Checks the command line reader inside the test process. Parse builds an argument vector,
 * captures what ParseOptions writes to std::cerr and flattens its result into a Parsed, which the
 * first two tests examine for accepted and refused values. The last test calls the two number
 * readers directly.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace app::test {
namespace {

// Either options is set and status stays 0, or options is empty and status holds the requested
// exit code.
struct Parsed {
    std::optional<AppOptions> options;
    int status = 0;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "roomsiege");
    // These pointers lead into the strings of args, so args must not change until ParseOptions has
    // returned.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream err;
    auto* old = std::cerr.rdbuf(err.rdbuf());
    auto result = ParseOptions(static_cast<int>(argv.size()), argv.data());
    // The old buffer goes back before err is destroyed; otherwise std::cerr would keep a dangling
    // pointer.
    std::cerr.rdbuf(old);
    Parsed parsed;
    parsed.err = err.str();
    if (auto* options = std::get_if<AppOptions>(&result))
        parsed.options = *options;
    else
        parsed.status = std::get<ExitNow>(result).status;
    return parsed;
}

TEST(AppOptionsTest, NumbersAreDecimalAndWithinTheirRange) {
    // Leading zeros do not mean octal: "010" is 10, not 8, and "08" is valid.
    const Parsed p = Parse({"--seed", "010", "--frames", "08", "--fixed-dt", "2e-2"});
    ASSERT_TRUE(p.options) << p.err;
    EXPECT_EQ(p.options->seed, 10u);
    EXPECT_EQ(p.options->frames, 8);
    EXPECT_DOUBLE_EQ(p.options->fixedDt, 0.02);

    // The largest values that fit, 2^64 - 1 and 2^63 - 1; the refused cases below include each of
    // them plus one.
    const Parsed top = Parse({"--seed", "18446744073709551615", "--frames", "9223372036854775807"});
    ASSERT_TRUE(top.options) << top.err;
    EXPECT_EQ(top.options->seed, 18446744073709551615u);
    EXPECT_EQ(top.options->frames, 9223372036854775807);
}

TEST(AppOptionsTest, BadValuesAreRefusedWithAMessageNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--fixed-dt", "-inf"}, "--fixed-dt"},
        {{"--fixed-dt", "1e400"}, "out of range"},
        {{"--fixed-dt", "0"}, "out of range"},
        {{"--fixed-dt", "0x1p-5"}, "--fixed-dt"},
        {{"--fixed-dt", ""}, "empty"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "out of range"},
        {{"--seed", "0x10"}, "decimal"},
        {{"--seed", " 7"}, "decimal"},
        {{"--seed", ""}, "empty"},
        {{"--frames", "99999999999999999999999"}, "out of range"},
        {{"--frames", "9223372036854775808"}, "out of range"},
        {{"--frames", "0"}, "out of range"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "1.5"}, "decimal"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--scene", ""}, "--scene"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--dump", ""}, "--dump"},
        {{"--script", ""}, "--script"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        const std::string shown = c.args[0] + " '" + c.args[1] + "'";
        EXPECT_FALSE(p.options) << shown;
        EXPECT_EQ(p.status, 2) << shown;
        EXPECT_NE(p.err.find(c.message), std::string::npos) << shown << ": " << p.err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(p.err.rfind("roomsiege: ", 0), 0u) << p.err;
    }
}

TEST(AppOptionsTest, NumberReadersAcceptOnlyWhatTheySay) {
    std::string error;
    // Both ends of the range are accepted, as 0 and 5 show for 0 to 5.
    EXPECT_EQ(ParseWholeNumber("0", 0, 5, error), 0u);
    EXPECT_EQ(ParseWholeNumber("0005", 0, 5, error), 5u);
    EXPECT_FALSE(ParseWholeNumber("6", 0, 5, error));
    EXPECT_FALSE(ParseWholeNumber("+1", 0, 5, error));
    EXPECT_EQ(ParseRealNumber("0.25", 0.0, 1.0, error), 0.25);
    EXPECT_EQ(ParseRealNumber("1", 0.0, 1.0, error), 1.0);
    // The range is wide enough for 1, so "1 " and "1.0.0" must be refused for their form, not
    // their size.
    for (const char* bad : {"NaN", "-nan", "infinity", "1.0.0", ".", "1e", "--1", "1 "})
        EXPECT_FALSE(ParseRealNumber(bad, -10.0, 10.0, error)) << bad;
}

}  // namespace
}  // namespace app::test
