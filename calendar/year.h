// The calendar of one year of the Iranian solar calendar, laid out as text:
// twelve months of 31 (months 1-6), 30 (7-11) and 29 or 30 (12) days, in
// weeks that run from Saturday to Friday, one tab-separated column per
// weekday. Each month is a header line, a weekday line and its rows of
// days, and ends with two line feeds.
//
// It knows nothing of terminals: it lays the text out and says where the
// one cell to be marked stands in it, and writes text only to the stream
// it is given.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

struct YearView {
    std::int16_t firstday = 1; // weekday column of day 1: 1 (Saturday) to 7 (Friday)
    std::int16_t esfand = 29;  // days in month 12: 29, or 30 in a leap year
    std::int16_t month = 0;    // 1..12 lays out that month's block alone; 0 all
    // With a date, each cell also shows the Gregorian day of the month and
    // each header the Gregorian months it spans; the date is day 1's.
    std::optional<std::chrono::sys_days> gregorian;
    std::int16_t mark = 0; // day of the year (1..366) whose cell is marked; 0 none
};

struct LaidOut {
    std::string text;
    // The marked cell's text, without its tab: [markfrom, markto). Both are
    // npos when no such cell was laid out.
    std::size_t markfrom = std::string::npos, markto = std::string::npos;
};

LaidOut layout(const YearView& view);

// The whole year, plain, from its first weekday column d (1 to 7; the
// caller guarantees the range) and the length of its Esfand.
std::string layoutyear(std::int16_t d, std::int16_t esfand = 29);
void printyear(std::ostream& out, std::int16_t d, std::int16_t esfand = 29);
