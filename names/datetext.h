// Dates as people and scripts write them, read into numbers: Y/M/D or
// Y-M-D in ASCII, Persian or Arabic-Indic digits (leading zeros optional),
// YYYYMMDD, the day with its month's name in either order as taqvim and
// date(1) write it ("1 Farvardin 1404", "۱ فروردین ۱۴۰۴", "Dec 25 2026",
// "March 21, 2025", or without the year: "5 dey"), the weekday before it
// or not, a time and its zone after it (ISO 8601, RFC 3339, RFC 5322 and
// date(1)'s own output: "Fri Dec 25 18:11:24 UTC 2026"), now, today,
// yesterday and tomorrow, and the relative items date(1) reads. Which
// calendar the numbers are in is the caller's to say.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace names {

// A time of day as written after a date: H:M[:S], a fraction of a second
// (not kept), and a zone (Z, +03:30, -0500, a blank before it or not; UT,
// UTC, GMT; an abbreviation) or none (local time).
struct TimeText {
    int hour = 0, minute = 0, second = 0; // checked: 0..23, 0..59, 0..59
    std::optional<int> offset;            // seconds east of UTC, when a zone is written
    // A zone's abbreviation that only the caller can tell (CET, EST), 3 to
    // 6 ASCII letters as written, offset none: tzdata has no IRST and IST
    // is three zones, so the reader keeps no list of them and the caller
    // takes the local zone's own. Empty for any other zone or none.
    std::array<char, 6> zoneletters{};
    std::uint8_t zonelength = 0;
    std::string_view zonename() const { return {zoneletters.data(), zonelength}; }
};

struct DateText {
    enum class Kind { day, today, yesterday, tomorrow }; // today is now
    Kind kind = Kind::day;
    int year = 0, month = 0, day = 0; // for Kind::day, unchecked
    int weekday = -1;                 // a weekday named before it: 0 Saturday .. 6 Friday
    std::optional<TimeText> time;     // after the date, a blank or a T between
    // A day and a month named without a year ("5 dey", "Dec 25"), as
    // date(1) takes them for this year's; year is 0, for the caller to
    // fill, since the reader cannot know which year "this" is.
    bool yearless = false;
};

// Which month names a date may have: the Solar Hijri ones, none (numbers
// alone), the lunar Hijri ones or the Gregorian ones; in any language.
// Weekdays are named with any but none.
enum class Named { solar, none, lunar, gregorian };

// A time may follow the date (1404/1/1 14:05, 2025-03-21T10:00:00Z,
// 2025-03-21 14:05 +0100) or today, yesterday and tomorrow; in date(1)'s
// own output it comes before the year. MM/DD/YY (%D) is not read: a
// two-digit first field is a year (1/1/1 is solar year 1).
std::optional<DateText> readdate(std::string_view text, Named names);

// What date(1) adds to a date: days, weeks (as days), months and years,
// and a weekday to move to.
struct Shift {
    int days = 0, months = 0, years = 0;
    int weekday = -1; // 0 Saturday .. 6 Friday, or none
    int order = 0;    // 0: that weekday or the next one; 1: the next after; -1: the last before
};

// A date as -d takes it, as date(1) reads one: @SECONDS (the moment, and
// nothing else); or a date as readdate reads it (none: now) followed by
// relative items: "+1 day", "2 weeks ago", "-1 month", "next year", "last
// monday", "friday", in English and in Persian ("۲ روز پیش", "هفته بعد",
// "فردا"). Nothing for any other text.
struct DateExpr {
    std::optional<DateText> date;   // none: now
    std::optional<long long> epoch; // @SECONDS
    Shift shift;
};
std::optional<DateExpr> readexpr(std::string_view text, Named names);

// A weekday by its name in any language, or by the first three letters or
// more of the English one: 0 Saturday .. 6 Friday, or -1 for none.
int weekdaynumber(std::string_view word);

// Exactly "+N UNIT", the unit's name joined to the number or not: an
// operand that is a relative date rather than a +FORMAT.
bool isshiftoperand(std::string_view text);

// H:M[:S][.fraction][zone], the whole of text: the time after a date.
std::optional<TimeText> timeofday(std::string_view text);

// The common case of a batch alone: YYYY-MM-DD or YYYY/MM/DD in ASCII
// digits (with `timestamp`, a T and a time may follow, which is checked
// and not kept), as its numbers, unchecked. Nothing for anything else,
// which readdate reads.
// Inline: it is the inner loop of a batch.
struct Ymd {
    int year, month, day;
};
namespace detail {
// Eight bytes from p as a number, the first the lowest.
inline std::uint64_t word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}
} // namespace detail
// The time after a timestamp's T, checked (HH:MM:SSZ, what logs write,
// without timeofday's search), and given in `time` when it is wanted.
// Out of line, so that asciiymd stays small for the common line.
bool timestamptime(std::string_view tail, std::optional<TimeText>* time);

// With `time`, the time after the T is given there.
inline std::optional<Ymd> asciiymd(std::string_view s, bool timestamp,
                                   std::optional<TimeText>* time = nullptr) {
    if (s.size() < 10)
        return std::nullopt;
    if (s.size() > 10 &&
        (!timestamp || (s[10] != 'T' && s[10] != 't') || !timestamptime(s.substr(11), time)))
        return std::nullopt;
    // A byte a digit: Y Y Y Y - M M - in one word, D D at the top of the
    // next, each digit's byte its value once '0' is taken off by an XOR.
    std::uint64_t a = detail::word(s.data());
    std::uint64_t x = a ^ 0x3030303030303030ull, y = (detail::word(s.data() + 2) >> 48) ^ 0x3030;
    auto separator = static_cast<unsigned char>(a >> 32);
    // A byte is a digit when neither it nor it plus 6 reaches 16 (a carry
    // out of a byte only comes from one that is no digit).
    constexpr std::uint64_t digits = 0x00ffff00ffffffffull, high = 0x00f0f000f0f0f0f0ull;
    if (separator != static_cast<unsigned char>(a >> 56) || (separator | 2) != '/' ||
        (((x + 0x0606060606060606ull) | x) & high) != 0 || (((y + 0x0606) | y) & 0xf0f0) != 0)
        return std::nullopt;
    // Each byte ten times itself plus the next: the pairs of digits.
    x &= digits;
    std::uint64_t p = x * 10 + (x >> 8), q = y * 10 + (y >> 8);
    return Ymd{static_cast<int>((p & 0xff) * 100 + (p >> 16 & 0xff)),
               static_cast<int>(p >> 40 & 0xff), static_cast<int>(q & 0xff)};
}

// The same as a DateText.
inline std::optional<DateText> asciidate(std::string_view s, bool timestamp) {
    std::optional<Ymd> n = asciiymd(s, timestamp);
    if (!n)
        return std::nullopt;
    DateText d;
    d.year = n->year;
    d.month = n->month;
    d.day = n->day;
    return d;
}

// Blanks (spaces, tabs) and a carriage return around text, gone.
inline std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace names
