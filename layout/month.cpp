#include "layout/month.h"

#include "calendar/holidays.h"
#include "calendar/solar.h"

namespace layout {

using namespace std::chrono;

namespace {

void fill(Month& m) {
    for (int d = 1; d <= m.length; ++d) {
        Cell& c = m.cells[static_cast<std::size_t>(m.firstcolumn + d - 1)];
        c.day = d;
        c.dayofyear = solar::daysbefore(m.month) + d;
    }
}

} // namespace

std::optional<Month> realmonth(int year, int month, const Marking& marking) {
    std::optional<solar::Year> info = solar::year(year);
    if (!info || month < 1 || month > 12)
        return std::nullopt;
    Month m;
    m.year = year;
    m.month = month;
    m.length = solar::monthdays(month, info->leap);
    sys_days first = info->start + days{solar::daysbefore(month)};
    m.first = first;
    m.firstcolumn = solar::weekdaycolumn(first) - 1;
    int yearcolumn = solar::weekdaycolumn(info->start) - 1;
    m.firstweek = (yearcolumn + solar::daysbefore(month)) / daysinweek + 1;
    fill(m);

    // The Gregorian day of the month runs on from day 1's, and starts again
    // after the last day of its month.
    year_month_day g{first};
    unsigned gday = static_cast<unsigned>(g.day());
    unsigned glast = static_cast<unsigned>((g.year() / g.month() / last).day());
    int todayindex = -1;
    if (marking.today && *marking.today >= first && *marking.today < first + days{m.length})
        todayindex = static_cast<int>((*marking.today - first).count());
    for (int d = 1; d <= m.length; ++d) {
        Cell& c = m.cells[static_cast<std::size_t>(m.firstcolumn + d - 1)];
        c.gregorianday = static_cast<int>(gday);
        if (++gday > glast) {
            gday = 1;
            g = year_month_day{first + days{d}};
            glast = static_cast<unsigned>((g.year() / g.month() / last).day());
        }
        bool friday = (m.firstcolumn + d - 1) % daysinweek == daysinweek - 1;
        bool fixed = marking.iranholidays && solar::isiranholiday(month, d);
        if (fixed)
            c.marks |= Mark::holiday;
        if ((friday && marking.fridays) || fixed)
            c.marks |= Mark::redday;
        if (d - 1 == todayindex)
            c.marks |= Mark::today;
    }
    return m;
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
