// libFuzzer target: the date reader (names/datetext.h) and -d's and -f's
// reading of a date into a day (readwhen, app/dates.h), with each kind of
// month name and each calendar, against what their callers count on: every
// field read is in its documented range; a text readdate reads, readexpr
// reads as the same date with nothing added; the batch's quick reading of
// YYYY-MM-DD (asciiymd) takes nothing the general reader refuses and reads
// the same numbers (it once took 2025-03-21Tgarbage); and the day a batch
// gets from its quick reading is the one readwhen gives for the whole line.

#include "app/dates.h"
#include "app/today.h"
#include "calendar/solar.h"
#include "names/datetext.h"
#include "names/format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

using names::DateText;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The most a number of a date has is six digits.
constexpr int largest = 999'999;

void checktime(const names::TimeText& t) {
    check(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
          t.second <= 59);
    // A zone is at most 14 hours and 59 minutes from UTC, in whole minutes.
    if (t.offset)
        check(std::abs(*t.offset) <= 14 * 3600 + 59 * 60 && *t.offset % 60 == 0);
}

void checkdate(const DateText& d) {
    if (d.kind == DateText::Kind::day)
        check(d.year >= 0 && d.year <= largest && d.month >= 0 && d.month <= largest &&
              d.day >= 0 && d.day <= largest && d.weekday >= -1 && d.weekday <= 6);
    else // a word for a day has no numbers
        check(d.year == 0 && d.month == 0 && d.day == 0 && d.weekday == -1);
    if (d.time)
        checktime(*d.time);
}

bool same(const DateText& a, const DateText& b) {
    bool times =
        a.time.has_value() == b.time.has_value() &&
        (!a.time || (a.time->hour == b.time->hour && a.time->minute == b.time->minute &&
                     a.time->second == b.time->second && a.time->offset == b.time->offset));
    return times && a.kind == b.kind && a.year == b.year && a.month == b.month && a.day == b.day &&
           a.weekday == b.weekday;
}

void checkshift(const names::Shift& s) {
    constexpr int most = 1'000'000;
    check(std::abs(s.days) <= most && std::abs(s.months) <= most && std::abs(s.years) <= most &&
          s.weekday >= -1 && s.weekday <= 6 && s.order >= -1 && s.order <= 1);
}

void checkreader(std::string_view text, names::Named named) {
    std::optional<DateText> d = names::readdate(text, named);
    std::optional<names::DateExpr> e = names::readexpr(text, named);
    if (d)
        checkdate(*d);
    if (e) {
        checkshift(e->shift);
        if (e->epoch)
            check(!e->date);
        if (e->date)
            checkdate(*e->date);
    }
    // A date alone is an expression of that date and nothing more.
    if (d) {
        names::Shift none;
        check(e && !e->epoch && e->date && same(*e->date, *d) && e->shift.days == none.days &&
              e->shift.months == none.months && e->shift.years == none.years &&
              e->shift.weekday == none.weekday && e->shift.order == none.order);
    }
    for (bool timestamp : {false, true}) {
        std::optional<names::Ymd> quick = names::asciiymd(text, timestamp);
        if (!quick)
            continue;
        check(d && d->kind == DateText::Kind::day && d->year == quick->year &&
              d->month == quick->month && d->day == quick->day && d->weekday == -1 &&
              d->time.has_value() == (text.size() > 10));
    }
}

void checkwhen(const std::optional<When>& w) {
    if (!w)
        return;
    std::optional<solar::Date> date = solar::fromgregorian(w->day);
    check(date && date->year == w->date.year && date->month == w->date.month &&
          date->day == w->date.day);
    // A moment's day is its local one.
    if (w->moment)
        check(localdate(*w->moment) == w->day);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (names::Named named : {names::Named::solar, names::Named::none, names::Named::lunar})
        checkreader(text, named);
    for (Calendar calendar : {Calendar::solar, Calendar::gregorian, Calendar::lunar}) {
        std::optional<When> line = readwhen(text, calendar, false);
        checkwhen(line);
        checkwhen(readwhen(text, calendar, true));
        // A batch's line in ASCII digits is read quickly, as its first ten
        // bytes alone (the time after a Gregorian date's T only checked,
        // unless it has a zone, whose moment checkwhen judges): the day
        // must be the one the whole line names.
        std::optional<names::TimeText> time;
        if (calendar == Calendar::lunar ||
            !names::asciiymd(text, calendar == Calendar::gregorian, &time) ||
            (time && time->offset))
            continue;
        std::optional<When> quick = readwhen(text.substr(0, 10), calendar, false);
        check(quick.has_value() == line.has_value() &&
              (!quick ||
               (quick->day == line->day && quick->date.year == line->date.year &&
                quick->date.month == line->date.month && quick->date.day == line->date.day)));
    }
    return 0;
}
