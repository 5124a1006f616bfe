#include "names/datetext.h"

#include "names/language.h"
#include "names/monthname.h"

#include <array>

namespace names {

namespace {

// One digit at s[at] in any of the three scripts, moving at past it; -1
// (at unmoved) for anything else. Persian digits are U+06F0..U+06F9 (DB
// B0..B9 in UTF-8), Arabic-Indic ones U+0660..U+0669 (D9 A0..A9).
int digit(std::string_view s, std::size_t& at) {
    if (at >= s.size())
        return -1;
    auto c = static_cast<unsigned char>(s[at]);
    if (c >= '0' && c <= '9') {
        ++at;
        return c - '0';
    }
    if (at + 1 >= s.size())
        return -1;
    auto next = static_cast<unsigned char>(s[at + 1]);
    int zero = c == 0xDB ? 0xB0 : c == 0xD9 ? 0xA0 : -1;
    if (zero < 0 || next < zero || next > zero + 9)
        return -1;
    at += 2;
    return next - zero;
}

// A whole number of one to six digits, or nothing (at unmoved).
std::optional<int> number(std::string_view s, std::size_t& at) {
    std::size_t start = at;
    int value = 0, count = 0;
    // ASCII digits without a call: a batch of dates is mostly them.
    while (at < s.size() && static_cast<unsigned>(s[at] - '0') <= 9u && count < 7) {
        value = value * 10 + (s[at++] - '0');
        ++count;
    }
    if (count > 6) {
        at = start;
        return std::nullopt;
    }
    if (at == s.size() || static_cast<unsigned char>(s[at]) < 0x80)
        return count > 0 ? std::optional<int>(value) : std::nullopt;
    for (int d; (d = digit(s, at)) >= 0;) {
        if (++count > 6) {
            at = start;
            return std::nullopt;
        }
        value = value * 10 + d;
    }
    if (count == 0)
        return std::nullopt;
    return value;
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Y/M/D or Y-M-D, one separator throughout; `rest` says what may follow.
std::optional<DateText> numeric(std::string_view s, bool timestamp) {
    std::size_t at = 0;
    DateText d;
    std::optional<int> y = number(s, at);
    if (!y || at >= s.size() || (s[at] != '/' && s[at] != '-'))
        return std::nullopt;
    char sep = s[at++];
    std::optional<int> m = number(s, at);
    if (!m || at >= s.size() || s[at++] != sep)
        return std::nullopt;
    std::optional<int> day = number(s, at);
    if (!day)
        return std::nullopt;
    // An ISO 8601 timestamp: its time and zone are not looked at.
    bool ends = at == s.size() || (timestamp && (s[at] == 'T' || s[at] == 't'));
    if (!ends)
        return std::nullopt;
    d.year = *y;
    d.month = *m;
    d.day = *day;
    return d;
}

std::string_view word(std::string_view s, std::size_t& at) {
    while (at < s.size() && blank(s[at]))
        ++at;
    std::size_t start = at;
    while (at < s.size() && !blank(s[at]))
        ++at;
    return s.substr(start, at - start);
}

// ASCII letters compared without their case.
bool sameword(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        char x = a[k], y = b[k];
        x = x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x;
        y = y >= 'A' && y <= 'Z' ? static_cast<char>(y - 'A' + 'a') : y;
        if (x != y)
            return false;
    }
    return true;
}

int weekdayof(std::string_view w) {
    for (const Language& l : languages())
        for (std::size_t k = 0; k < l.weekdays.size(); ++k)
            if (sameword(w, l.weekdays[k]))
                return static_cast<int>(k);
    return -1;
}

// [weekday] D MONTH Y, blank-separated.
std::optional<DateText> named(std::string_view s) {
    std::size_t at = 0;
    DateText d;
    std::string_view w = word(s, at);
    if ((d.weekday = weekdayof(w)) >= 0)
        w = word(s, at);
    std::size_t k = 0;
    std::optional<int> day = number(w, k);
    if (!day || k != w.size())
        return std::nullopt;
    std::optional<int> month = monthnumber(word(s, at));
    w = word(s, at);
    k = 0;
    std::optional<int> y = number(w, k);
    if (!month || !y || k != w.size() || !word(s, at).empty())
        return std::nullopt;
    d.year = *y;
    d.month = *month;
    d.day = *day;
    return d;
}

} // namespace

std::optional<DateText> readdate(std::string_view text, bool gregorian) {
    text = trimmed(text);
    static constexpr std::array<std::pair<std::string_view, DateText::Kind>, 3> relative{{
        {"today", DateText::Kind::today},
        {"yesterday", DateText::Kind::yesterday},
        {"tomorrow", DateText::Kind::tomorrow},
    }};
    if (std::optional<DateText> d = asciidate(text, gregorian))
        return d;
    // A date that starts with an ASCII digit is a numeric one, or none.
    if (!text.empty() && static_cast<unsigned>(text[0] - '0') <= 9u) {
        if (std::optional<DateText> d = numeric(text, gregorian))
            return d;
        return gregorian ? std::nullopt : named(text);
    }
    for (auto [name, kind] : relative)
        if (sameword(text, name)) {
            DateText d;
            d.kind = kind;
            return d;
        }
    if (std::optional<DateText> d = numeric(text, gregorian))
        return d;
    if (gregorian)
        return std::nullopt;
    return named(text);
}

} // namespace names
