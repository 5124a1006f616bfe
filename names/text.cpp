#include "names/text.h"

#include <array>

namespace names {

namespace {

// Decodes one UTF-8 character at s[at], moving at past it; a malformed
// byte counts as a character of its own.
char32_t next(std::string_view s, std::size_t& at) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(at);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    bool whole = more > 0 && at + static_cast<std::size_t>(more) < s.size();
    for (int k = 1; whole && k <= more; ++k)
        whole = continuationbyte(s[at + static_cast<std::size_t>(k)]);
    if (!whole) {
        ++at;
        return c;
    }
    char32_t cp = c & (0x3F >> more);
    for (int k = 1; k <= more; ++k)
        cp = cp << 6 | (byte(at + static_cast<std::size_t>(k)) & 0x3F);
    at += static_cast<std::size_t>(more) + 1;
    return cp;
}

bool zerowidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

int displaywidth(std::string_view text) {
    int width = 0;
    for (std::size_t at = 0; at < text.size();)
        width += zerowidth(next(text, at)) ? 0 : 1;
    return width;
}

std::string_view firstcolumns(std::string_view text, int& width) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at + 1;
        while (next < text.size() && continuationbyte(text[next]))
            ++next;
        int w = displaywidth(text.substr(at, next - at));
        if (w > width)
            break;
        width -= w;
        at = next;
    }
    return text.substr(0, at);
}

std::string_view lastcolumns(std::string_view text, int& width) {
    std::size_t at = text.size();
    while (at > 0) {
        std::size_t before = at - 1;
        while (before > 0 && continuationbyte(text[before]))
            --before;
        int w = displaywidth(text.substr(before, at - before));
        if (w > width)
            break;
        width -= w;
        at = before;
    }
    return text.substr(at);
}

void appendnumber(std::string& out, long n, const Digits& glyphs, int mindigits) {
    // Days, the run's most written numbers, without the general loop.
    if (n >= 0 && n < 100 && mindigits <= 1 && glyphs.ascii()) {
        if (n >= 10)
            out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
        return;
    }
    std::array<char, 24> digits{};
    int count = 0;
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>(n % 10);
        n /= 10;
    } while (n > 0 && count < static_cast<int>(digits.size()));
    while (count < mindigits && count < static_cast<int>(digits.size()))
        digits[static_cast<std::size_t>(count++)] = 0;
    while (count > 0)
        out += glyphs.glyphs[static_cast<std::size_t>(digits[static_cast<std::size_t>(--count)])];
}

std::string number(long n, const Digits& digits, int mindigits) {
    std::string s;
    appendnumber(s, n, digits, mindigits);
    return s;
}

std::string_view firstcharacters(std::string_view text, int count) {
    std::size_t at = 0;
    for (int k = 0; k < count && at < text.size(); ++k)
        next(text, at);
    return text.substr(0, at);
}

void pad(std::string& out, std::string_view text, int width) {
    for (int w = displaywidth(text); w < width; ++w)
        out += ' ';
}

bool righttoleft(std::string_view text) {
    // U+0600..U+06FF are the lead bytes D8..DB, and no other character has them.
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0xD8 && b <= 0xDB)
            return true;
    }
    return false;
}

} // namespace names
