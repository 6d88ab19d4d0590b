#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// A piece of one line drawn in one colour; `x` and `width` in pixels from the line's start.
struct TextSegment {
    std::string text;
    std::optional<Color> color;
    float x = 0.0f;
    float width = 0.0f;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0.0f;
};

/// Lines of coloured text broken to fit a width. Lines break at explicit line breaks, after
/// spaces, and on either side of a CJK character (Chinese has no spaces); a word wider than the
/// whole width is broken between characters. Spaces at the end of a wrapped line do not count
/// towards its width. Pure: text is measured through the callback, so any font (or a fixed-width
/// stand-in in tests) can be used.
class TextLayout {
public:
    /// Width in pixels of `text` drawn on one line.
    using Measure = std::function<float(std::string_view text)>;

    /// Lays `runs` out; `maxWidth` <= 0 means no wrapping (only explicit line breaks).
    static TextLayout Build(const std::vector<TextRun>& runs, float maxWidth,
                            const Measure& measure);

    const std::vector<TextLine>& lines() const { return lines_; }
    /// Width of the widest line.
    float width() const;
    /// Each line's text joined with '\n' (for tests and logs).
    std::string PlainText() const;

private:
    std::vector<TextLine> lines_;
};

}  // namespace engine
