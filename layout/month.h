// The cell model every layout renders: a month is 42 cells, six weeks of
// seven from Saturday to Friday, each empty or holding a day with its
// marks. A month is one of the solar calendar's, or of the Gregorian or
// the lunar one, its cells' days under it from the others. The layouts
// (tab.h, grid.h) only read it.
#pragma once

#include "calendar/calendars.h"
#include "calendar/holidays.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace layout {

// What a cell may be marked as; the console decides how each looks.
enum Mark : unsigned {
    today = 1u << 0,   // the day that is today
    redday = 1u << 1,  // a Friday or a holiday: red in a printed calendar
    holiday = 1u << 2, // one of the country's holidays
    userday = 1u << 3, // a day of the user's own (the events file)
    chosen = 1u << 4,  // the day a browser has chosen
};

inline constexpr int daysinweek = 7;
inline constexpr int cellsinmonth = 6 * daysinweek;

struct Cell {
    int day = 0;          // 1..31, of the month's calendar; 0 for an empty cell
    int dayofyear = 0;    // 1..366, of the month's calendar
    int gregorianday = 0; // the Gregorian day of the month, when the month has dates
    int lunarday = 0;     // the lunar day of the month, when asked for; 0 before 1 Muharram 1
    int solarday = 0;     // the solar day of the month, when asked for; 0 outside its years
    unsigned marks = 0;   // Mark bits
};

struct Month {
    Calendar calendar = Calendar::solar; // whose month it is, and its year
    int year = 0;                        // 0 for a year that is only a pattern (the menu's)
    int month = 1;
    int length = 31;
    int firstcolumn = 0; // of day 1: 0 Saturday .. 6 Friday
    int firstweek = 1;   // week of the year of its first row (week 1 holds the year's first day)
    // Gregorian date of day 1, for a real year; then, when asked for,
    // every cell has its Gregorian day.
    std::optional<std::chrono::sys_days> first;
    std::array<Cell, cellsinmonth> cells{};

    int rows() const { return (firstcolumn + length + daysinweek - 1) / daysinweek; }
    const Cell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * daysinweek + column)];
    }
};

// What a real month's cells carry besides their days.
struct Marking {
    bool gregorian = false; // their Gregorian days
    bool lunar = false;     // their lunar days
    bool solar = false;     // their solar days (of a month of another calendar)
    std::optional<std::chrono::sys_days> today;
    bool fridays = false;                            // Fridays are red
    const holidays::Country* country = nullptr;      // its holidays are marked, and red
    std::span<const std::chrono::sys_days> userdays; // marked as the user's own
};

// Months of a calendar by their index, year * 12 + month - 1, so that a
// view of many months can be laid out a few at a time.
struct MonthSpan {
    long first = 0, count = 0;
    Calendar calendar = Calendar::solar;
    MonthSpan part(long from, long most) const { // `most` of them from the from-th on
        return {first + from, from >= count ? 0 : std::min(most, count - from), calendar};
    }
};

// `count` months of `calendar` from `month` of `year` on; a month below 1
// or above 12 counts on into the years before or after. Those outside the
// calendar's years (reckon.h) are left out.
MonthSpan monthspan(Calendar calendar, int year, int month, long count);
std::vector<Month> realmonths(MonthSpan span, const Marking& marking);
// Solar months.
inline std::vector<Month> realmonths(int year, int month, int count, const Marking& marking) {
    return realmonths(monthspan(Calendar::solar, year, month, count), marking);
}

// The solar years the days of a span's months fall in, as far as the
// calendar's years reach: first and last.
std::pair<int, int> solaryears(MonthSpan span);

// The twelve months of a common year that begins in weekday column
// `firstcolumn` (0 Saturday .. 6 Friday), unmarked and without dates.
std::vector<Month> patternyear(int firstcolumn);

} // namespace layout
