#include "layout/month.h"

#include "calendar/lunar.h"
#include "calendar/solar.h"

#include <algorithm>

namespace layout {

using namespace std::chrono;

namespace {

void fill(Month& m) {
    Cell* day1 = &m.cells[static_cast<std::size_t>(m.firstcolumn)];
    int before = solar::daysbefore(m.month);
    for (int d = 1; d <= m.length; ++d) {
        day1[d - 1].day = d;
        day1[d - 1].dayofyear = before + d;
    }
}

// Fills m, a month of the year that `info` describes; `red` holds the
// year's holidays.
void build(Month& m, const solar::Year& info, int year, int month, const Marking& marking,
           const std::vector<holidays::Observance>& red) {
    m.year = year;
    m.month = month;
    m.length = solar::monthdays(month, info.leap);
    sys_days first = info.start + days{solar::daysbefore(month)};
    m.first = first;
    m.firstcolumn = solar::weekdaycolumn(first) - 1;
    int yearcolumn = solar::weekdaycolumn(info.start) - 1;
    m.firstweek = (yearcolumn + solar::daysbefore(month)) / daysinweek + 1;
    fill(m);

    // Each mark on its own days, not every day asked about each: a year
    // of cells is most of what a view lays out.
    Cell* day1 = &m.cells[static_cast<std::size_t>(m.firstcolumn)];
    auto cellof = [&](sys_days day) -> Cell* {
        if (day < first || day >= first + days{m.length})
            return nullptr;
        return day1 + (day - first).count();
    };
    if (marking.gregorian) {
        // The Gregorian day of the month runs on from day 1's, and starts
        // again after the last day of its month.
        year_month_day g{first};
        auto gday = static_cast<unsigned>(g.day());
        auto glast = static_cast<unsigned>((g.year() / g.month() / last).day());
        for (int d = 0; d < m.length; ++d) {
            day1[d].gregorianday = static_cast<int>(gday);
            if (++gday > glast) {
                gday = 1;
                g = year_month_day{first + days{d + 1}};
                glast = static_cast<unsigned>((g.year() / g.month() / last).day());
            }
        }
    }
    if (marking.fridays)
        for (int d = daysinweek - 1 - m.firstcolumn; d < m.length; d += daysinweek)
            day1[d].marks |= Mark::redday;
    if (Cell* c = marking.today ? cellof(*marking.today) : nullptr)
        c->marks |= Mark::today;
    if (marking.lunar)
        for (int d = 0; d < m.length; ++d)
            if (std::optional<lunar::Date> l = lunar::iran.date(first + days{d}))
                day1[d].lunarday = l->day;
    // The year's holidays are in date order: only the month's are looked at.
    auto from =
        std::lower_bound(red.begin(), red.end(), first,
                         [](const holidays::Observance& h, sys_days d) { return h.day < d; });
    for (auto h = from; h != red.end() && h->day < first + days{m.length}; ++h)
        cellof(h->day)->marks |= Mark::holiday | Mark::redday;
    for (sys_days day : marking.userdays)
        if (Cell* c = cellof(day))
            c->marks |= Mark::userday;
}

} // namespace

MonthSpan monthspan(int year, int month, long count) {
    long index = static_cast<long>(year) * 12 + (month - 1); // months since year 0
    long first = static_cast<long>(solar::firstyear) * 12, last = solar::lastyear * 12L + 11;
    long from = std::max(index, first), to = std::min(index + count - 1, last);
    return {from, std::max(0L, to - from + 1)};
}

std::vector<Month> realmonths(MonthSpan span, const Marking& marking) {
    std::vector<Month> months;
    long from = span.first, to = span.first + span.count - 1;
    if (from > to)
        return months;
    months.resize(static_cast<std::size_t>(to - from + 1));
    std::optional<solar::Year> info;
    std::vector<holidays::Observance> red;
    for (long k = from; k <= to; ++k) {
        int y = static_cast<int>(k / 12), m = static_cast<int>(k % 12) + 1;
        if (!info || m == 1 || k == from) {
            info = solar::year(y);
            if (marking.country != nullptr)
                red = holidays::yeardays(y, *marking.country, false);
        }
        build(months[static_cast<std::size_t>(k - from)], *info, y, m, marking, red);
    }
    return months;
}

std::vector<Month> patternyear(int firstcolumn) {
    std::vector<Month> year(12);
    int column = firstcolumn;
    for (int k = 0; k < 12; ++k) {
        Month& m = year[static_cast<std::size_t>(k)];
        m.month = k + 1;
        m.length = solar::monthdays(m.month, false);
        m.firstcolumn = column;
        fill(m);
        column = (column + m.length) % daysinweek;
    }
    return year;
}

} // namespace layout
