#include "calendar/solar.h"

#include <array>
#include <iterator>

namespace solar {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Borkowski's break years: between two of them the leap years follow one
// 33-year pattern, and at each one the pattern is set back by a year. The
// last one closes the range the arithmetic holds for. A plain array: the
// table of years below walks it at compile time, within the compilers'
// limits on steps even with the standard library's checks on.
constexpr int breaks[] = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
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
    for (std::size_t k = 1; k < std::size(breaks); ++k) {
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

// Declared extern in the header, so this definition is the program's one.
constexpr std::array<std::int32_t, detail::yearcount> detail::yearstarts = [] {
    std::array<std::int32_t, detail::yearcount> a{};
    for (int y = firstyear; y <= lastyear + 1; ++y)
        a[static_cast<std::size_t>(y - firstyear)] = static_cast<std::int32_t>(
            (origin + days{365 * y + place(y).leapsbefore}).time_since_epoch().count());
    return a;
}();

} // namespace solar
