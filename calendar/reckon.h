// Any of the three calendars asked alike, for what shows a month of any of
// them: the years of each that taqvim reaches, a month's days, and the
// month and day a day falls on. The solar calendar's years are the range:
// the Gregorian calendar reaches the years its days fall in (622 to 3799),
// the lunar one all of its own (1 to 3275, lunar.h, in Iran's months).
#pragma once

#include "calendar/calendars.h"

#include <chrono>
#include <optional>

namespace reckon {

struct Years {
    int first, last;
    constexpr bool has(int year) const { return year >= first && year <= last; }
};
Years years(Calendar calendar);

// A month's days: its first, its length, and the first day of its year
// (for the day of the year and the weeks counted from it).
struct Month {
    std::chrono::sys_days first;
    int length;
    std::chrono::sys_days yearstart;
};
// Nothing for a month outside the calendar's years (or a month not 1..12).
std::optional<Month> month(Calendar calendar, int year, int month);

struct Date {
    int year, month, day;
    friend bool operator==(const Date&, const Date&) = default;
};
// Nothing for a day the calendar does not reach.
std::optional<Date> date(Calendar calendar, std::chrono::sys_days day);

} // namespace reckon
