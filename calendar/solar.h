// The Solar Hijri (Iranian) calendar as it is really kept: a year begins on
// the day of the March equinox when the equinox falls before noon at the
// meridian 52.5 degrees east (UTC+3:30), else on the day after, and Esfand,
// the twelfth month, has 30 days when the next year begins 366 days later.
//
// The years come from K. M. Borkowski's arithmetic ("The Persian calendar
// for 3000 years", Earth, Moon, and Planets 74, 1996): 33-year leap cycles
// between break years, which reproduce the astronomical rule for the years
// -61 to 3177. Only the years 1 to 3177 are offered. Gregorian dates are
// std::chrono's proleptic civil dates.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace solar {

inline constexpr int firstyear = 1;
inline constexpr int lastyear = 3177;

inline constexpr bool inrange(int year) {
    return year >= firstyear && year <= lastyear;
}

struct Year {
    std::chrono::sys_days start; // 1 Farvardin
    bool leap;                   // Esfand has 30 days
};

namespace detail {
// 1 Farvardin of each year from firstyear to lastyear + 1, as days since
// 1970-01-01, worked out when the program is compiled: a year is a load,
// its length the next start less its own, and no date waits on another.
inline constexpr int yearcount = lastyear - firstyear + 2;
extern const std::array<std::int32_t, yearcount> yearstarts;
inline std::chrono::sys_days yearstart(int y) {
    return std::chrono::sys_days{
        std::chrono::days{yearstarts[static_cast<std::size_t>(y - firstyear)]}};
}
} // namespace detail

// Nothing outside firstyear..lastyear.
inline std::optional<Year> year(int y) {
    if (!inrange(y))
        return std::nullopt;
    std::chrono::sys_days start = detail::yearstart(y);
    return Year{start, (detail::yearstart(y + 1) - start).count() == 366};
}

// The weekday column of a day, as the calendar counts them: Saturday 1 to
// Friday 7.
// Inline: a batch asks it of every line.
inline int weekdaycolumn(std::chrono::sys_days day) {
    // c_encoding: Sunday 0 ... Saturday 6.
    unsigned sunday0 = std::chrono::weekday{day}.c_encoding();
    return static_cast<int>((sunday0 + 1) % 7 + 1);
}

// The one rule for a month's length: Farvardin to Shahrivar have 31 days,
// Mehr to Bahman 30, Esfand 29, or 30 in a leap year.
inline constexpr int monthdays(int month, bool leap) {
    return month <= 6 ? 31 : month <= 11 ? 30 : leap ? 30 : 29;
}

// Days of the year before day 1 of a month.
inline constexpr int daysbefore(int month) {
    return month <= 7 ? 31 * (month - 1) : 186 + 30 * (month - 7);
}

struct Date {
    int year, month, day; // month 1 (Farvardin) to 12 (Esfand)
    friend bool operator==(const Date&, const Date&) = default;
};

namespace detail {
// The date of a day known to lie in year y or the one before (y's start,
// or after it: y; else y - 1); nothing outside the calendar's years.
inline std::optional<Date> within(std::chrono::sys_days day, int y) {
    // Years firstyear..lastyear + 1 have starts in the table; y - 1 is the
    // last that can hold the day.
    auto k = static_cast<unsigned>(y - firstyear);
    if (k >= static_cast<unsigned>(yearcount))
        return std::nullopt;
    auto n = static_cast<std::int32_t>(day.time_since_epoch().count());
    if (n < yearstarts[k]) {
        if (k == 0)
            return std::nullopt;
        --k;
    } else if (k == static_cast<unsigned>(yearcount - 1)) {
        return std::nullopt;
    }
    auto left = static_cast<unsigned>(n - yearstarts[k]); // 0..365
    int year = firstyear + static_cast<int>(k);
    if (left < 186) // Farvardin to Shahrivar, 31 days each
        return Date{year, static_cast<int>(left / 31) + 1, static_cast<int>(left % 31) + 1};
    left -= 186;
    return Date{year, static_cast<int>(left / 30) + 7, static_cast<int>(left % 30) + 1};
}
} // namespace detail

// The Solar Hijri date of a Gregorian day; nothing before 1 Farvardin 1 or
// after the last day of lastyear. Inline, as are the others: a batch of
// dates calls them for every line.
inline std::optional<Date> fromgregorian(std::chrono::sys_days day) {
    // The mean year puts the day in its year or the one after; the
    // calendar's years keep within a day of it over the whole range.
    long n = (day - detail::yearstart(firstyear)).count();
    long y = n < 0 ? firstyear : firstyear + 1 + n * 10000 / 3652422;
    return detail::within(day, static_cast<int>(y));
}

// The same, for a caller that knows the day's Gregorian year: 1 Farvardin
// falls in March, so the day is in year gregorianyear - 621 or the one
// before.
inline std::optional<Date> fromgregorian(std::chrono::sys_days day, int gregorianyear) {
    return detail::within(day, gregorianyear - 621);
}

// The Gregorian day of a Solar Hijri date; nothing for a date that is no
// day of the calendar (1404/12/30, 1403/13/1, a year outside the range).
inline std::optional<std::chrono::sys_days> togregorian(const Date& date) {
    std::optional<Year> info = year(date.year);
    if (!info || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > monthdays(date.month, info->leap))
        return std::nullopt;
    return info->start + std::chrono::days{daysbefore(date.month) + date.day - 1};
}

} // namespace solar
