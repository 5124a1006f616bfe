#include "layout/visual.h"

#include "names/text.h"

#include <algorithm>
#include <fribidi.h>
#include <vector>

namespace layout {

namespace {

// A line as characters, each with the byte where it began.
struct Decoded {
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> start; // byte offset in the whole text, per character
};

Decoded decode(std::string_view text, std::size_t base) {
    Decoded d;
    for (std::size_t at = 0; at < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (at + static_cast<std::size_t>(more) >= text.size())
            more = 0;
        FriBidiChar cp = more == 0 ? c : c & (0x3Fu >> more);
        for (int k = 1; k <= more; ++k)
            cp = cp << 6 |
                 (static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]) & 0x3F);
        d.chars.push_back(cp);
        d.start.push_back(base + at);
        at += static_cast<std::size_t>(more) + 1;
    }
    return d;
}

void encode(std::string& out, FriBidiChar c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Marks, embeddings and isolates that steer the algorithm, and the filler
// that joining leaves where a ligature swallowed a letter: a terminal
// without bidi would draw them.
bool dropped(FriBidiChar c) {
    return (c >= 0x200C && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

constexpr int screen = 80; // columns that every view fits

// Whether an isolate or an embedding (U+2066..2069, U+202A..202E, three
// bytes each in UTF-8) begins at byte `at`.
bool control(std::string_view text, std::size_t at) {
    if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xE2)
        return false;
    auto second = static_cast<unsigned char>(text[at + 1]);
    auto third = static_cast<unsigned char>(text[at + 2]);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

std::string withoutcontrols(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (control(text, at)) {
            at += 3;
            continue;
        }
        out += text[at++];
    }
    return out;
}

// Where byte `offset` past `first` of a line lands once the controls
// before it are gone.
std::size_t shrunk(std::string_view line, std::size_t first, std::size_t offset) {
    std::size_t removed = 0;
    for (std::size_t at = first; at < first + offset && at < line.size();) {
        if (control(line, at)) {
            removed += 3;
            at += 3;
        } else {
            ++at;
        }
    }
    return offset - removed;
}

// Whether a line holds a right-to-left letter, the marks left out. Such a
// terminal reorders what it is given: a line of Arabic script in visual
// order, its letters in their presentation forms, it would turn around
// again, whatever letter comes first (a message begins with "taqvim").
bool holdsrighttoleft(std::string_view line) {
    for (FriBidiChar c : decode(line, 0).chars) {
        if (dropped(c))
            continue;
        FriBidiCharType t = fribidi_get_bidi_type(c);
        if (FRIBIDI_IS_STRONG(t) && !FRIBIDI_IS_EXPLICIT(t) && FRIBIDI_IS_RTL(t))
            return true;
    }
    return false;
}

// A text's lines, each with the spans that fall in it.
struct Piece {
    std::string_view text;
    std::size_t from; // byte of the whole text where the line begins
    std::vector<Span> spans;
};

std::vector<Piece> pieces(const Styled& styled) {
    std::vector<Piece> out;
    const std::string& text = styled.text;
    std::size_t span = 0;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        Piece p{std::string_view(text).substr(at, end - at), at, {}};
        for (; span < styled.spans.size() && styled.spans[span].from < end; ++span)
            p.spans.push_back(styled.spans[span]);
        out.push_back(std::move(p));
        if (end == text.size())
            break;
        at = end + 1;
    }
    return out;
}

} // namespace

int widest(const Styled& logical) {
    const std::string& text = logical.text;
    int width = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        width = std::max(width, names::displaywidth(std::string_view(text).substr(at, end - at)));
        at = end + 1;
    }
    return width;
}

Styled lines(const Styled& logical) {
    return lines(logical, widest(logical));
}

Styled lines(const Styled& logical, int width) {
    std::vector<Piece> left = pieces(logical);
    Styled drawn = visual(logical, width);
    std::vector<Piece> right = pieces(drawn);
    Styled out;
    out.text.reserve(logical.text.size() + logical.text.size() / 4);
    for (std::size_t k = 0; k < left.size() && k < right.size(); ++k) {
        std::size_t base = out.text.size();
        if (!holdsrighttoleft(left[k].text)) {
            const Piece& p = right[k];
            for (const Span& s : p.spans)
                out.spans.push_back({base + s.from - p.from, base + s.to - p.from, s.marks});
            out.text += p.text;
        } else {
            // The line's text from its first cell to its last, in logical
            // order, with as many blanks on each side as stand left of it
            // in the grid: a terminal that keeps the blanks at the ends
            // where they are (Konsole lays each line out left to right)
            // and one that turns the whole line around both draw it there.
            // On the right, never past the 80 columns that every view fits.
            const Piece& p = left[k];
            std::string_view line = p.text;
            bool marked = line.starts_with(names::rlm);
            if (marked)
                line.remove_prefix(names::rlm.size());
            std::size_t first = line.find_first_not_of(' ');
            std::size_t last = line.find_last_not_of(' ');
            // Such a terminal takes no isolate or embedding either, and may
            // give each a cell of its own: they go, as in visual order.
            std::string core = withoutcontrols(line.substr(first, last + 1 - first));
            std::string_view shown = right[k].text;
            int at = static_cast<int>(shown.find_first_not_of(' '));
            int after = std::min(at, std::max(width, screen) - at - names::displaywidth(core));
            if (marked)
                out.text += names::rlm;
            out.text.append(static_cast<std::size_t>(at), ' ');
            std::size_t from = p.from + (marked ? names::rlm.size() : 0) + first;
            std::size_t to = out.text.size();
            for (const Span& s : p.spans)
                out.spans.push_back({to + shrunk(line, first, s.from - from),
                                     to + shrunk(line, first, s.to - from), s.marks});
            out.text += core;
            out.text.append(static_cast<std::size_t>(std::max(0, after)), ' ');
        }
        if (k + 1 < left.size())
            out.text += '\n';
    }
    return out;
}

Styled visual(const Styled& logical) {
    return visual(logical, widest(logical));
}

Styled visual(const Styled& logical, int width) {
    const std::string& text = logical.text;
    Styled out;
    out.text.reserve(text.size() + text.size() / 4);
    std::size_t span = 0; // the next span of logical's to place
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = std::string_view(text).substr(at, end - at);
        Decoded d = decode(line, at);
        auto n = static_cast<FriBidiStrIndex>(d.chars.size());
        std::vector<FriBidiChar> shown(d.chars.size());
        std::vector<FriBidiStrIndex> tovisual(d.chars.size());
        FriBidiParType direction = FRIBIDI_PAR_RTL;
        if (n > 0 && fribidi_log2vis(d.chars.data(), n, &direction, shown.data(), tovisual.data(),
                                     nullptr, nullptr) == 0)
            shown = d.chars; // cannot happen for valid input; keep the line as it was

        std::string visualline;
        std::vector<std::size_t> byteat(d.chars.size() + 1); // visual index -> byte in visualline
        for (std::size_t v = 0; v < shown.size(); ++v) {
            byteat[v] = visualline.size();
            if (!dropped(shown[v]))
                encode(visualline, shown[v]);
        }
        byteat[shown.size()] = visualline.size();

        // Placed by its whole width, so that what stood at the logical
        // start stands at the right edge; then the blanks that the logical
        // start's padding left at the end go.
        int blanks = width - names::displaywidth(visualline);
        visualline.erase(visualline.find_last_not_of(' ') + 1);
        if (visualline.empty())
            blanks = 0;
        std::size_t lead = out.text.size() + static_cast<std::size_t>(std::max(0, blanks));
        out.text.resize(lead, ' ');
        for (; span < logical.spans.size() && logical.spans[span].from < end; ++span) {
            const Span& s = logical.spans[span];
            std::size_t lo = std::string::npos, hi = 0;
            for (std::size_t k = 0; k < d.chars.size(); ++k) {
                if (d.start[k] < s.from || d.start[k] >= s.to)
                    continue;
                auto v = static_cast<std::size_t>(tovisual[k]);
                lo = std::min(lo, v);
                hi = std::max(hi, v + 1);
            }
            if (lo != std::string::npos)
                out.spans.push_back({lead + byteat[lo], lead + byteat[hi], s.marks});
        }
        out.text += visualline;
        if (end < text.size())
            out.text += '\n';
        at = end + 1;
    }
    std::sort(out.spans.begin(), out.spans.end(),
              [](const Span& a, const Span& b) { return a.from < b.from; });
    return out;
}

} // namespace layout
