/*
 * Breaks coloured runs of text into lines that fit a width. Build has Tokenise cut the runs into
 * break units, measures the content and the spaces of each unit separately, then feeds the units
 * in order to a LineBuilder, whose Finish hands over the lines. Until a line is closed, text is
 * held as byte ranges into the runs, so the runs must stay unchanged during the build. Wrapping
 * decisions use the summed widths of pieces, while the widths stored in segments are measured
 * again on the joined text.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

/// Decodes the UTF-8 sequence at `i`; invalid bytes count as one-byte characters.
size_t CodepointAt(std::string_view s, size_t i, uint32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xE4 >> 4 is 0xE, so three bytes. A stray
    // continuation byte such as 0x80 matches no pattern and falls through to 1.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte; otherwise the loop below would
    // read past the view.
    if (i + len > s.size()) len = 1;
    if (len == 1) {
        cp = b;
        return 1;
    }
    // The shift keeps only the payload bits of the first byte. For E4 B8 AD the length is 3, the
    // mask is 0x0F and cp starts at 0x4; the next bytes make it 0x138 and then 0x4E2D.
    cp = b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        // Only the first byte is consumed here, so the byte that broke the sequence is decoded
        // afresh by the next call.
        if ((c >> 6) != 0x2) {
            cp = b;
            return 1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

/// Characters that stand alone for line breaking: CJK ideographs, kana, hangul, full-width forms
/// and CJK punctuation.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

/// Part of a break unit taken from one run.
struct Piece {
    size_t run;
    size_t begin;
    size_t length;
};

/// The smallest thing that is never broken across lines (unless alone wider than a line): a
/// word or a CJK character, with the spaces that follow it.
struct Unit {
    std::vector<Piece> content;
    std::vector<Piece> trailing;
    bool lineBreak = false;  // an explicit line break, no content
    bool cjk = false;
    float contentWidth = 0.0f;
    float trailingWidth = 0.0f;
    bool empty() const { return content.empty() && trailing.empty(); }
};

// Extends the last piece when the new range follows it directly in the same run, so a word is
// measured whole and not letter by letter. Ranges (0, 1) and (1, 1) of one run become (0, 2).
void AddTo(std::vector<Piece>& pieces, size_t run, size_t begin, size_t length) {
    if (!pieces.empty() && pieces.back().run == run &&
        pieces.back().begin + pieces.back().length == begin) {
        pieces.back().length += length;
        return;
    }
    pieces.push_back({run, begin, length});
}

// Collects content, then the spaces after it, until something starts a new unit. "ab 中c" gives "ab
// ", "中" and "c". The end of a run does not finish a unit, so a word that changes colour halfway
// still wraps as one.
std::vector<Unit> Tokenise(const std::vector<TextRun>& runs) {
    std::vector<Unit> units;
    Unit current;
    auto finish = [&] {
        if (!current.empty()) units.push_back(std::move(current));
        // A moved-from unit keeps its cjk flag, which would wrongly split the next word, so it is
        // replaced by a fresh one.
        current = Unit{};
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        for (size_t i = 0; i < text.size();) {
            uint32_t cp = 0;
            const size_t len = CodepointAt(text, i, cp);
            if (cp == '\n') {
                finish();
                Unit brk;
                brk.lineBreak = true;
                units.push_back(brk);
            } else if (cp == '\r') {
                // dropped
            } else if (cp == ' ' || cp == '\t') {
                // Spaces at the start of the text or right after a line break have no word before
                // them and form a unit without content.
                AddTo(current.trailing, r, i, len);
            } else if (IsCjk(cp)) {
                finish();
                AddTo(current.content, r, i, len);
                current.cjk = true;
            } else {
                // Spaces or a CJK character before this one end the unit; otherwise the character
                // extends the current word.
                if (!current.trailing.empty() || current.cjk) finish();
                AddTo(current.content, r, i, len);
            }
            i += len;
        }
    }
    finish();
    return units;
}

std::string_view View(const std::vector<TextRun>& runs, const Piece& p) {
    return std::string_view(runs[p.run].text).substr(p.begin, p.length);
}

float MeasurePieces(const std::vector<TextRun>& runs, const std::vector<Piece>& pieces,
                    const TextLayout::Measure& measure) {
    float w = 0.0f;
    for (const Piece& p : pieces) w += measure(View(runs, p));
    return w;
}

/// Splits a unit into one unit per character; the spaces stay with the last one.
std::vector<Unit> SplitCharacters(const std::vector<TextRun>& runs, const Unit& unit,
                                  const TextLayout::Measure& measure) {
    std::vector<Unit> out;
    for (const Piece& p : unit.content) {
        const std::string_view text = View(runs, p);
        for (size_t i = 0; i < text.size();) {
            uint32_t cp = 0;
            const size_t len = CodepointAt(text, i, cp);
            Unit u;
            // `i` counts from the start of the piece, so p.begin is added to get the offset within
            // the run.
            u.content.push_back({p.run, p.begin + i, len});
            u.contentWidth = measure(text.substr(i, len));
            out.push_back(std::move(u));
            i += len;
        }
    }
    if (!out.empty()) {
        out.back().trailing = unit.trailing;
        out.back().trailingWidth = unit.trailingWidth;
    }
    return out;
}

// Fills one open line at a time. pieces_ holds the text committed to it and pending_ the spaces
// after the last unit, which are committed only when another unit follows. Close discards them, so
// they add nothing to the text or width of a finished line.
class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, float maxWidth, const TextLayout::Measure& measure)
        : runs_(runs), maxWidth_(maxWidth), measure_(measure) {}

    void Add(const Unit& unit) {
        if (unit.lineBreak) {
            Close();
            return;
        }
        const bool wraps = maxWidth_ > 0.0f;
        // With 10 pixels per character and a limit of 50, "abc" and its space take 40; "de" would
        // make 60, so the line closes as "abc". The hasContent_ test keeps an overlong first word
        // from producing an empty line before it.
        if (wraps && hasContent_ && width_ + pendingWidth_ + unit.contentWidth > maxWidth_) Close();
        // The recursion ends because each split unit holds one character. At 10 pixels each and a
        // limit of 50, "abcdefg" becomes "abcde" and "fg". A single character wider than the limit
        // is placed anyway.
        if (wraps && !hasContent_ && unit.contentWidth > maxWidth_ && CharCount(unit) > 1) {
            for (const Unit& u : SplitCharacters(runs_, unit, measure_)) Add(u);
            return;
        }
        for (const Piece& p : pending_) pieces_.push_back(p);
        width_ += pendingWidth_ + unit.contentWidth;
        for (const Piece& p : unit.content) pieces_.push_back(p);
        pending_ = unit.trailing;
        pendingWidth_ = unit.trailingWidth;
        hasContent_ = hasContent_ || !unit.content.empty();
    }

    std::vector<TextLine> Finish() {
        Close();
        // A text ending in a line break has an empty last line; one without text has none.
        return std::move(lines_);
    }

private:
    size_t CharCount(const Unit& unit) const {
        size_t n = 0;
        for (const Piece& p : unit.content) {
            const std::string_view text = View(runs_, p);
            for (size_t i = 0; i < text.size();) {
                uint32_t cp = 0;
                i += CodepointAt(text, i, cp);
                ++n;
            }
        }
        return n;
    }

    void Close() {
        TextLine line;
        for (const Piece& p : pieces_) {
            const std::string_view text = View(runs_, p);
            // lastRun_ may still hold a value from the previous line, so it counts only once this
            // line has a segment.
            if (!line.segments.empty() && lastRun_ == p.run) {
                line.segments.back().text.append(text);
            } else {
                line.segments.push_back({std::string(text), runs_[p.run].color, 0.0f, 0.0f});
                lastRun_ = p.run;
            }
        }
        float x = 0.0f;
        for (TextSegment& s : line.segments) {
            s.x = x;
            // Measured after joining, so the width matches the string that is stored, and each
            // segment starts where the previous one ends.
            s.width = measure_(s.text);
            x += s.width;
        }
        line.width = x;
        lines_.push_back(std::move(line));
        pieces_.clear();
        pending_.clear();
        pendingWidth_ = width_ = 0.0f;
        hasContent_ = false;
    }

    const std::vector<TextRun>& runs_;
    float maxWidth_;
    const TextLayout::Measure& measure_;
    std::vector<TextLine> lines_;
    std::vector<Piece> pieces_;
    std::vector<Piece> pending_;
    float width_ = 0.0f;
    float pendingWidth_ = 0.0f;
    bool hasContent_ = false;
    size_t lastRun_ = 0;
};

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, float maxWidth,
                             const Measure& measure) {
    TextLayout layout;
    std::vector<Unit> units = Tokenise(runs);
    // Finish closes a line unconditionally, so input without units, such as empty runs or a lone
    // '\r', must return here to give no lines.
    if (units.empty()) return layout;
    for (Unit& u : units) {
        // Tokenise leaves both widths at zero; Add relies on them, so they are set before the
        // first unit is added.
        u.contentWidth = MeasurePieces(runs, u.content, measure);
        u.trailingWidth = MeasurePieces(runs, u.trailing, measure);
    }
    LineBuilder builder(runs, maxWidth, measure);
    for (const Unit& u : units) builder.Add(u);
    layout.lines_ = builder.Finish();
    return layout;
}

float TextLayout::width() const {
    float w = 0.0f;
    for (const TextLine& line : lines_) w = std::max(w, line.width);
    return w;
}

std::string TextLayout::PlainText() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        for (const TextSegment& s : lines_[i].segments) out += s.text;
    }
    return out;
}

}  // namespace engine
