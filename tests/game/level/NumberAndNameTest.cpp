/*
 * Pins down the exact texts made for numbers and the shape and repeatability of generated names.
 * Number formatting is checked against tables of values, with no engine. Names need a live engine,
 * because they draw on its seeded generator, and a small parser splits them back into syllables to
 * be counted.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/level/UtilGame.h"
#include "game/level/UtilsNumber.h"

namespace game::test {
namespace {

TEST(UtilsNumberTest, FormatsCountsCompactly) {
    struct Case {
        double value;
        const char* text;
    };
    // From 10000 on, the value is divided by 1000 k times and cut to two decimals. K, M, B and T
    // stand for k = 1 to 4; after that two letters count k - 5 in base 26, so 1e93 gives 26 and
    // "ba". The 1150000 case matters because 1.15 * 100 falls just below 115 in floating point,
    // and flooring that would give "1.14M".
    const Case cases[] = {
        {0, "0"},
        {2.5, "2"},  // halves to even
        {3.5, "4"},
        {9998.5, "9998"},
        {9999.5, "10000"},  // still below 10000: rounded, not shortened
        {-3.5, "-4"},
        {10000, "10K"},
        {12345, "12.34K"},  // floored, not rounded
        {12399, "12.39K"},
        {10500, "10.5K"},  // trailing zero dropped
        {999999, "999.99K"},
        {1000000, "1M"},
        {1150000, "1.15M"},
        {1500000, "1.5M"},
        {2e9, "2B"},
        {3.25e12, "3.25T"},
        {1e15, "1aa"},
        {4.2e18, "4.2ab"},
        {1e93, "1ba"},  // k = 31: 'a' + 1, 'a' + 0
    };
    for (const Case& c : cases) EXPECT_EQ(UtilsNumber::Format(c.value), c.text) << c.value;
}

TEST(UtilsNumberTest, RatioTextsRoundHalvesToEven) {
    EXPECT_EQ(UtilsNumber::Ratio(12.5, 100.0), "12/100");
    // Both sides are rounded on their own: 13.5 goes to the even 14 and 99.5 to 100.
    EXPECT_EQ(UtilsNumber::Ratio(13.5, 99.5), "14/100");
    EXPECT_EQ(UtilsNumber::Plain(100.0f), "100");
    EXPECT_EQ(UtilsNumber::Plain(2.5f), "2.5");
    EXPECT_EQ(UtilsNumber::Plain(-0.0f), "0");
}

/// Splits a generated name into consonant-vowel syllables; empty when it is not made of them.
std::vector<std::string> Syllables(std::string name) {
    // The first match wins, so "sh" and "zh" must stand before "s" and "h", and "ae" before "a".
    // Otherwise "sha" would be read as "s" with no vowel after it and be rejected.
    static const std::vector<std::string> consonants = {"sh", "zh", "b", "c", "d", "f", "g",
                                                        "h",  "j",  "k", "l", "m", "n", "p",
                                                        "q",  "r",  "s", "t", "v", "w", "x"};
    static const std::vector<std::string> vowels = {"ae", "a", "e", "i", "o", "u", "y"};
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto take = [&name](size_t& at, const std::vector<std::string>& table) -> std::string {
        for (const auto& t : table)
            if (name.compare(at, t.size(), t) == 0) {
                at += t.size();
                return t;
            }
        return {};
    };
    std::vector<std::string> out;
    size_t at = 0;
    while (at < name.size()) {
        const std::string c = take(at, consonants);
        const std::string v = take(at, vowels);
        // A name ending in a consonant is caught here too: at then equals the size, where
        // compare() is still allowed and matches nothing.
        if (c.empty() || v.empty()) return {};
        out.push_back(c + v);
    }
    return out;
}

TEST(UtilGameTest, GeneratedNamesHaveHalfTheirLengthInSyllables) {
    engine::Engine eng{engine::EngineConfig{.seed = 7}};
    struct Case {
        int len;
        size_t syllables;
    };
    // Half the length is rounded up, with a minimum of one syllable: 5 gives 3 and 0 gives 1.
    for (const Case c :
         {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{8, 4}}) {
        for (int draw = 0; draw < 20; ++draw) {
            const std::string name = UtilGame::GenerateName(c.len);
            SCOPED_TRACE(name);
            EXPECT_EQ(Syllables(name).size(), c.syllables) << "len " << c.len;
            ASSERT_FALSE(name.empty());
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
            for (size_t i = 1; i < name.size(); ++i)
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[i])));
        }
    }
}

TEST(UtilGameTest, NamesReplayWithTheSeedAndTakeOneDrawFromTheGame) {
    std::vector<std::string> first, second;
    uint32_t nextAfter = 0;
    for (auto* names : {&first, &second}) {
        engine::Engine eng{engine::EngineConfig{.seed = 11}};
        for (int i = 0; i < 5; ++i) names->push_back(UtilGame::GenerateName(6));
        // Read after five names, this must be the sixth number of a fresh generator with the same
        // seed, however many letters the names took.
        nextAfter = eng.random().NextU32();
    }
    EXPECT_EQ(first, second);
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
    engine::Random reference(11);
    for (int i = 0; i < 5; ++i) reference.NextU32();
    EXPECT_EQ(nextAfter, reference.NextU32()) << "one draw of the game's generator per name";
}

TEST(UtilGameTest, NoTouchIsNeverOverTheInterface) {
    // No input system is added, so the answer must be false without one.
    engine::Engine eng{engine::EngineConfig{.seed = 1}};
    EXPECT_FALSE(UtilGame::CheckTouchUI());
}

}  // namespace
}  // namespace game::test
