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

#include <chrono>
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

// Nothing outside firstyear..lastyear.
std::optional<Year> year(int y);

// The weekday column of a day, as the calendar counts them: Saturday 1 to
// Friday 7.
int weekdaycolumn(std::chrono::sys_days day);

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

// The Solar Hijri date of a Gregorian day; nothing before 1 Farvardin 1 or
// after the last day of lastyear.
std::optional<Date> fromgregorian(std::chrono::sys_days day);

// The Gregorian day of a Solar Hijri date; nothing for a date that is no
// day of the calendar (1404/12/30, 1403/13/1, a year outside the range).
std::optional<std::chrono::sys_days> togregorian(const Date& date);

// Conversions for many dates in a row, as a batch of dates is: the years
// last looked up are kept, so that dates of the same years cost only their
// day arithmetic. The same answers as the functions above.
class Converter {
  public:
    std::optional<Date> fromgregorian(std::chrono::sys_days day);
    // The same, for a caller that knows the day's Gregorian year.
    std::optional<Date> fromgregorian(std::chrono::sys_days day, int gregorianyear);
    std::optional<std::chrono::sys_days> togregorian(const Date& date);

  private:
    const Year* find(int y);
    struct Kept {
        bool used = false;
        int year = 0;
        Year info{};
    };
    Kept kept_[2];
    int next_ = 0;
};

} // namespace solar
