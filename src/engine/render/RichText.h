#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A stretch of text drawn in one colour; no colour means the text's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};

/// Parser for the rich-text colour markup used by the game's texts:
/// `<color=#RRGGBB>…</color>`, `<color=#RRGGBBAA>`, the short forms `#RGB` and `#RGBA`, and
/// named colours (`<color=green>`, `<color="red">`, case-insensitive, from the table of named
/// colours in RichText.cpp). Colour tags nest; a closing tag ends the innermost open one; a tag
/// left open colours the rest of the text. Anything else in angle brackets (unknown tags, malformed
/// values, a stray
/// `</color>`) is shown literally.
class RichText {
public:
    /// Splits `markup` into runs; adjacent runs never share a colour and no run is empty.
    static std::vector<TextRun> Parse(std::string_view markup);
    /// The text with every recognised tag removed.
    static std::string StripTags(std::string_view markup);
    /// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name; nullopt when not a colour.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
