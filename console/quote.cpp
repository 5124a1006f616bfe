#include "console/quote.h"

namespace console {

namespace {

// One character of the text: a code point of `size` bytes, or (valid
// false) a single byte that begins no UTF-8 sequence.
struct Unit {
    char32_t code = 0;
    std::size_t size = 1;
    bool valid = false;
};

// The unit at the start of text (not empty). Overlong forms, surrogates
// and code points past U+10FFFF are not UTF-8.
Unit decode(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (size == 0 || text.size() < size)
        return {};
    char32_t code = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        code = code << 6 | (byte(i) & 0x3F);
    }
    bool shortest = (size == 3 && code >= 0x800) || (size == 4 && code >= 0x10000) || size == 2;
    if (!shortest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, size, true};
}

bool directional(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The format characters that show nothing and join or part nothing a
// reader needs: the zero width space, the word joiner and the invisible
// operators, the byte-order mark.
bool invisibleformat(char32_t c) {
    return c == 0x200B || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// Embeddings, overrides and isolates: each changes the order of what
// follows it until its end, which a text of its own may never give.
bool reordering(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters a text may hold that show nothing of their own: blanks, the
// joiners (the Persian half-space among them) and the marks of direction.
bool unseen(char32_t c) {
    return c == ' ' || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x061C;
}

// A byte or character a terminal would act on rather than show.
bool control(const Unit& u) {
    return !u.valid || u.code < 0x20 || (u.code >= 0x7F && u.code <= 0x9F);
}

// Shown as \uHHHH in a message: what would reorder the rest of its line,
// or be there without being seen.
bool byname(char32_t c) {
    return directional(c) || invisibleformat(c) || c == 0x200C || c == 0x200D;
}

bool needsescape(const Unit& u) {
    return control(u) || byname(u.code) || u.code == '\'';
}

void octal(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + (byte >> 3 & 7));
    out += static_cast<char>('0' + (byte & 7));
}

void escape(std::string& out, const Unit& u, std::string_view bytes) {
    constexpr std::string_view letters = "abtnvfr"; // for 7 to 13
    constexpr std::string_view hex = "0123456789ABCDEF";
    if (u.valid && u.code >= 7 && u.code <= 13) {
        out += '\\';
        out += letters[u.code - 7];
    } else if (u.valid && (u.code == '\\' || u.code == '\'')) {
        out += '\\';
        out += static_cast<char>(u.code);
    } else if (control(u)) {
        for (char b : bytes)
            octal(out, static_cast<unsigned char>(b));
    } else if (byname(u.code)) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[u.code >> shift & 0xF];
    } else {
        out += bytes;
    }
}

// bare: a piece with nothing to escape is written as it stands.
std::string quoted(std::string_view text, bool cut, bool bare) {
    // First, how much of it is shown, and whether any of that needs escapes.
    std::size_t shown = 0, count = 0;
    bool plain = true;
    while (shown < text.size() && !(cut && count == quotedlength)) {
        Unit u = decode(text.substr(shown));
        plain = plain && !needsescape(u);
        shown += u.size;
        ++count;
    }
    bool wascut = shown < text.size();
    std::string out;
    out.reserve(shown + 8);
    if (plain && bare)
        return std::string(text);
    if (plain) {
        out += '\'';
        out += text.substr(0, shown);
    } else {
        out += "$'";
        for (std::size_t at = 0; at < shown;) {
            Unit u = decode(text.substr(at));
            escape(out, u, text.substr(at, u.size));
            at += u.size;
        }
    }
    if (wascut)
        out += "\u2026";
    out += '\'';
    return out;
}

} // namespace

std::string quote(std::string_view text) {
    return quoted(text, true, false);
}

std::string quotename(std::string_view name) {
    // An empty name would leave nothing between the colons to see.
    if (name.empty())
        return "''";
    return quoted(name, false, true);
}

bool showable(std::string_view text) {
    bool seen = false;
    for (std::size_t at = 0; at < text.size();) {
        Unit u = decode(text.substr(at));
        if (control(u) || reordering(u.code) || invisibleformat(u.code))
            return false;
        seen = seen || !unseen(u.code);
        at += u.size;
    }
    return seen;
}

} // namespace console
