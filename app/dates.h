// Dates for people and scripts: a day as written (solar, Gregorian with -G,
// lunar Hijri with --from-lunar), converted and written in a format (in the
// solar calendar, the Gregorian with -g or the lunar with -H), one date or a
// file of them.
#pragma once

#include "app/args.h"
#include "calendar/solar.h"
#include "names/format.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// A day as written, and the moment it names: now for today, the same time
// a day away for yesterday and tomorrow, the time written after a date,
// none for a day written as a day (its first moment, for the time). A
// time written with its zone (Z, +03:30) is that moment, and the day is
// its local day.
struct When {
    std::chrono::sys_days day;
    std::optional<std::time_t> moment;
    solar::Date date; // the day's, in local time
};

// The calendar a request's dates are written in, and the one it writes.
Calendar inputcalendar(const Request& request);
Calendar outputcalendar(const Request& request);
// The calendar -d's months and years step in: the one the date is written
// in when it is Gregorian (-G) or lunar (--from-lunar), else the lunar one
// for -H, else the solar one.
Calendar stepcalendar(const Request& request);

// The first solar year that is more often a Gregorian year typed without -G.
inline constexpr int unlikelysolar = 1700;

// Reads a DATE as written in `calendar`, with the relative items date(1)
// reads when `relative` (not for the lines of a file); nothing for a text
// that names no day of the solar calendar's years. Months and years step
// in `steps` (by default `calendar`). A solar year of 1700 or later (Gregorian 2321 on) is far
// more often a Gregorian date typed without -G: it is read as asked, and
// the first such date of a run says so on standard error.
std::optional<When> readwhen(std::string_view text, Calendar calendar, bool relative = true,
                             std::optional<Calendar> steps = std::nullopt);
// The same, with the relative items of a text that names no day of its own
// ("+1 week", "next friday", yesterday, tomorrow) counted from `from`
// instead of from now; today is still today.
std::optional<When> readwhen(std::string_view text, Calendar calendar, const When& from);

// A batch's usual line, a Gregorian or solar date in ASCII digits (Y-M-D,
// Y/M/D), read without the general reader's search for names and words;
// nothing for anything else, which readwhen then reads (and judges).
std::optional<When> quickwhen(std::string_view text, Calendar calendar);

// What a message says of a DATE that readwhen found no day in: "invalid
// date 'TEXT'", and why where its numbers say ("Esfand 1404 has 29 days").
std::string invaliddate(std::string_view text, Calendar calendar);

// Runs a Request::Kind::dates; returns the exit status.
int rundates(const Request& request);

// Writes one date as the request's format (or the default) says, with its
// language and digits; false when it cannot be (its moment is unknown, or
// output failed).
bool writedate(const Request& request, const When& when);

// The same line, without its newline, as text to show; empty when it
// cannot be written.
std::string datetext(const Request& request, const When& when);
