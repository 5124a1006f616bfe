// The date reader alone: each form people and programs write, as the
// numbers and the zone it means, or refused; and every month's name of
// every language, as taqvim writes it, read back.

#include "names/datetext.h"
#include "names/language.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using names::DateText;
using names::Named;

constexpr Named S = Named::solar, G = Named::gregorian, L = Named::lunar, N = Named::none;

// A form, and what it means written out by describe() below, or "refused".
struct Form {
    std::string_view text;
    Named names;
    std::string_view meaning;
    bool expr = false; // read by readexpr, as -d reads it, with its step
};

void PrintTo(const Form& f, std::ostream* os) {
    *os << f.text;
}

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Y/M/D (-/M/D without a year) or the day's word; the weekday written
// before it; the time and its zone as +HH:MM, or the name left for the
// caller with a "?", or none (local); readexpr's step after it.
std::string describe(const DateText& d, const names::Shift& shift) {
    static constexpr std::array<const char*, 7> weekdays{
        "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    static constexpr std::array<const char*, 4> kinds{"", "today", "yesterday", "tomorrow"};
    std::string out = d.kind != DateText::Kind::day
                          ? kinds[static_cast<std::size_t>(d.kind)]
                          : (d.yearless ? "-" : std::to_string(d.year)) + "/" +
                                std::to_string(d.month) + "/" + std::to_string(d.day);
    if (d.weekday >= 0)
        out += std::string(" ") + weekdays[static_cast<std::size_t>(d.weekday)];
    if (d.time) {
        out += " " + two(d.time->hour) + ":" + two(d.time->minute) + ":" + two(d.time->second);
        if (d.time->offset) {
            int east = std::abs(*d.time->offset) / 60;
            out += std::string(" ") + (*d.time->offset < 0 ? "-" : "+") + two(east / 60) + ":" +
                   two(east % 60);
        } else if (!d.time->zonename().empty()) {
            out += " " + std::string(d.time->zonename()) + "?";
        }
    }
    if (shift.days != 0)
        out += " " + std::string(shift.days > 0 ? "+" : "") + std::to_string(shift.days) + " days";
    if (shift.weekday >= 0)
        out += std::string(" then ") + weekdays[static_cast<std::size_t>(shift.weekday)];
    return out;
}

class Forms : public testing::TestWithParam<Form> {};

TEST_P(Forms, ReadAsTheNumbersAndZoneTheyMean) {
    const Form& f = GetParam();
    std::optional<DateText> d;
    names::Shift shift;
    if (f.expr) {
        if (std::optional<names::DateExpr> e = names::readexpr(f.text, f.names)) {
            ASSERT_TRUE(e->date.has_value());
            d = e->date;
            shift = e->shift;
        }
    } else {
        d = names::readdate(f.text, f.names);
    }
    EXPECT_EQ(d ? describe(*d, shift) : "refused", f.meaning);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Forms,
    testing::Values(
        // date(1)'s own output.
        Form{"Fri Dec 25 18:11:24 UTC 2026", G, "2026/12/25 Friday 18:11:24 +00:00"},
        Form{"Fri Dec  5 18:11:24 2026", G, "2026/12/5 Friday 18:11:24"},
        Form{"Fri Dec 25 18:11:24 +0330 2026", G, "2026/12/25 Friday 18:11:24 +03:30"},
        Form{"Fri Dec 25 18:11:24 IRST 2026", G, "2026/12/25 Friday 18:11:24 IRST?"},
        Form{"Fri Dec 25 18:11:24 UTC 2026 +1 day", G, "2026/12/25 Friday 18:11:24 +00:00 +1 days",
             true},
        // RFC 5322.
        Form{"Fri, 25 Dec 2026 18:11:24 +0000", G, "2026/12/25 Friday 18:11:24 +00:00"},
        Form{"fri 25 dec 2026 18:11:24 -0500", G, "2026/12/25 Friday 18:11:24 -05:00"},
        Form{"25 Dec 2026 18:11 GMT", G, "2026/12/25 18:11:00 +00:00"},
        Form{"Fri, 25 Dec 2026 18:11:24 EST", G, "2026/12/25 Friday 18:11:24 EST?"},
        Form{"Fri, 25 Dec 2026 18:11:24", G, "2026/12/25 Friday 18:11:24"},
        // ISO 8601 and RFC 3339, the zone joined to the time or a blank
        // before it.
        Form{"2025-03-21T14:05:00Z", G, "2025/3/21 14:05:00 +00:00"},
        Form{"2025-03-21 14:05:00+03:30", G, "2025/3/21 14:05:00 +03:30"},
        Form{"2025-03-21 14:05 +0100", G, "2025/3/21 14:05:00 +01:00"},
        Form{"2025-03-21 14:05:00 UTC", G, "2025/3/21 14:05:00 +00:00"},
        Form{"2025-03-21T14:05:00-05", G, "2025/3/21 14:05:00 -05:00"},
        Form{"2025-03-21 14:05 -05", G, "2025/3/21 14:05:00 -05:00"},
        Form{"2025-03-21T14:05 +0330", G, "2025/3/21 14:05:00 +03:30"},
        Form{"2025-03-21 14:05 ut", G, "2025/3/21 14:05:00 +00:00"},
        Form{"2025-03-21 14:05:00 CET", G, "2025/3/21 14:05:00 CET?"},
        Form{"2025-03-21 14:05:00 UTC", N, "2025/3/21 14:05:00 +00:00"},
        // A signed number before a unit is a step, not a zone; a step's
        // word is no zone's name.
        Form{"2025-03-21 14:05 +2 days", G, "2025/3/21 14:05:00 +2 days", true},
        Form{"2025-03-21 14:05 +0100 days", G, "2025/3/21 14:05:00 +100 days", true},
        Form{"2025-03-21 14:05 next friday", G, "2025/3/21 14:05:00 then Friday", true},
        Form{"14:05 UTC", G, "today 14:05:00 +00:00", true},
        // Month names, either order, the year or not; eight digits.
        Form{"21 March 2025", G, "2025/3/21"}, Form{"March 21, 2025", G, "2025/3/21"},
        Form{"Friday, March 21, 2025", G, "2025/3/21 Friday"}, Form{"Mar 21 2025", G, "2025/3/21"},
        Form{"21 Mar 2025", G, "2025/3/21"}, Form{"dec. 25 2025", G, "2025/12/25"},
        Form{"Sept 5 2025", G, "2025/9/5"}, Form{"25 dec", G, "-/12/25"},
        Form{"December 25 18:00", G, "-/12/25 18:00:00"},
        Form{"25 dec +1 day", G, "-/12/25 +1 days", true}, Form{"20250321", G, "2025/3/21"},
        Form{"20250321", N, "2025/3/21"},
        // taqvim's own, with -g: %A %-d %B %Y, %c, and in Persian.
        Form{"Friday 21 March 2025", G, "2025/3/21 Friday"},
        Form{"Fri 21 Mar 2025 00:00:00", G, "2025/3/21 Friday 00:00:00"},
        Form{"\u200f\u062c\u0645\u0639\u0647 \u06f2\u06f1 \u0645\u0627\u0631\u0633 "
             "\u06f2\u06f0\u06f2\u06f5",
             G, "2025/3/21 Friday"}, // جمعه ۲۱ مارس ۲۰۲۵
        Form{"\u06f1 \u0698\u0627\u0646\u0648\u06cc\u0647\u0654 \u06f2\u06f0\u06f2\u06f6", G,
             "2026/1/1"}, // ۱ ژانویهٔ ۲۰۲۶
        // Solar dates, the same shapes.
        Form{"5 dey 1404", S, "1404/10/5"}, Form{"dey 5 1404", S, "1404/10/5"},
        Form{"5 dey", S, "-/10/5"}, Form{"\u06f5 \u062f\u06cc", S, "-/10/5"}, // ۵ دی
        Form{"14051004", S, "1405/10/4"},
        Form{"Thu Dey 4 18:11:24 UTC 1405", S, "1405/10/4 Thursday 18:11:24 +00:00"},
        Form{"Friday 1 Farvardin 1404", S, "1404/1/1 Friday"},
        Form{"Fri 1 Far 1404 00:00:00", S, "1404/1/1 Friday 00:00:00"},
        Form{"\u200f\u062c\u0645\u0639\u0647 \u06f1 \u0641\u0631\u0648\u0631\u062f\u06cc\u0646 "
             "\u06f1\u06f4\u06f0\u06f4 \u06f0\u06f0:\u06f0\u06f0:\u06f0\u06f0",
             S, "1404/1/1 Friday 00:00:00"}, // %c in Persian: جمعه ۱ فروردین ۱۴۰۴ ۰۰:۰۰:۰۰
        Form{"\u06f1\u06f4\u06f0\u06f4-\u06f0\u06f1-\u06f0\u06f1", S, "1404/1/1"}, // %F
        // Lunar dates.
        Form{"Friday 20 Ramadan 1446", L, "1446/9/20 Friday"},
        Form{"Fri 20 Ram. 1446 00:00:00", L, "1446/9/20 Friday 00:00:00"},
        Form{"Ramadan 20 1446", L, "1446/9/20"}, Form{"Rab. II 1 1446", L, "1446/4/1"},
        Form{"20 Ramadan", L, "-/9/20"},
        Form{"Thursday 24 Dhu\u02bbl-Qi\u02bbdah 1446 12:00 +0330", L,
             "1446/11/24 Thursday 12:00:00 +03:30"},
        // As they always were read: a two-digit first field is a year, so
        // %D's MM/DD/YY is not read; the day before a month and its year
        // is the caller's to judge.
        Form{"1/1/1", S, "1/1/1"}, Form{"01/01/04", S, "1/1/4"},
        Form{"99 Farvardin 1404", S, "1404/1/99"}, Form{"today 12:00", S, "today 12:00:00"},
        Form{"1404/1/1 12:00", S, "1404/1/1 12:00:00"},
        // Refused: no such day or month, a day without its month, eight
        // digits that are no date, a zone out of range or out of place, a
        // word that is no date's, another calendar's month.
        Form{"Fri Dec 32 18:11:24 UTC 2026", G, "refused"}, Form{"Dec 2025", G, "refused"},
        Form{"1404 dey", S, "refused"}, Form{"20251301", G, "refused"},
        Form{"2025032", G, "refused"}, Form{"2025-03-21 14:05 +1500", G, "refused"},
        Form{"2025-03-21 14:05 +3", G, "refused"}, Form{"March 21 2025 garbage", G, "refused"},
        Form{"2025-03-21 garbage", G, "refused"}, Form{"2025-03-21 UTC", G, "refused"},
        Form{"2025-03-21 14:05 UTC EST", G, "refused"},
        Form{"2025-03-21 14:05 IRSTXYZ", G, "refused"}, Form{"2025-03-21 14:05 now", G, "refused"},
        Form{"2025-03-21 14:05 dec", G, "refused"}, Form{"Dec 25 2025 2026", G, "refused"},
        Form{"Fri", G, "refused"}, Form{"Friday today", S, "refused"}, Form{"5 dey", G, "refused"},
        Form{"Dec 25", N, "refused"}, Form{"1 Rab 1446", L, "refused"},
        Form{"14:05 UTC", G, "refused"}));

// A number in the language's digits, as taqvim writes a date for people:
// Persian ones (U+06F0..U+06F9) in the right-to-left languages.
std::string digits(int n, const names::Language& l) {
    std::string out;
    for (char c : std::to_string(n))
        out += l.righttoleft ? std::string{'\xdb', static_cast<char>(0xb0 + (c - '0'))}
                             : std::string(1, c);
    return out;
}

// %A %-d %B %Y and %a %-d %b %Y %T, as every language writes them, in every
// calendar: each month's name, in full and in short, reads back as its
// month.
TEST(DateText, EveryLanguagesMonthsReadBack) {
    for (const names::Language& l : names::languages())
        for (int m = 1; m <= 12; ++m) {
            auto k = static_cast<std::size_t>(m - 1);
            std::string weekday(l.weekdays[6]), shortday(names::abbreviated(l.weekdays[6], l));
            struct Calendar {
                Named names;
                std::string_view full, abbreviation;
            };
            for (const Calendar& c : {Calendar{S, l.months[k], names::abbreviated(l.months[k], l)},
                                      Calendar{G, l.gregorian[k], l.gregorianshort[k]},
                                      Calendar{L, l.lunar[k], l.lunarshort[k]}})
                for (const std::string& text :
                     {weekday + " " + digits(21, l) + " " + std::string(c.full) + " " +
                          digits(1404, l),
                      shortday + " " + digits(21, l) + " " + std::string(c.abbreviation) + " " +
                          digits(1404, l) + " " + digits(12, l) + ":" + digits(30, l) + ":" +
                          digits(59, l)}) {
                    std::optional<DateText> d = names::readdate(text, c.names);
                    ASSERT_TRUE(d.has_value()) << l.code << ": " << text;
                    EXPECT_EQ(d->month, m) << l.code << ": " << text;
                    EXPECT_EQ(d->day, 21) << l.code << ": " << text;
                    EXPECT_EQ(d->year, 1404) << l.code << ": " << text;
                    EXPECT_EQ(d->weekday, 6) << l.code << ": " << text;
                }
        }
}

} // namespace
