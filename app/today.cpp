#include "app/today.h"

#include <time.h>

using namespace std::chrono;

std::optional<sys_days> localdate(std::time_t t) {
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    // std::chrono::year holds -32767..32767; a larger clock would wrap.
    long y = static_cast<long>(local.tm_year) + 1900;
    if (y < static_cast<int>(year::min()) || y > static_cast<int>(year::max()))
        return std::nullopt;
    year_month_day day{year{static_cast<int>(y)}, month{static_cast<unsigned>(local.tm_mon + 1)},
                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    if (!day.ok())
        return std::nullopt;
    return sys_days{day};
}

std::optional<std::time_t> now() {
    // clock_gettime says whether it worked; time() can only return -1,
    // which is also a valid time (the last second of 1969).
    timespec t{};
    if (::clock_gettime(CLOCK_REALTIME, &t) != 0)
        return std::nullopt;
    return t.tv_sec;
}

std::optional<sys_days> localtoday() {
    std::optional<std::time_t> t = now();
    return t ? localdate(*t) : std::nullopt;
}

std::optional<std::time_t> firstmoment(sys_days day) {
    // The local day begins within a day and a half of its UTC midnight,
    // whatever the zone; the first second whose local date is the day is
    // found by halving that span.
    constexpr std::time_t span = 36 * 3600;
    std::time_t utc = static_cast<std::time_t>(day.time_since_epoch().count()) * 86400;
    std::time_t lo = utc - span, hi = utc + span;
    auto before = [&](std::time_t t) {
        std::optional<sys_days> d = localdate(t);
        return d && *d < day;
    };
    if (!before(lo) || before(hi))
        return std::nullopt;
    while (hi - lo > 1) {
        std::time_t mid = lo + (hi - lo) / 2;
        (before(mid) ? lo : hi) = mid;
    }
    std::optional<sys_days> d = localdate(hi);
    if (!d || *d != day)
        return std::nullopt; // the zone skipped the whole day
    return hi;
}

std::optional<std::time_t> daysafter(std::time_t t, int days) {
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    local.tm_mday += days;
    local.tm_isdst = -1;
    std::time_t later = std::mktime(&local);
    if (later == static_cast<std::time_t>(-1) && local.tm_year != 69)
        return std::nullopt;
    return later;
}
