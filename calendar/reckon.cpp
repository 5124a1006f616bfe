/*
 * Answers the same questions for three calendars by switching on the one asked for and handing the
 * work to solar, lunar or std::chrono. The year range gates both month and the Gregorian branch of
 * date, while the solar and lunar branches of date pass on the empty result of their own
 * conversion. Nothing is kept here between calls.
 */
#include "calendar/reckon.h"

#include "calendar/lunar.h"
#include "calendar/solar.h"

namespace reckon {

using namespace std::chrono;

namespace {

int gregorianyear(sys_days day) {
    return static_cast<int>(year_month_day{day}.year());
}

} // namespace

Years years(Calendar calendar) {
    switch (calendar) {
    case Calendar::solar:
        break;
    case Calendar::gregorian:
        // The 29th is a day of month 12 in leap and common years alike, so the dereference holds;
        // a 30th would fall in the same Gregorian year.
        return {gregorianyear(*solar::togregorian({solar::firstyear, 1, 1})),
                gregorianyear(*solar::togregorian({solar::lastyear, 12, 29}))};
    case Calendar::lunar:
        return {lunar::firstyear, lunar::lastyear};
    }
    return {solar::firstyear, solar::lastyear};
}

std::optional<Month> month(Calendar calendar, int y, int m) {
    // Must come first: the branches below dereference optionals that are empty outside the
    // calendar's years.
    if (!years(calendar).has(y) || m < 1 || m > 12)
        return std::nullopt;
    switch (calendar) {
    case Calendar::solar: {
        solar::Year info = *solar::year(y);
        return Month{info.start + days{solar::daysbefore(m)}, solar::monthdays(m, info.leap),
                     info.start};
    }
    case Calendar::gregorian: {
        year_month ym{year{y}, std::chrono::month{static_cast<unsigned>(m)}};
        // The last day's number is the length: 29 for February 2024.
        return Month{sys_days{ym / 1}, static_cast<int>(unsigned{(ym / last).day()}),
                     sys_days{year{y} / January / 1}};
    }
    case Calendar::lunar: {
        lunar::Months iran = lunar::months(lunar::Keeper::iran);
        return Month{*iran.first(y, m), iran.length(y, m), *iran.first(y, 1)};
    }
    }
    return std::nullopt;
}

std::optional<Date> date(Calendar calendar, sys_days day) {
    switch (calendar) {
    case Calendar::solar:
        if (std::optional<solar::Date> s = solar::fromgregorian(day))
            return Date{s->year, s->month, s->day};
        return std::nullopt;
    case Calendar::gregorian: {
        year_month_day g{day};
        // Tested by whole years, so January 622 passes though solar year 1 begins that March.
        if (!years(calendar).has(static_cast<int>(g.year())))
            return std::nullopt;
        return Date{static_cast<int>(g.year()), static_cast<int>(unsigned{g.month()}),
                    static_cast<int>(unsigned{g.day()})};
    }
    case Calendar::lunar:
        if (std::optional<lunar::Date> l = lunar::months(lunar::Keeper::iran).date(day))
            return Date{l->year, l->month, l->day};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace reckon
