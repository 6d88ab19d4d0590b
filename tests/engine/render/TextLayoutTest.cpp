/*
 * Parsed rich text is broken into lines and placed segments, using a made-up width function in
 * place of a real font so that every expected position can be worked out by hand. One group
 * compares the line breaks as plain text; the others look at the segments, their x offsets and the
 * measured widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::RichText;
using engine::TextLayout;

/// Every character 10 pixels wide, CJK ones 20 (counted by UTF-8 lead bytes).
float FixedWidth(std::string_view s) {
    float w = 0.0f;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of a UTF-8 character: below 0x80 one byte, from 0xF0
        // four, from 0xE0 three, otherwise two. Those of three or more bytes count as wide.
        const size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        w += len >= 3 ? 20.0f : 10.0f;
        i += len;
    }
    return w;
}

// PlainText joins the lines with newlines and leaves out colours, so a single string shows where
// the breaks fell.
std::string Lay(const std::string& markup, float maxWidth) {
    return TextLayout::Build(RichText::Parse(markup), maxWidth, FixedWidth).PlainText();
}

TEST(TextLayout, BreaksLinesToFitTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        const char* lines;
    };
    // A width of 0 turns wrapping off, and a line may fill the width exactly: "abc def" is 7 * 10
    // = 70. In "cjk then latin", 金币/s takes 20 + 20 + 10 + 10 = 60, so 12 moves down and the space
    // at the break disappears. In the tag case HP:100% is one word of 70 although it spans three
    // runs.
    const Case cases[] = {
        {"fits", "hello world", 200, "hello world"},
        {"spaces between words kept", "a  b", 200, "a  b"},
        {"no wrap", "hello world", 0, "hello world"},
        {"at space", "hello world", 80, "hello\nworld"},
        {"exact fit", "abc def", 70, "abc def"},
        {"several", "aa bb cc dd", 50, "aa bb\ncc dd"},
        {"explicit break", "a\nb", 200, "a\nb"},
        {"blank line kept", "a\n\nb", 200, "a\n\nb"},
        {"long word split", "abcdefghij", 40, "abcd\nefgh\nij"},
        {"cjk breaks anywhere", "宝石不足宝石", 80, "宝石不足\n宝石"},
        {"cjk then latin", "金币/s 12", 60, "金币/s\n12"},
        {"tags do not split words", "HP:<color=red>100</color>% ok", 80, "HP:100%\nok"},
        {"empty", "", 100, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Lay(c.text, c.width), c.lines) << c.name;
}

TEST(TextLayout, SegmentsKeepColoursAndPositions) {
    const TextLayout layout =
        TextLayout::Build(RichText::Parse("ab <color=red>cd</color> ef"), 0, FixedWidth);
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& segs = layout.lines()[0].segments;
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].text, "ab ");
    EXPECT_FALSE(segs[0].color.has_value());
    EXPECT_EQ(segs[1].text, "cd");
    EXPECT_TRUE(segs[1].color.has_value());
    // "ab " is 30 wide, so cd starts at 30; cd adds 20, so " ef" starts at 50 and ends at 80.
    EXPECT_FLOAT_EQ(segs[1].x, 30.0f);
    EXPECT_FLOAT_EQ(segs[2].x, 50.0f);
    EXPECT_FLOAT_EQ(layout.width(), 80.0f);
}

TEST(TextLayout, TrailingSpacesDoNotCountTowardsAWrappedLine) {
    // With its space the first line would be 50, over the limit of 45; without it the line is 40
    // and fits.
    const TextLayout layout = TextLayout::Build(RichText::Parse("abcd efgh"), 45, FixedWidth);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 40.0f);
    EXPECT_FLOAT_EQ(layout.lines()[1].width, 40.0f);
}

}  // namespace
