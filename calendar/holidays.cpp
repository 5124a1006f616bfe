#include "calendar/holidays.h"

#include "calendar/civil.h"
#include "calendar/lunar.h"
#include "calendar/solar.h"

#include <algorithm>
#include <array>

namespace holidays {

namespace {

using namespace std::chrono;

constexpr Rule solarday(int month, int day) {
    return {Calendar::solar, month, day};
}
constexpr Rule lunarday(int month, int day) {
    return {Calendar::lunar, month, day};
}

// Iran's holidays as its official calendar lists them today (the same
// list is applied to every year).
constexpr auto iranholidays = std::to_array<Holiday>({
    {Id::nowruz, solarday(1, 1)},
    {Id::nowruzholiday, solarday(1, 2)},
    {Id::nowruzholiday, solarday(1, 3)},
    {Id::nowruzholiday, solarday(1, 4)},
    {Id::republicday, solarday(1, 12)},
    {Id::natureday, solarday(1, 13)},
    {Id::khomeinideath, solarday(3, 14)},
    {Id::khordaduprising, solarday(3, 15)},
    {Id::revolution, solarday(11, 22)},
    {Id::oilnationalisation, solarday(12, 29)},
    {Id::tasua, lunarday(1, 9)},
    {Id::ashura, lunarday(1, 10)},
    {Id::arbaeen, lunarday(2, 20)},
    {Id::prophetdeath, lunarday(2, 28)},
    {Id::rezamartyrdom, {Calendar::lunar, 2, 0, Special::lastday}},
    {Id::askarimartyrdom, lunarday(3, 8)},
    {Id::prophetbirth, lunarday(3, 17)},
    {Id::fatimamartyrdom, lunarday(6, 3)},
    {Id::alibirth, lunarday(7, 13)},
    {Id::mabath, lunarday(7, 27)},
    {Id::mahdibirth, lunarday(8, 15)},
    {Id::alimartyrdom, lunarday(9, 21)},
    {Id::eidalfitr, lunarday(10, 1)},
    {Id::eidalfitrholiday, lunarday(10, 2)},
    {Id::sadiqmartyrdom, lunarday(10, 25)},
    {Id::eidaladha, lunarday(12, 10)},
    {Id::ghadir, lunarday(12, 18)},
});

// Afghanistan's holidays as its official calendar of 1399 (2020) listed
// them; later governments changed some.
constexpr auto afghanholidays = std::to_array<Holiday>({
    {Id::nowruz, solarday(1, 1)},
    {Id::nowruzholiday, solarday(1, 2)},
    {Id::mujahideenvictory, solarday(2, 8)},
    {Id::independence, solarday(5, 28)},
    {Id::martyrsday, solarday(6, 18)},
    {Id::sovietwithdrawal, solarday(11, 26)},
    {Id::ashura, lunarday(1, 10)},
    {Id::mawlid, lunarday(3, 12)},
    {Id::ramadanbegins, lunarday(9, 1)},
    {Id::eidalfitr, lunarday(10, 1)},
    {Id::eidalfitrholiday, lunarday(10, 2)},
    {Id::eidalfitrholiday, lunarday(10, 3)},
    {Id::arafah, lunarday(12, 9)},
    {Id::eidaladha, lunarday(12, 10)},
    {Id::eidaladhaholiday, lunarday(12, 11)},
    {Id::eidaladhaholiday, lunarday(12, 12)},
});

constexpr auto occasionrules = std::to_array<Holiday>({
    {Id::sadiday, solarday(2, 1)},
    {Id::teachersday, solarday(2, 12)},
    {Id::ferdowsiday, solarday(2, 25)},
    {Id::tirgan, solarday(4, 10)},
    {Id::mehregan, solarday(7, 10)},
    {Id::hafezday, solarday(7, 20)},
    {Id::yalda, solarday(9, 30)},
    {Id::sadeh, solarday(11, 10)},
    {Id::chaharshanbesuri, {Calendar::solar, 12, 0, Special::lastwednesday}},
    {Id::mothersday, lunarday(6, 20)},
    {Id::qadrnight, lunarday(9, 19)},
    {Id::qadrnight, lunarday(9, 21)},
    {Id::qadrnight, lunarday(9, 23)},
    {Id::qudsday, {Calendar::lunar, 9, 0, Special::lastfriday}},
    {Id::arafah, lunarday(12, 9)},
});

constexpr std::array<Country, 2> countrytable{{
    {"IR", lunar::Keeper::iran, iranholidays},
    {"AF", lunar::Keeper::afghanistan, afghanholidays},
}};

constexpr std::array<std::string_view, idcount> keys{
    "nowruz",
    "nowruz-holiday",
    "republic-day",
    "nature-day",
    "khomeini-death",
    "khordad-uprising",
    "revolution",
    "oil-nationalisation",
    "tasua",
    "ashura",
    "arbaeen",
    "prophet-death",
    "reza-martyrdom",
    "askari-martyrdom",
    "prophet-birth",
    "fatima-martyrdom",
    "ali-birth",
    "mabath",
    "mahdi-birth",
    "ali-martyrdom",
    "eid-al-fitr",
    "eid-al-fitr-holiday",
    "sadiq-martyrdom",
    "eid-al-adha",
    "ghadir",
    "mujahideen-victory",
    "independence",
    "martyrs-day",
    "soviet-withdrawal",
    "mawlid",
    "ramadan-begins",
    "arafah",
    "eid-al-adha-holiday",
    "yalda",
    "chaharshanbe-suri",
    "tirgan",
    "mehregan",
    "sadeh",
    "sadi-day",
    "teachers-day",
    "ferdowsi-day",
    "hafez-day",
    "mothers-day",
    "qadr-night",
    "quds-day",
};

// The day a rule gives in a month that begins on `first` and has `length`
// days; none for an nth weekday the month does not have.
std::optional<sys_days> inmonth(const Rule& rule, sys_days first, int length) {
    sys_days last = first + days{length - 1};
    switch (rule.special) {
    case Special::lastday:
        return last;
    case Special::lastfriday:
        return last - (weekday{last} - Friday);
    case Special::lastwednesday:
        return last - (weekday{last} - Wednesday) - days{1};
    case Special::nthweekday: {
        weekday w{static_cast<unsigned>(rule.weekday)};
        if (rule.nth < 0)
            return last - (weekday{last} - w);
        sys_days d = first + (w - weekday{first}) + days{7 * (rule.nth - 1)};
        if (d > last)
            return std::nullopt;
        return d;
    }
    case Special::none:
        break;
    }
    return first + days{std::min(rule.day, length) - 1};
}

} // namespace

std::string_view key(Id id) {
    return keys[static_cast<std::size_t>(id)];
}

std::span<const Country> countries() {
    return countrytable;
}

const Country* findcountry(std::string_view code) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (const Country& c : countrytable)
        if (code.size() == c.code.size() &&
            std::equal(code.begin(), code.end(), c.code.begin(),
                       [&](char a, char b) { return upper(a) == b; }))
            return &c;
    return nullptr;
}

std::span<const Holiday> occasions() {
    return occasionrules;
}

namespace {

// A lunar month: its first day and its length.
struct LunarMonth {
    int year, month;
    sys_days first;
    int length;
};

// A solar year as the rules need it: its days, and the lunar months that
// overlap it (none when it ends before 1 Muharram 1), found once for all
// its rules. A year of 366 days holds the month it begins in and at most
// 13 that begin after.
struct Span {
    int year;
    bool leap;
    sys_days start, end; // [start, end)
    std::array<LunarMonth, 14> lunarmonths{};
    std::size_t lunarcount = 0;
};

std::optional<Span> spanof(int year, const lunar::Months& months) {
    std::optional<solar::Year> info = solar::year(year);
    if (!info)
        return std::nullopt;
    Span s{year, info->leap, info->start, info->start + days{info->leap ? 366 : 365}};
    // The month the year begins in, or the calendar's first where the year
    // begins before it.
    LunarMonth m{1, 1, lunar::firstday(), 0};
    if (std::optional<lunar::Date> d = months.date(s.start))
        m = {d->year, d->month, s.start - days{d->day - 1}, 0};
    // Each month begins the day after the one before it ends.
    while (m.first < s.end && s.lunarcount < s.lunarmonths.size() &&
           (m.length = months.length(m.year, m.month)) > 0) {
        s.lunarmonths[s.lunarcount++] = m;
        m.first += days{m.length};
        m = m.month == 12 ? LunarMonth{m.year + 1, 1, m.first, 0}
                          : LunarMonth{m.year, m.month + 1, m.first, 0};
    }
    return s;
}

// The days a rule falls on in a solar year: at most two (a lunar or a
// Gregorian day in a year that holds two of its years' months), or one a
// month for a rule of every month, kept without an allocation since every
// view lays out a year of rules.
struct Found {
    std::array<sys_days, 14> days; // the first `count` set
    std::size_t count = 0;
    const sys_days* begin() const { return days.data(); }
    const sys_days* end() const { return days.data() + count; }
};

// Whether a rule holds in a year of its calendar.
bool inyear(const Rule& rule, int year) {
    return (rule.year == 0 || rule.year == year) && year >= rule.since;
}

// Whether it holds in a month of its calendar.
bool inmonthof(const Rule& rule, int month) {
    return rule.month == 0 || rule.month == month;
}

void daysin(const Rule& rule, const Span& s, Found& found) {
    if (rule.month < 0 || rule.month > 12)
        return;
    auto take = [&](std::optional<sys_days> d) {
        if (d && *d >= s.start && *d < s.end && found.count < found.days.size())
            found.days[found.count++] = *d;
    };
    switch (rule.calendar) {
    case Calendar::solar:
        if (!inyear(rule, s.year))
            break;
        for (int m = std::max(rule.month, 1); m <= (rule.month == 0 ? 12 : rule.month); ++m)
            take(inmonth(rule, s.start + days{solar::daysbefore(m)}, solar::monthdays(m, s.leap)));
        break;
    case Calendar::lunar:
        for (std::size_t k = 0; k < s.lunarcount; ++k) {
            const LunarMonth& m = s.lunarmonths[k];
            if (inmonthof(rule, m.month) && inyear(rule, m.year))
                take(inmonth(rule, m.first, m.length));
        }
        break;
    case Calendar::gregorian: {
        year_month_day first{s.start}, last{s.end - days{1}};
        for (year_month m = first.year() / first.month(); m <= last.year() / last.month();
             m += months{1}) {
            if (!inyear(rule, static_cast<int>(m.year())) ||
                !inmonthof(rule, static_cast<int>(static_cast<unsigned>(m.month()))))
                continue;
            year_month_day_last monthend{m / std::chrono::last};
            take(inmonth(rule, sys_days{m / 1},
                         static_cast<int>(static_cast<unsigned>(monthend.day()))));
        }
        break;
    }
    }
}

} // namespace

std::vector<sys_days> daysof(const Rule& rule, int year, const lunar::Months& months) {
    Found found;
    if (std::optional<Span> s = spanof(year, months))
        daysin(rule, *s, found);
    return {found.begin(), found.end()};
}

std::vector<DaySpan> spansof(const Rule& from, const Rule& through, int year,
                             const lunar::Months& months) {
    std::vector<DaySpan> spans;
    std::optional<solar::Year> info = solar::year(year);
    if (!info)
        return spans;
    sys_days start = info->start, end = info->start + days{info->leap ? 366 : 365};
    // A span of a year at most that overlaps this one begins in it or in
    // the year before, and ends by the year after.
    std::vector<sys_days> firsts, lasts;
    for (int y = year - 1; y <= year + 1; ++y) {
        if (y < year + 1)
            for (sys_days d : daysof(from, y, months))
                firsts.push_back(d);
        for (sys_days d : daysof(through, y, months))
            lasts.push_back(d);
    }
    for (sys_days first : firsts) {
        auto last =
            std::find_if(lasts.begin(), lasts.end(), [&](sys_days d) { return d >= first; });
        if (last != lasts.end() && *last >= start && first < end)
            spans.push_back({first, *last});
    }
    return spans;
}

std::vector<Observance> yeardays(int year, const Country& country, bool withoccasions) {
    std::vector<Observance> days;
    std::optional<Span> s = spanof(year, country.months());
    if (!s)
        return days;
    days.reserve(2 * (country.holidays.size() + (withoccasions ? occasions().size() : 0)));
    for (const Holiday& h : country.holidays) {
        Found found;
        daysin(h.rule, *s, found);
        for (sys_days d : found)
            days.push_back({d, h.id, true});
    }
    std::size_t holidaycount = days.size();
    if (withoccasions)
        for (const Holiday& h : occasions()) {
            Found found;
            daysin(h.rule, *s, found);
            for (sys_days d : found) {
                auto same = [&](const Observance& o) { return o.day == d && o.id == h.id; };
                if (std::none_of(days.begin(), days.begin() + static_cast<long>(holidaycount),
                                 same))
                    days.push_back({d, h.id, false});
            }
        }
    // Stable: on one day, holidays (first in the vector) keep their place
    // before occasions, and each table its order. An insertion sort, as the
    // tables come mostly in order and are short: no buffer to allocate.
    for (std::size_t k = 1; k < days.size(); ++k) {
        Observance o = days[k];
        std::size_t at = k;
        for (; at > 0 && o.day < days[at - 1].day; --at)
            days[at] = days[at - 1];
        days[at] = o;
    }
    return days;
}

DayRules::DayRules(const Country& country, bool withoccasions, std::span<const Rule> extra)
    : months_(country.months()) {
    std::vector<Filed> all;
    for (const Holiday& h : country.holidays)
        all.push_back({h.rule, h.id, true, false, 0, 0});
    if (withoccasions)
        for (const Holiday& h : occasions())
            all.push_back({h.rule, h.id, false, true, 0, 0});
    for (std::size_t k = 0; k < extra.size(); ++k)
        all.push_back({extra[k], Id::count, false, false, k, 0});
    for (std::size_t k = 0; k < all.size(); ++k)
        all[k].order = static_cast<unsigned>(k);
    auto slot = [](const Rule& r) {
        return static_cast<unsigned>(r.calendar) * 12 + static_cast<unsigned>(r.month - 1);
    };
    for (unsigned at = 0; at < 36; ++at) {
        from_[at] = static_cast<unsigned>(rules_.size());
        for (const Filed& f : all)
            if (f.rule.month >= 1 && f.rule.month <= 12 && slot(f.rule) == at) {
                rules_.push_back(f);
                if (f.rule.special == Special::none && f.rule.day >= 1 && f.rule.day <= 28)
                    named_[at] |= std::uint32_t{1} << f.rule.day;
                else
                    late_[at] = true;
            }
    }
    from_[36] = static_cast<unsigned>(rules_.size());
}

std::size_t DayRules::search(const Dates& d, std::span<Match> out) const {
    // The candidates of the day's three months, merged into the tables'
    // order; a month's first day and length are worked out only for a
    // month that has any.
    std::array<unsigned, 64> found;
    std::size_t count = 0;
    auto match = [&](Calendar c, int year, int month, int day, auto length) {
        unsigned at = static_cast<unsigned>(c) * 12 + static_cast<unsigned>(month - 1);
        if (!mayhave(c, month, day))
            return;
        int days = 0; // the month's length, once a rule needs it
        for (unsigned k = from_[at]; k < from_[at + 1]; ++k) {
            const Rule& r = rules_[k].rule;
            // Most rules name a day of the month, which is this one or, in
            // a month that lacks it, the last (every month has 28 days):
            // only then is the length asked.
            if (r.special == Special::none && (r.day < day || (r.day > day && day < 28)))
                continue;
            if (r.year != 0 && r.year != year)
                continue;
            if (r.special != Special::none || r.day > day) {
                if (days == 0)
                    days = length();
                if (inmonth(r, d.day - std::chrono::days{day - 1}, days) != d.day)
                    continue;
            }
            if (count == found.size())
                continue;
            std::size_t n = count++;
            for (; n > 0 && rules_[found[n - 1]].order > rules_[k].order; --n)
                found[n] = found[n - 1];
            found[n] = k;
        }
    };
    const solar::Date& s = d.solar;
    match(Calendar::solar, s.year, s.month, s.day,
          [&] { return solar::monthdays(s.month, solar::year(s.year)->leap); });
    const year_month_day& g = d.gregorian;
    match(Calendar::gregorian, static_cast<int>(g.year()),
          static_cast<int>(static_cast<unsigned>(g.month())),
          static_cast<int>(static_cast<unsigned>(g.day())), [&] {
              return static_cast<int>(
                  static_cast<unsigned>(year_month_day_last{g.year() / g.month() / last}.day()));
          });
    if (const std::optional<lunar::Date>& l = d.lunar)
        match(Calendar::lunar, l->year, l->month, l->day,
              [&] { return months_.length(l->year, l->month); });
    if (count == 0)
        return 0;
    std::size_t written = 0;
    for (std::size_t n = 0; n < count && written < out.size(); ++n) {
        const Filed& f = rules_[found[n]];
        // An occasion that is the day's holiday already is said once.
        if (f.occasion &&
            std::any_of(found.begin(), found.begin() + static_cast<long>(n),
                        [&](unsigned k) { return rules_[k].holiday && rules_[k].id == f.id; }))
            continue;
        out[written++] = {f.id, f.holiday, f.extra};
    }
    return written;
}

bool DayRules::any(const Dates& day) const {
    std::array<Match, 1> one;
    return find(day, one) > 0;
}

} // namespace holidays
