#include "calendar/step.h"

#include "calendar/lunar.h"
#include "calendar/solar.h"

namespace step {

using namespace std::chrono;

namespace {

// The month `months` after year/month, as (year, month 1..12).
std::pair<long, int> later(long year, int month, long months) {
    long index = year * 12 + (month - 1) + months;
    long y = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {y, static_cast<int>(index - y * 12) + 1};
}

// The day of a month, or its last day when it has fewer: a day past a
// month's end is no day of it, so each shorter length is tried.
template <typename Date, typename ToGregorian>
std::optional<sys_days> clamped(Date d, ToGregorian togregorian) {
    for (int day = d.day; day >= 28 || day == d.day; --day) {
        d.day = day;
        if (std::optional<sys_days> g = togregorian(d))
            return g;
    }
    return std::nullopt;
}

} // namespace

std::optional<sys_days> addmonths(sys_days day, long months, Calendar calendar) {
    constexpr long most = 12L * 10000; // past any calendar's years, and no overflow
    if (months < -most || months > most)
        return std::nullopt;
    switch (calendar) {
    case Calendar::gregorian: {
        year_month_day g{day};
        auto [y, m] =
            later(static_cast<int>(g.year()), static_cast<int>(unsigned(g.month())), months);
        if (y < -32000 || y > 32000)
            return std::nullopt;
        year_month_day_last end{year{static_cast<int>(y)} / month{static_cast<unsigned>(m)} / last};
        return sys_days{year{static_cast<int>(y)} / month{static_cast<unsigned>(m)} /
                        std::min(g.day(), end.day())};
    }
    case Calendar::solar: {
        std::optional<solar::Date> s = solar::fromgregorian(day);
        if (!s)
            return std::nullopt;
        auto [y, m] = later(s->year, s->month, months);
        if (!solar::inrange(static_cast<int>(y)))
            return std::nullopt;
        return clamped(solar::Date{static_cast<int>(y), m, s->day},
                       [](const solar::Date& d) { return solar::togregorian(d); });
    }
    case Calendar::lunar: {
        lunar::Months iran = lunar::months(lunar::Keeper::iran);
        std::optional<lunar::Date> l = iran.date(day);
        if (!l)
            return std::nullopt;
        auto [y, m] = later(l->year, l->month, months);
        if (!lunar::inrange(static_cast<int>(y)))
            return std::nullopt;
        return clamped(lunar::Date{static_cast<int>(y), m, l->day},
                       [&](const lunar::Date& d) { return iran.day(d); });
    }
    }
    return std::nullopt;
}

} // namespace step
