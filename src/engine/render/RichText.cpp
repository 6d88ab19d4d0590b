/*
 * Turns colour markup into runs of text with one colour each. Parse walks the markup once, asks
 * ReadTag about each '<' it meets, and keeps the open colours on a stack whose top colours the
 * text up to the next accepted tag. Text is cut out and handed to Append only when a tag is
 * accepted or the input ends, so refused tags simply stay part of the plain text around them.
 * StripTags runs the same parse, so the two agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
// The colour names the game's texts may use, with their values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

// Gives -1 for anything that is not a hex digit; ParseColor rules that out before it calculates
// with the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Compares byte by byte. The casts matter because tolower is undefined for negative values, which
// UTF-8 bytes become where char is signed.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// One tag found at a '<': an opening colour tag, a closing colour tag, or neither.
struct Tag {
    enum class Kind { None, Open, Close } kind = Kind::None;
    Color color{};
    // Bytes from '<' through '>', so position plus length is the first character after the tag.
    size_t length = 0;
};

Tag ReadTag(std::string_view text, size_t at) {
    // The first '>' ends the tag. In "<b<color=red>" the first '<' gives the inner text
    // "b<color=red", which is refused; Parse then moves on one character at a time and finds the
    // valid tag at the second '<'.
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return {};
    const std::string_view inner = text.substr(at + 1, end - at - 1);
    const size_t length = end - at + 1;
    if (EqualsIgnoreCase(inner, "/color")) return {Tag::Kind::Close, {}, length};
    constexpr std::string_view kOpen = "color=";
    if (inner.size() <= kOpen.size() || !EqualsIgnoreCase(inner.substr(0, kOpen.size()), kOpen))
        return {};
    std::string_view value = inner.substr(kOpen.size());
    // Quotes go only as a matching pair; the size test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const auto color = RichText::ParseColor(value);
    if (!color) return {};
    return {Tag::Kind::Open, *color, length};
}

// Merging goes by colour, not by tag: "<color=red>a</color><color=red>b</color>" becomes the
// single run "ab".
void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        auto pair = [&](size_t i) {
            return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
        };
        // Times 17 repeats the digit: '8' gives 136, which is 0x88.
        auto single = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
        switch (hex.size()) {
            case 3:
                return Color{single(0), single(1), single(2), 1.0f};
            case 4:
                return Color{single(0), single(1), single(2), single(3)};
            case 6:
                return Color{pair(0), pair(2), pair(4), 1.0f};
            case 8:
                return Color{pair(0), pair(2), pair(4), pair(6)};
            default:
                return std::nullopt;
        }
    }
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoreCase(named.name, value)) return Color::FromRgb(named.rgb);
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    // Start of the text not yet appended; it moves only past accepted tags.
    size_t plainStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(markup, i);
        // A closing tag with nothing open has to stop here, since pop_back on an empty vector is
        // undefined.
        if (tag.kind == Tag::Kind::None || (tag.kind == Tag::Kind::Close && stack.empty())) {
            ++i;  // shown literally
            continue;
        }
        // The text before a tag has the colour in force before it, so this comes ahead of the
        // stack change. In "a<color=red>b" the tag at index 1 is 11 long: "a" is appended without
        // a colour, then reading goes on at 12.
        Append(runs, markup.substr(plainStart, i - plainStart), current());
        if (tag.kind == Tag::Kind::Open)
            stack.push_back(tag.color);
        else
            stack.pop_back();
        i += tag.length;
        plainStart = i;
    }
    Append(runs, markup.substr(plainStart), current());
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const TextRun& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace engine
