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

std::optional<sys_days> localtoday() {
    // clock_gettime says whether it worked; time() can only return -1,
    // which is also a valid time (the last second of 1969).
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return std::nullopt;
    return localdate(now.tv_sec);
}
