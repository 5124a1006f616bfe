#include "layout/month.h"

#include "calendar/lunar.h"
#include "calendar/reckon.h"
#include "calendar/solar.h"

#include <algorithm>

namespace layout {

using namespace std::chrono;

namespace {

// `before`: the days of the year before the month's first.
void fill(Month& m, int before) {
    Cell* day1 = &m.cells[static_cast<std::size_t>(m.firstcolumn)];
    for (int d = 1; d <= m.length; ++d) {
        day1[d - 1].day = d;
        day1[d - 1].dayofyear = before + d;
    }
}

// The holidays of a solar year, in date order, for the months of a view
// as they come: the two years asked for last are kept, since the months
// come in order and a month of any calendar falls in two solar years at
// most.
class Red {
  public:
    explicit Red(const holidays::Country* country) : country_(country) {}
    // None outside the calendar's years, or without a country.
    const std::vector<holidays::Observance>& of(int year) {
        for (Kept& k : kept_)
            if (k.year == year)
                return k.days;
        Kept& k = kept_[next_];
        next_ = 1 - next_;
        k.year = year;
        k.days = country_ != nullptr && solar::inrange(year)
                     ? holidays::yeardays(year, *country_, false)
                     : std::vector<holidays::Observance>{};
        return k.days;
    }

  private:
    struct Kept {
        int year = 0; // no year of the calendar's
        std::vector<holidays::Observance> days;
    };
    const holidays::Country* country_;
    std::array<Kept, 2> kept_;
    std::size_t next_ = 0;
};

// The solar year of a day, or the nearest end of the calendar's for a
// day outside them.
int solaryear(sys_days day) {
    if (std::optional<solar::Date> s = solar::fromgregorian(day))
        return s->year;
    return day < solar::detail::yearstart(solar::firstyear) ? solar::firstyear : solar::lastyear;
}

// Fills m, `month` of `year` in `calendar`, whose days `frame` gives.
void build(Month& m, Calendar calendar, int year, int month, const reckon::Month& frame,
           const Marking& marking, Red& red) {
    m.calendar = calendar;
    m.year = year;
    m.month = month;
    m.length = frame.length;
    sys_days first = frame.first;
    m.first = first;
    m.firstcolumn = solar::weekdaycolumn(first) - 1;
    int yearcolumn = solar::weekdaycolumn(frame.yearstart) - 1;
    int before = static_cast<int>((first - frame.yearstart).count());
    m.firstweek = (yearcolumn + before) / daysinweek + 1;
    fill(m, before);

    // Each mark on its own days, not every day asked about each: a year
    // of cells is most of what a view lays out.
    Cell* day1 = &m.cells[static_cast<std::size_t>(m.firstcolumn)];
    sys_days end = first + days{m.length};
    auto cellof = [&](sys_days day) -> Cell* {
        if (day < first || day >= end)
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
    if (marking.lunar) {
        // A date asked for once a lunar month, counted on from there.
        lunar::Months iran = lunar::months(lunar::Keeper::iran);
        std::optional<lunar::Date> l;
        int length = 0;
        for (int d = 0; d < m.length; ++d) {
            if (l && l->day < length) {
                ++l->day;
            } else if ((l = iran.date(first + days{d}))) {
                length = iran.length(l->year, l->month);
            }
            if (l)
                day1[d].lunarday = l->day;
        }
    }
    if (marking.solar)
        for (int d = 0; d < m.length; ++d)
            if (std::optional<solar::Date> s = solar::fromgregorian(first + days{d}))
                day1[d].solarday = s->day;
    // A year's holidays are in date order: only the month's are looked at.
    auto mark = [&](const std::vector<holidays::Observance>& observed) {
        auto from =
            std::lower_bound(observed.begin(), observed.end(), first,
                             [](const holidays::Observance& h, sys_days d) { return h.day < d; });
        for (auto h = from; h != observed.end() && h->day < end; ++h)
            cellof(h->day)->marks |= Mark::holiday | Mark::redday;
    };
    if (marking.country != nullptr) {
        int from = calendar == Calendar::solar ? year : solaryear(first);
        int to = calendar == Calendar::solar ? year : solaryear(end - days{1});
        for (int y = from; y <= to; ++y)
            mark(red.of(y));
    }
    for (sys_days day : marking.userdays)
        if (Cell* c = cellof(day))
            c->marks |= Mark::userday;
}

} // namespace

MonthSpan monthspan(Calendar calendar, int year, int month, long count) {
    reckon::Years years = reckon::years(calendar);
    long index = static_cast<long>(year) * 12 + (month - 1); // months since year 0
    long first = years.first * 12L, last = years.last * 12L + 11;
    long from = std::max(index, first), to = std::min(index + count - 1, last);
    return {from, std::max(0L, to - from + 1), calendar};
}

std::vector<Month> realmonths(MonthSpan span, const Marking& marking) {
    std::vector<Month> months;
    if (span.count <= 0)
        return months;
    months.resize(static_cast<std::size_t>(span.count));
    Red red(marking.country);
    for (long k = 0; k < span.count; ++k) {
        long index = span.first + k;
        int y = static_cast<int>(index / 12), m = static_cast<int>(index % 12) + 1;
        build(months[static_cast<std::size_t>(k)], span.calendar, y, m,
              *reckon::month(span.calendar, y, m), marking, red);
    }
    return months;
}

std::pair<int, int> solaryears(MonthSpan span) {
    if (span.count <= 0)
        return {solar::firstyear, solar::firstyear - 1};
    long last = span.first + span.count - 1;
    if (span.calendar == Calendar::solar)
        return {static_cast<int>(span.first / 12), static_cast<int>(last / 12)};
    reckon::Month a = *reckon::month(span.calendar, static_cast<int>(span.first / 12),
                                     static_cast<int>(span.first % 12) + 1);
    reckon::Month b =
        *reckon::month(span.calendar, static_cast<int>(last / 12), static_cast<int>(last % 12) + 1);
    return {solaryear(a.first), solaryear(b.first + days{b.length - 1})};
}

std::vector<Month> patternyear(int firstcolumn) {
    std::vector<Month> year(12);
    int column = firstcolumn;
    for (int k = 0; k < 12; ++k) {
        Month& m = year[static_cast<std::size_t>(k)];
        m.month = k + 1;
        m.length = solar::monthdays(m.month, false);
        m.firstcolumn = column;
        fill(m, solar::daysbefore(m.month));
        column = (column + m.length) % daysinweek;
    }
    return year;
}

} // namespace layout
