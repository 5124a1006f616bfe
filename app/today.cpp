#include "app/today.h"

#include <array>
#include <limits>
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

namespace {

std::optional<long> offsetnow(std::time_t t) {
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return std::nullopt;
    return local.tm_gmtoff;
}

// The offsets of a stretch of 2^25 seconds (388 days) and the moments the
// zone changes between them, found by looking every 2^20 seconds (12
// days) and halving where two looks differ: zones change their offsets
// weeks apart at the least (Morocco's Ramadan, a month). A stretch with
// more changes than it holds is not kept.
constexpr int stretchshift = 25, lookshift = 20;
struct Stretch {
    long long index = std::numeric_limits<long long>::min(); // t >> stretchshift; min for none
    int count = 0;                                           // changes
    std::array<std::time_t, 8> change{};
    std::array<long, 9> offset{}; // before each change, and after the last
};

bool fill(Stretch& s, long long index) {
    std::time_t first = static_cast<std::time_t>(index << stretchshift);
    s = Stretch{index};
    std::optional<long> before = offsetnow(first);
    if (!before)
        return false;
    s.offset[0] = *before;
    for (std::time_t lo = first; lo < first + (std::time_t{1} << stretchshift);) {
        std::time_t hi = lo + (std::time_t{1} << lookshift);
        std::optional<long> after = offsetnow(hi);
        if (!after)
            return false;
        if (*after != s.offset[static_cast<std::size_t>(s.count)]) {
            if (s.count == static_cast<int>(s.change.size()))
                return false;
            long was = s.offset[static_cast<std::size_t>(s.count)];
            std::time_t a = lo, b = hi; // the first second of the new offset is in (a, b]
            while (b - a > 1) {
                std::time_t mid = a + (b - a) / 2;
                std::optional<long> m = offsetnow(mid);
                if (!m)
                    return false;
                (*m == was ? a : b) = mid;
            }
            s.change[static_cast<std::size_t>(s.count)] = b;
            s.offset[static_cast<std::size_t>(++s.count)] = *after;
        }
        lo = hi;
    }
    return true;
}

} // namespace

std::optional<long> localoffset(std::time_t t) {
    static std::array<Stretch, 512> stretches; // by the stretch's index, direct-mapped
    long long index = static_cast<long long>(t) >> stretchshift;
    Stretch& s = stretches[static_cast<std::size_t>(index) % stretches.size()];
    if (s.index != index && !fill(s, index)) {
        s.index = std::numeric_limits<long long>::min();
        return offsetnow(t);
    }
    int k = 0;
    while (k < s.count && t >= s.change[static_cast<std::size_t>(k)])
        ++k;
    return s.offset[static_cast<std::size_t>(k)];
}
