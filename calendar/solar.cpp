#include "calendar/solar.h"

#include <array>

namespace solar {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Borkowski's break years: between two of them the leap years follow one
// 33-year pattern, and at each one the pattern is set back by a year. The
// last one closes the range the arithmetic holds for.
constexpr std::array<int, 20> breaks{-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                     1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct Place {
    int leapsbefore; // leap years before y, counted from a fixed origin
    bool leap;
};

// In an interval of `span` years every fourth year from its start is leap
// (8 in each full 33), shifted so that the interval's last leap year falls
// where the break needs it.
constexpr Place place(int y) {
    int leaps = 0; // counted from an arbitrary start, which `origin` absorbs
    int from = breaks[0], span = 0;
    for (std::size_t k = 1; k < breaks.size(); ++k) {
        span = breaks[k] - from;
        if (y < breaks[k])
            break;
        leaps += span / 33 * 8 + span % 33 / 4;
        from = breaks[k];
    }
    int n = y - from; // years since the interval began
    leaps += n / 33 * 8 + (n % 33 + 3) / 4;
    // An interval whose last cycle is 4 years long leaps at its very end.
    if (span % 33 == 4 && span - n == 4)
        ++leaps;
    // In an interval's last years, count the cycle from its end instead, so
    // that the leap year falls just before the break.
    if (span - n < 6)
        n = n - span + (span + 4) / 33 * 33;
    // Leap: the years 0, 4 ... 28 of each 33-year cycle, never its year 32.
    return {leaps, (n + 1) % 33 % 4 == 1};
}

// 1 Farvardin of year y is origin + 365 y + the leap years before y; the
// origin puts 1 Farvardin 1403 on 20 March 2024, as the calendar authority
// published it.
constexpr sys_days origin = [] {
    constexpr int known = 1403;
    sys_days day = std::chrono::year{2024} / std::chrono::March / 20;
    return day - days{365 * known + place(known).leapsbefore};
}();

} // namespace

std::optional<Year> year(int y) {
    if (!inrange(y))
        return std::nullopt;
    Place p = place(y);
    return Year{origin + days{365 * y + p.leapsbefore}, p.leap};
}

int weekdaycolumn(sys_days day) {
    // c_encoding: Sunday 0 ... Saturday 6.
    unsigned sunday0 = std::chrono::weekday{day}.c_encoding();
    return static_cast<int>((sunday0 + 1) % 7 + 1);
}

const Year* Converter::find(int y) {
    for (Kept& k : kept_)
        if (k.used && k.year == y)
            return &k.info;
    std::optional<Year> info = year(y);
    if (!info)
        return nullptr;
    Kept& k = kept_[next_];
    next_ = 1 - next_;
    k = {true, y, *info};
    return &k.info;
}

std::optional<Date> Converter::fromgregorian(sys_days day) {
    return fromgregorian(day, static_cast<int>(std::chrono::year_month_day{day}.year()));
}

std::optional<Date> Converter::fromgregorian(sys_days day, int gy) {
    // 1 Farvardin falls in March, so the day belongs to year gy - 621 or,
    // before that year's start, to the one before.
    int y = gy - 621;
    const Year* info = find(y);
    if (info == nullptr || day < info->start) {
        info = find(--y);
        if (info == nullptr)
            return std::nullopt;
    }
    int left = static_cast<int>((day - info->start).count());
    int month = left < daysbefore(7) ? left / 31 + 1 : (left - daysbefore(7)) / 30 + 7;
    month = month > 12 ? 12 : month;
    int d = left - daysbefore(month) + 1;
    if (d > monthdays(month, info->leap))
        return std::nullopt; // past the end of lastyear
    return Date{y, month, d};
}

std::optional<sys_days> Converter::togregorian(const Date& date) {
    const Year* info = find(date.year);
    if (info == nullptr || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > monthdays(date.month, info->leap))
        return std::nullopt;
    return info->start + days{daysbefore(date.month) + date.day - 1};
}

std::optional<Date> fromgregorian(sys_days day) {
    return Converter{}.fromgregorian(day);
}

std::optional<sys_days> togregorian(const Date& date) {
    return Converter{}.togregorian(date);
}

} // namespace solar
