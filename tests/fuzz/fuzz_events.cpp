// libFuzzer target: a line of the events file (parseeventline, app/events.h)
// against what the rest of taqvim counts on: a line is a day, a mistake
// said in `why`, or (blank or a comment) neither, and never two of them; a
// day's month and day are ones its calendar has (or every month, or the
// nth weekday of one) and its years are 0 or ones of the calendar's, as
// holidays::daysof takes them, a span's two days of one calendar, both
// with a year or neither, and a lead within its bounds; its text is the rest
// of the line, with something to see and nothing a terminal acts on or
// that reorders the line (console::showable), and no tab; and a mistake is
// said in a short message that is safe to show whatever the line held.

#include "app/events.h"
#include "calendar/lunar.h"
#include "calendar/solar.h"
#include "console/quote.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Blank, or a comment: what the file skips without a word.
bool skipped(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && blank(line[first]))
        ++first;
    return first == line.size() || line[first] == '#';
}

// The longest each month comes, in the calendar's own order of months.
int longest(Calendar calendar, int month) {
    constexpr std::array<int, 12> gregorian{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    switch (calendar) {
    case Calendar::solar:
        return month <= 6 ? 31 : 30;
    case Calendar::lunar:
        return 30;
    case Calendar::gregorian:
        break;
    }
    return gregorian[static_cast<std::size_t>(month - 1)];
}

// The years of each calendar that the solar calendar's days reach: its
// own, the lunar years they span, and 622 (1 Farvardin 1) to 3799 (29
// Esfand 3177) of the Gregorian one.
bool ayearof(Calendar calendar, int year) {
    switch (calendar) {
    case Calendar::solar:
        return year >= solar::firstyear && year <= solar::lastyear;
    case Calendar::lunar:
        return year >= lunar::firstyear && year <= lunar::lastyear;
    case Calendar::gregorian:
        break;
    }
    return year >= 622 && year <= 3799;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string why = "what an earlier line left";
    std::optional<UserDay> day = parseeventline(line, why);
    if (!day) {
        check(why.empty() == skipped(line));
        // A message names the line's date, quoted and cut short, and no
        // more of it.
        check(why.empty() || (console::showable(why) && why.size() < 512));
        return 0;
    }
    check(why.empty() && !skipped(line));
    // A day of a month, of every month (not in a span), or a weekday of one.
    auto valid = [](const holidays::Rule& r, bool spanned) {
        bool years = (r.year == 0 || ayearof(r.calendar, r.year)) &&
                     (r.since == 0 || (r.year == 0 && ayearof(r.calendar, r.since)));
        if (r.special == holidays::Special::nthweekday)
            return years && r.month >= 1 && r.month <= 12 && r.day == 0 && r.weekday >= 0 &&
                   r.weekday <= 6 && (r.nth == -1 || (r.nth >= 1 && r.nth <= 5));
        if (r.month == 0)
            return years && !spanned && r.day >= 1 && r.day <= 31;
        return years && r.special == holidays::Special::none && r.month >= 1 && r.month <= 12 &&
               r.day >= 1 && r.day <= longest(r.calendar, r.month);
    };
    const holidays::Rule& r = day->rule;
    check(valid(r, day->through.has_value()));
    if (day->through) {
        const holidays::Rule& t = *day->through;
        check(valid(t, true) && t.calendar == r.calendar && t.special == r.special &&
              r.special == holidays::Special::none && (t.year == 0) == (r.year == 0) &&
              r.since == 0 && t.since == 0);
    }
    check(day->lead >= 0 && day->lead <= longestlead);
    const std::string& text = day->text;
    check(console::showable(text) && text.find('\t') == std::string::npos && !blank(text.front()) &&
          !blank(text.back()));
    // The text is the line's own, its tabs made blanks.
    std::string spaced(line);
    for (char& c : spaced)
        c = c == '\t' ? ' ' : c;
    check(spaced.find(text) != std::string::npos);
    return 0;
}
