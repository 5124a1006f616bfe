#include "names/datetext.h"

#include "names/language.h"
#include "names/monthname.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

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

int skipdigits(std::string_view s, std::size_t& at) {
    std::size_t start = at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9')
        ++at;
    return static_cast<int>(at - start);
}

// +H, +HH, +HHMM or +HH:MM (or -), the whole of s: seconds east of UTC.
std::optional<int> eastof(std::string_view s) {
    std::size_t at = 0;
    int sign = s[at++] == '-' ? -1 : 1;
    std::size_t start = at;
    int n = skipdigits(s, at), hours = 0, minutes = 0;
    auto value = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t k = from; k < from + count; ++k)
            v = v * 10 + (s[k] - '0');
        return v;
    };
    if (n == 4) { // +0330
        hours = value(start, 2);
        minutes = value(start + 2, 2);
    } else if (n == 1 || n == 2) { // +3, +03, +03:30
        hours = value(start, static_cast<std::size_t>(n));
        if (at < s.size() && s[at] == ':') {
            std::size_t m = ++at;
            if (skipdigits(s, at) != 2)
                return std::nullopt;
            minutes = value(m, 2);
        }
    } else {
        return std::nullopt;
    }
    if (at != s.size() || hours > 14 || minutes > 59)
        return std::nullopt;
    return sign * (hours * 3600 + minutes * 60);
}

} // namespace

std::optional<TimeText> timeofday(std::string_view s) {
    std::size_t at = 0;
    TimeText t;
    auto field = [&](int& value, int most) {
        std::optional<int> n = number(s, at);
        if (!n || *n > most)
            return false;
        value = *n;
        return true;
    };
    if (!field(t.hour, 23) || at >= s.size() || s[at++] != ':' || !field(t.minute, 59))
        return std::nullopt;
    if (at < s.size() && s[at] == ':') {
        ++at;
        // No leap second: a day is 86400 seconds here, and :60 would be
        // the next day's midnight written as this day's (date(1) refuses it).
        if (!field(t.second, 59))
            return std::nullopt;
        if (at < s.size() && (s[at] == '.' || s[at] == ',') && (++at, skipdigits(s, at) == 0))
            return std::nullopt;
    }
    if (at == s.size())
        return t;
    if ((s[at] == 'Z' || s[at] == 'z') && at + 1 == s.size()) {
        t.offset = 0;
        return t;
    }
    if ((s[at] != '+' && s[at] != '-') || !(t.offset = eastof(s.substr(at))))
        return std::nullopt;
    return t;
}

namespace {

// Y/M/D or Y-M-D, one separator throughout; with `timestamp`, a T and a
// time may follow.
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
    // An ISO 8601 timestamp: the time after the T.
    if (at < s.size() && timestamp && (s[at] == 'T' || s[at] == 't')) {
        if (!(d.time = timeofday(s.substr(at + 1))))
            return std::nullopt;
    } else if (at != s.size()) {
        return std::nullopt;
    }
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

bool among(std::string_view w, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (sameword(w, n))
            return true;
    return false;
}

// A unit's name: the days it stands for, or a month (-1) or a year (-2);
// 0 for no unit.
int unit(std::string_view w) {
    if (among(w, {"day", "days", "\u0631\u0648\u0632"}))
        return 1;
    if (among(w, {"week", "weeks", "\u0647\u0641\u062a\u0647"}))
        return 7;
    if (among(w, {"month", "months", "\u0645\u0627\u0647"}))
        return -1;
    if (among(w, {"year", "years", "\u0633\u0627\u0644"}))
        return -2;
    return 0;
}

// A weekday by its name in any language, or by the first three letters or
// more of the English one.
int weekdayword(std::string_view w) {
    if (int k = weekdayof(w); k >= 0)
        return k;
    const Language& en = english();
    for (std::size_t k = 0; w.size() >= 3 && k < en.weekdays.size(); ++k)
        if (w.size() <= en.weekdays[k].size() && sameword(w, en.weekdays[k].substr(0, w.size())))
            return static_cast<int>(k);
    return -1;
}

// After an item: "ago" and its Persian words turn it back, "hence" and
// "later" (in Persian) leave it forward; 0 for neither.
int direction(std::string_view w) {
    if (among(w, {"ago", "\u067e\u06cc\u0634", "\u0642\u0628\u0644"}))
        return -1;
    if (among(w, {"hence", "\u0628\u0639\u062f", "\u062f\u06cc\u06af\u0631"}))
        return 1;
    return 0;
}

// Days named by their distance from today.
constexpr std::array<std::pair<std::string_view, DateText::Kind>, 8> relative{{
    {"today", DateText::Kind::today},
    {"now", DateText::Kind::today},
    {"yesterday", DateText::Kind::yesterday},
    {"tomorrow", DateText::Kind::tomorrow},
    {"\u0627\u0645\u0631\u0648\u0632", DateText::Kind::today},     // emruz
    {"\u0627\u06a9\u0646\u0648\u0646", DateText::Kind::today},     // aknun
    {"\u062f\u06cc\u0631\u0648\u0632", DateText::Kind::yesterday}, // diruz
    {"\u0641\u0631\u062f\u0627", DateText::Kind::tomorrow},        // farda
}};

// A word of the dates' own, never a zone's name in a zone's place: one the
// relative items read ("14:05 next friday" is a time and a step), a day's
// (now) or a month's name in any calendar (a mistake).
bool dateword(std::string_view w) {
    for (const auto& day : relative)
        if (sameword(w, day.first))
            return true;
    return unit(w) != 0 || direction(w) != 0 || among(w, {"next", "last", "this"}) ||
           weekdayword(w) >= 0 || monthnumber(w) || gregorianmonthnumber(w) || lunarmonthnumber(w);
}

// A signed number, as a step begins ("+2 days") and a zone may be.
bool signednumber(std::string_view w) {
    std::size_t at = 1;
    return w.size() > 1 && (w[0] == '+' || w[0] == '-') && number(w, at) && at == w.size();
}

// A zone after a time, a blank between: Z, UT, UTC and GMT in any case;
// +HH, +HHMM or +HH:MM (or -), as after a time without the blank but for
// +H alone; or an abbreviation of 3 to 6 ASCII letters, which only the
// caller can tell.
bool zone(std::string_view w, TimeText& t) {
    if (among(w, {"z", "ut", "utc", "gmt"})) {
        t.offset = 0;
        return true;
    }
    if (w[0] == '+' || w[0] == '-') {
        std::size_t at = 1;
        if (skipdigits(w, at) == 1)
            return false;
        t.offset = eastof(w);
        return t.offset.has_value();
    }
    if (w.size() < 3 || w.size() > t.zoneletters.size())
        return false;
    for (char c : w)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    if (dateword(w))
        return false;
    w.copy(t.zoneletters.data(), w.size());
    t.zonelength = static_cast<std::uint8_t>(w.size());
    return true;
}

// The whole word a number, or nothing.
std::optional<int> whole(std::string_view w) {
    std::size_t at = 0;
    std::optional<int> n = number(w, at);
    return n && at == w.size() ? n : std::nullopt;
}

// A word that begins with a digit of any script: a day, a year or a time,
// never a month's name.
bool numeral(std::string_view w) {
    std::size_t at = 0;
    return digit(w, at) >= 0;
}

// A day as a date with its month first or without a year writes it: one
// or two digits, 1 to 31; a longer number is a year ("Dec 2025").
std::optional<int> dayof(std::string_view w) {
    std::size_t at = 0;
    int value = 0, count = 0;
    for (int d; count < 3 && (d = digit(w, at)) >= 0; ++count)
        value = value * 10 + d;
    if (at != w.size() || count == 0 || count > 2 || value < 1 || value > 31)
        return std::nullopt;
    return value;
}

// YYYYMMDD, in one script or another: the month and the day checked, as
// what tells a date from any other eight digits.
std::optional<DateText> compact(std::string_view w) {
    std::array<int, 8> d{};
    std::size_t at = 0;
    for (int& x : d)
        if ((x = digit(w, at)) < 0)
            return std::nullopt;
    DateText t;
    t.year = ((d[0] * 10 + d[1]) * 10 + d[2]) * 10 + d[3];
    t.month = d[4] * 10 + d[5];
    t.day = d[6] * 10 + d[7];
    if (at != w.size() || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31)
        return std::nullopt;
    return t;
}

// A month's name in the words given, in the calendar `names` says: one
// word, or for a lunar month one or two (Rabiʻ I).
std::optional<int> monthof(std::span<const std::string_view> words, Named names) {
    if (words.empty())
        return std::nullopt;
    if (names == Named::lunar) {
        std::string spaced;
        for (std::string_view w : words)
            (spaced += spaced.empty() ? "" : " ") += w;
        return lunarmonthnumber(spaced);
    }
    if (words.size() != 1)
        return std::nullopt;
    return names == Named::solar       ? monthnumber(words[0])
           : names == Named::gregorian ? gregorianmonthnumber(words[0])
                                       : std::nullopt;
}

// What may follow a date's day and month: the year, where `yearopen` says
// it has none yet, and a time with its zone after it, the year before the
// time or after it (and its zone) as date(1) writes it. A date that could
// have a year and has none is marked yearless. False for any other word.
bool tail(std::span<const std::string_view> words, DateText& d, bool yearopen) {
    // A T's time may have its zone after a blank, as any other.
    bool zoneopen = d.time && !d.time->offset;
    for (std::string_view w : words) {
        bool afterzoneless = std::exchange(zoneopen, false);
        if (!d.time && (d.time = timeofday(w))) {
            zoneopen = !d.time->offset;
        } else if (afterzoneless && zone(w, *d.time)) {
            // its zone
        } else if (std::optional<int> y = yearopen ? whole(w) : std::nullopt) {
            d.year = *y;
            yearopen = false;
        } else {
            return false;
        }
    }
    d.yearless = yearopen;
    return true;
}

// A day named with its month: D MONTH [Y] (taqvim's, RFC 5322's) or MONTH
// D[,] [Y] (date(1)'s, "March 21, 2025"), each with a time or not. The
// day of D MONTH Y is any number, for the caller to judge, as it always
// was; without the year, or after the month, it must be a day's.
std::optional<DateText> named(std::span<const std::string_view> words, Named names, DateText d) {
    bool dayfirst = numeral(words[0]);
    std::span<const std::string_view> rest = words.subspan(dayfirst ? 1 : 0);
    std::size_t n = 0;
    while (n < rest.size() && !numeral(rest[n]))
        ++n;
    std::optional<int> month = monthof(rest.first(n), names);
    rest = rest.subspan(n);
    std::string_view day = dayfirst ? words[0] : rest.empty() ? std::string_view{} : rest[0];
    if (!dayfirst && !rest.empty()) {
        rest = rest.subspan(1);
        if (day.size() > 1 && day.back() == ',')
            day.remove_suffix(1);
    }
    std::optional<int> value = dayfirst ? whole(day) : dayof(day);
    if (!month || !value || !tail(rest, d, true) || (d.yearless && !dayof(day)))
        return std::nullopt;
    d.month = *month;
    d.day = *value;
    return d;
}

// The words of a date: none has more than eight (a weekday, a day, a lunar
// month's two words, a year, a time and its zone), so a few more are no
// date.
struct Words {
    std::array<std::string_view, 12> at;
    std::size_t size = 0;
};

bool split(std::string_view text, Words& out) {
    for (std::size_t from = 0;;) {
        std::string_view w = word(text, from);
        if (w.empty())
            return out.size > 0;
        if (out.size == out.at.size())
            return false;
        out.at[out.size++] = w;
    }
}

// The date in its words, each form with its time and zone after it.
std::optional<DateText> dated(std::string_view text, Named names) {
    Words all;
    if (!split(text, all))
        return std::nullopt;
    std::span<const std::string_view> w(all.at.data(), all.size);
    DateText d;
    auto ascii = [](std::string_view word) { return static_cast<unsigned>(word[0] - '0') <= 9u; };
    // A weekday before the date, a comma after it or not (RFC 5322's "Fri,").
    if (names != Named::none && w.size() > 1 && !ascii(w[0])) {
        std::string_view first = w[0];
        if (first.size() > 1 && first.back() == ',')
            first.remove_suffix(1);
        if ((d.weekday = weekdayword(first)) >= 0)
            w = w.subspan(1);
    }
    // No day's name begins with an ASCII digit, as a batch's lines mostly do.
    if (!ascii(w[0]))
        for (auto [name, kind] : relative)
            if (sameword(w[0], name)) {
                if (d.weekday >= 0)
                    return std::nullopt;
                d.kind = kind;
                return tail(w.subspan(1), d, false) ? std::optional(d) : std::nullopt;
            }
    std::optional<DateText> n = numeric(w[0], true);
    if (n || (n = compact(w[0]))) {
        n->weekday = d.weekday;
        return tail(w.subspan(1), *n, false) ? n : std::nullopt;
    }
    return names == Named::none ? std::nullopt : named(w, names, d);
}

// Words of a date(1) date, with a number split from a unit's name joined
// to it ("+1day", "2weeks").
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        std::string_view w = word(text, at);
        if (w.empty())
            return out;
        std::size_t k = w[0] == '+' || w[0] == '-' ? 1 : 0;
        if (number(w, k) && k < w.size() && k > 0 && w[k] != ':' && w[k] != '/' && w[k] != '-' &&
            w[k] != '.' && static_cast<unsigned>(w[k] - '0') > 9u) {
            out.push_back(w.substr(0, k));
            w.remove_prefix(k);
        }
        out.push_back(w);
    }
}

void add(Shift& s, int unitvalue, int amount) {
    if (unitvalue == -1)
        s.months += amount;
    else if (unitvalue == -2)
        s.years += amount;
    else
        s.days += unitvalue * amount;
}

// The relative items, all of the words; false for any word that is none.
bool items(std::span<const std::string_view> w, Shift& s) {
    constexpr int most = 1'000'000; // far past the calendar's years, in days
    for (std::size_t i = 0; i < w.size();) {
        std::string_view t = w[i++];
        std::string_view next = i < w.size() ? w[i] : std::string_view{};
        int order = among(t, {"next"}) ? 1 : among(t, {"last"}) ? -1 : among(t, {"this"}) ? 0 : 2;
        if (order != 2) { // next day, last monday, this friday
            ++i;
            if (int u = unit(next)) {
                add(s, u, order);
            } else if (int k = weekdayword(next); k >= 0 && s.weekday < 0) {
                s.weekday = k;
                s.order = order;
            } else {
                return false;
            }
            continue;
        }
        std::size_t k = t[0] == '+' || t[0] == '-' ? 1 : 0;
        if (std::optional<int> n = number(t, k); n && k == t.size()) { // +1 day, 2 weeks ago
            int u = unit(next);
            if (u == 0 || *n > most)
                return false;
            ++i;
            int amount = t[0] == '-' ? -*n : *n;
            if (i < w.size() && direction(w[i]) != 0)
                amount *= direction(w[i++]);
            add(s, u, amount);
            continue;
        }
        int dir = direction(next);
        if (int u = unit(t)) { // day, week ago, هفته بعد
            add(s, u, dir != 0 ? dir : 1);
        } else if (int wd = weekdayword(t); wd >= 0 && s.weekday < 0) { // friday
            s.weekday = wd;
            s.order = dir;
        } else {
            return false;
        }
        if (dir != 0)
            ++i;
    }
    return std::abs(s.days) <= most && std::abs(s.months) <= most && std::abs(s.years) <= most;
}

// The text without its blanks and the direction marks a right-to-left line
// is written with (taqvim's own -p output begins with U+200F).
std::string_view unmarked(std::string_view text) {
    static constexpr std::array<std::string_view, 3> marks{"\u200f", "\u200e", "\u061c"};
    for (bool again = true; again;) {
        again = false;
        text = trimmed(text);
        for (std::string_view m : marks)
            if (text.starts_with(m) || text.ends_with(m)) {
                text = text.starts_with(m) ? text.substr(m.size())
                                           : text.substr(0, text.size() - m.size());
                again = true;
            }
    }
    return text;
}

} // namespace

int weekdaynumber(std::string_view word) {
    return weekdayword(word);
}

std::optional<DateText> readdate(std::string_view text, Named names) {
    text = unmarked(text);
    if (std::optional<DateText> d = asciidate(text, false))
        return d;
    // The general way's usual line, a date in ASCII digits without its
    // zeros, is read as it stands, before the text is split into words.
    if (!text.empty() && static_cast<unsigned>(text[0] - '0') <= 9u)
        if (std::optional<DateText> d = numeric(text, true))
            return d;
    return dated(text, names);
}

std::optional<DateExpr> readexpr(std::string_view text, Named names) {
    text = unmarked(text);
    DateExpr e;
    if (text.starts_with('@')) { // seconds since the epoch, and nothing else
        std::size_t at = 1;
        bool negative =
            at < text.size() && (text[at] == '-' || text[at] == '+') && text[at++] == '-';
        std::size_t start = at;
        if (skipdigits(text, at) == 0)
            return std::nullopt;
        std::size_t end = at;
        // A fraction of a second, as date(1) takes it: the moment is the
        // whole second at or before it.
        bool fraction = false;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            std::size_t first = ++at;
            if (skipdigits(text, at) == 0)
                return std::nullopt;
            fraction = text.find_first_not_of('0', first) < at;
        }
        while (start + 1 < end && text[start] == '0') // leading zeros count for nothing
            ++start;
        if (at != text.size() || end - start > 12)
            return std::nullopt;
        long long v = 0;
        for (std::size_t k = start; k < end; ++k)
            v = v * 10 + (text[k] - '0');
        e.epoch = negative ? -v - (fraction ? 1 : 0) : v;
        return e;
    }
    std::vector<std::string_view> w = words(text);
    if (w.empty())
        return std::nullopt;
    // A signed number before a unit is a step ("14:05 +2 days", "+0100
    // days"), never the zone of a time before it.
    auto step = [&](std::size_t at) {
        return at + 1 < w.size() && signednumber(w[at]) && unit(w[at + 1]) != 0;
    };
    // The date: the most leading words that are one (date(1)'s own output
    // is six, a lunar month's name may be two words, and a comma after a
    // day is a word of its own here).
    std::size_t used = 0;
    for (std::size_t k = std::min<std::size_t>(w.size(), 8); k > 0 && used == 0; --k) {
        std::string_view joined(
            w[0].data(), static_cast<std::size_t>(w[k - 1].data() + w[k - 1].size() - w[0].data()));
        if (!step(k - 1) && (e.date = readdate(joined, names)))
            used = k;
    }
    if (used == 0) {
        if (std::optional<TimeText> t = timeofday(w[0])) { // a time today
            used = 1;
            if (!t->offset && w.size() > 1 && !step(1) && zone(w[1], *t))
                used = 2;
            e.date = DateText{};
            e.date->kind = DateText::Kind::today;
            e.date->time = t;
        }
    }
    if (!items(std::span(w).subspan(used), e.shift))
        return std::nullopt;
    return e;
}

bool isshiftoperand(std::string_view text) {
    if (!text.starts_with('+'))
        return false;
    std::vector<std::string_view> w = words(text);
    std::size_t k = 1;
    return w.size() == 2 && number(w[0], k) && k == w[0].size() && unit(w[1]) != 0;
}

namespace {

// HH:MM or HH:MM:SS, and Z or nothing, in ASCII digits: what logs and
// date -Iseconds write, read as timeofday reads it, without its search;
// nothing for anything else, which timeofday reads.
std::optional<TimeText> asciitime(std::string_view s) {
    bool zulu = !s.empty() && (s.back() == 'Z' || s.back() == 'z');
    std::size_t n = s.size() - (zulu ? 1 : 0);
    if (n != 5 && n != 8)
        return std::nullopt;
    auto two = [&](std::size_t at) {
        unsigned a = static_cast<unsigned>(s[at] - '0'), b = static_cast<unsigned>(s[at + 1] - '0');
        return a <= 9 && b <= 9 ? static_cast<int>(a * 10 + b) : -1;
    };
    int hour = two(0), minute = two(3), second = n == 8 ? two(6) : 0;
    if (s[2] != ':' || (n == 8 && s[5] != ':') || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    TimeText t;
    t.hour = hour, t.minute = minute, t.second = second;
    if (zulu)
        t.offset = 0;
    return t;
}

} // namespace

bool timestamptime(std::string_view tail, std::optional<TimeText>* time) {
    std::optional<TimeText> t = asciitime(tail);
    if (!t && !(t = timeofday(tail)))
        return false;
    if (time != nullptr)
        *time = t;
    return true;
}

} // namespace names
