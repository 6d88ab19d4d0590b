/*
 * Checks how RichText turns colour markup into runs of text with an optional colour, how it strips
 * tags and how it reads single colour values. The parsing cases sit in one table, and markup that
 * is not a valid colour tag is expected to stay in the text unchanged. PrintTo lives in namespace
 * engine so that GoogleTest finds it through the argument's type.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

constexpr Color kRed = Color::FromRgb(0xFF0000);
constexpr Color kGreen = Color::FromRgb(0x008000);  // "green" is the dark web green, not lime
constexpr Color kYellow = Color::FromRgb(0xFFFF00);

}  // namespace

namespace engine {
// Readable failure messages for the run tables.
void PrintTo(const TextRun& run, std::ostream* os) {
    *os << '"' << run.text << '"';
    // Channels are floats from 0 to 1, so each is scaled to 255 and rounded by adding 0.5: an
    // alpha of 128 / 255 prints as 80 in hex. The stream goes back to decimal because GoogleTest
    // keeps using it.
    if (run.color)
        *os << " #" << std::hex << static_cast<int>(run.color->r * 255 + 0.5f) << '/'
            << static_cast<int>(run.color->g * 255 + 0.5f) << '/'
            << static_cast<int>(run.color->b * 255 + 0.5f) << '/'
            << static_cast<int>(run.color->a * 255 + 0.5f) << std::dec;
}
}  // namespace engine

namespace {

// One row of the table. A run whose colour is empty is text outside any colour tag.
struct Case {
    const char* name;
    const char* markup;
    std::vector<TextRun> runs;
};

TEST(RichText, ParsesColourTags) {
    // A closing tag returns to the enclosing colour, so the nested row goes red, yellow, red,
    // none. When an opening tag is refused, its closing tag has nothing to close and stays as text
    // too.
    const Case cases[] = {
        {"plain", "Night 3", {{"Night 3", std::nullopt}}},
        {"empty", "", {}},
        {"hex6", "HP: <color=#FF0000>120</color> ", {{"HP: ", {}}, {"120", kRed}, {" ", {}}}},
        {"hex lower", "<color=#ff0000>x</color>", {{"x", kRed}}},
        {"hex8 alpha", "<color=#FF000080>x</color>", {{"x", Color{1, 0, 0, 128 / 255.0f}}}},
        {"hex3", "<color=#F00>x</color>", {{"x", kRed}}},
        {"named", "<color=green>5</color> 幸存者", {{"5", kGreen}, {" 幸存者", {}}}},
        {"named any case, quoted", "<color=\"Yellow\">!</color>", {{"!", kYellow}}},
        {"tag name any case", "<COLOR=red>a</Color>", {{"a", kRed}}},
        {"nested",
         "<color=red>a<color=yellow>b</color>c</color>d",
         {{"a", kRed}, {"b", kYellow}, {"c", kRed}, {"d", {}}}},
        {"same colour merges", "<color=red>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
        {"unclosed colours the rest", "a<color=red>bc", {{"a", {}}, {"bc", kRed}}},
        {"unknown tag literal", "<b>bold</b>", {{"<b>bold</b>", {}}}},
        {"unknown colour literal", "<color=mauve>x</color>", {{"<color=mauve>x</color>", {}}}},
        {"bad hex literal", "<color=#GG0000>x", {{"<color=#GG0000>x", {}}}},
        {"wrong hex length literal", "<color=#12345>x", {{"<color=#12345>x", {}}}},
        {"empty value literal", "<color=>x", {{"<color=>x", {}}}},
        {"stray close literal", "a</color>b", {{"a</color>b", {}}}},
        {"unterminated tag literal", "5 < 6 <color=red", {{"5 < 6 <color=red", {}}}},
        {"comparison text", "1<2>0", {{"1<2>0", {}}}},
        {"empty coloured run dropped", "<color=red></color>x", {{"x", {}}}},
        {"description",
         "获得金币: <color=#FFD700>12</color> 金币/s",
         {{"获得金币: ", {}}, {"12", Color::FromRgb(0xFFD700)}, {" 金币/s", {}}}},
    };
    // Whole lists are compared, so run boundaries matter: neighbours of one colour must be merged
    // and empty runs left out.
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup), c.runs) << c.name;
}

TEST(RichText, StripsRecognisedTagsOnly) {
    EXPECT_EQ(RichText::StripTags("下次奖励于 <color=#00FF00>01:02:03</color> <i>"),
              "下次奖励于 01:02:03 <i>");
}

TEST(RichText, ParsesColourValues) {
    // Eight zeros are a valid, fully transparent colour and must not be confused with the empty
    // result of a failed parse.
    EXPECT_EQ(RichText::ParseColor("#00000000"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(RichText::ParseColor("white"), Color::White());
    EXPECT_EQ(RichText::ParseColor("grey"), RichText::ParseColor("gray"));
    EXPECT_EQ(RichText::ParseColor("#"), std::nullopt);
    // Names are not trimmed, so the trailing space makes this one unknown.
    EXPECT_EQ(RichText::ParseColor("red "), std::nullopt);
}

}  // namespace
