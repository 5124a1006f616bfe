// Iran's fixed holidays of the solar calendar: the days that are holidays
// every year on the same solar date. The lunar Hijri holidays, which move
// through the solar year, are not among them.
#pragma once

#include <array>

namespace solar {

struct MonthDay {
    int month, day;
};

inline constexpr std::array<MonthDay, 10> iranholidays{{
    {1, 1},   // Nowruz
    {1, 2},   // Nowruz
    {1, 3},   // Nowruz
    {1, 4},   // Nowruz
    {1, 12},  // Islamic Republic Day
    {1, 13},  // Nature Day
    {3, 14},  // death of Khomeini
    {3, 15},  // uprising of 15 Khordad
    {11, 22}, // Victory of the Revolution
    {12, 29}, // oil nationalisation
}};

inline constexpr bool isiranholiday(int month, int day) {
    for (MonthDay h : iranholidays)
        if (h.month == month && h.day == day)
            return true;
    return false;
}

} // namespace solar
