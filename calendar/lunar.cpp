#include "calendar/lunar.h"

#include "calendar/civil.h"
#include "calendar/lunartable.h"
#include "calendar/skytable.h"

#include <algorithm>
#include <array>

namespace lunar {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

static_assert(skytable::years == lastyear);

// Each count's years, and after them the day its last year ends: every
// question is a look at a year or two of these, built when the program is
// compiled (a year at a time, as a month at a time would be past what a
// compiler evaluates).
using Years = std::array<Year, lastyear + 1>;
constexpr int monthcount = lastyear * 12;

constexpr int epochday = static_cast<int>(civil::epoch.time_since_epoch().count());

// The 30-day months among a year's first ones, in its word's low bits: a
// look in a table, as popcount is no instruction of the machines built for.
constexpr std::array<std::uint8_t, 4096> onesof = [] {
    std::array<std::uint8_t, 4096> t{};
    for (std::size_t x = 1; x < t.size(); ++x)
        t[x] = static_cast<std::uint8_t>(t[x / 2] + (x & 1));
    return t;
}();
constexpr int ones(unsigned x) {
    return onesof[x & 0xfffu];
}

// Days from 1 Muharram to the first of month m (from 0) of a year.
constexpr int monthstart(unsigned thirty, int m) {
    return 29 * m + ones(thirty & ((1u << m) - 1));
}

constexpr int yearlength(unsigned thirty) {
    return 29 * 12 + ones(thirty & 0xfffu);
}

// Month k (from 0, over the whole calendar)'s first day and length.
constexpr int startof(const Year* ys, int k) {
    const Year& y = ys[k / 12];
    return y.first + monthstart(y.thirty, k % 12);
}
constexpr int lengthof(const Year* ys, int k) {
    return 29 + ((ys[k / 12].thirty >> (k % 12)) & 1);
}
constexpr void setlength(Year* ys, int k, int length) {
    auto bit = static_cast<std::uint16_t>(1u << (k % 12));
    std::uint16_t& word = ys[k / 12].thirty;
    word = static_cast<std::uint16_t>(length == 30 ? word | bit : word & ~bit);
}
// The first days of years (from 0) from..to, after their lengths changed.
constexpr void refirst(Year* ys, int from, int to) {
    for (int y = std::max(from, 1); y <= std::min(to, lastyear); ++y)
        ys[y].first = ys[y - 1].first + yearlength(ys[y - 1].thirty);
}

constexpr Years civilyears = [] {
    Years ys{};
    for (int y = 1; y <= lastyear + 1; ++y)
        ys[static_cast<std::size_t>(y - 1)] = {
            static_cast<std::int32_t>(epochday + civil::yearstart(y)),
            static_cast<std::uint16_t>(civil::leap(y) ? 0xd55 : 0x555)};
    ys[lastyear].thirty = 0;
    return ys;
}();

// The sky's own months, from 1 Muharram 1.
constexpr Years skyyears(const skytable::Sky& sky) {
    Years ys{};
    ys[0].first = epochday;
    for (std::size_t y = 0; y < lastyear; ++y) {
        ys[y].thirty = sky.thirty[y];
        ys[y + 1].first = ys[y].first + yearlength(sky.thirty[y]);
    }
    return ys;
}

constexpr Years iransky = skyyears(skytable::iran);
constexpr Years afghansky = skyyears(skytable::afghanistan);

// The evenings alone are kept for the run: the sky's words are in its years.
using Evenings = decltype(skytable::Sky::evenings);
constexpr Evenings iranevenings = skytable::iran.evenings;
constexpr Evenings afghanevenings = skytable::afghanistan.evenings;

// Where the sky over a keeper ends the month k that began on `start`.
struct Crescent {
    const Years& own;
    const Evenings& evenings;
    constexpr int next(int k, int start) const {
        int nibble = (evenings[static_cast<std::size_t>(k / 2)] >> (k % 2 * 4)) & 15;
        int seen = startof(own.data(), k) + nibble + skytable::nibblebase;
        return std::clamp(seen, start + 29, start + 30);
    }
};

constexpr Crescent skyof(Keeper keeper) {
    return keeper == Keeper::iran ? Crescent{iransky, iranevenings}
                                  : Crescent{afghansky, afghanevenings};
}

// Month k begins on `start`, where it began on `was`: it and the months
// after it take the sky's ends until one begins where it did. Returns the
// last month changed (k - 1 when none was); the years' first days, and the
// calendar's end after the last month, are the caller's to put right.
constexpr int rechain(Year* ys, const Crescent& sky, int k, int start, int was) {
    for (; k < monthcount && start != was; ++k) {
        int next = sky.next(k, start);
        was += lengthof(ys, k);
        setlength(ys, k, next - start);
        start = next;
    }
    return k - 1;
}

// The table's months, as indexes from Muharram 1.
constexpr int tablefirstmonth = (table::firstyear - 1) * 12;
constexpr int lastlisted = (table::lastlistedyear - 1) * 12 + table::lastlistedmonth - 1;

// Iran's count: the civil calendar, the table, then the sky from the end
// of the table's last listed month.
constexpr Years iranyears = [] {
    Years ys = iransky;
    std::copy(civilyears.begin(), civilyears.begin() + table::firstyear - 1, ys.begin());
    // The civil Dhu al-Hijja before the table ends the day before it.
    int seam = tablefirstmonth - 1;
    setlength(ys.data(), seam, table::firstday - startof(ys.data(), seam));
    for (int k = tablefirstmonth; k < lastlisted; ++k)
        setlength(ys.data(), k,
                  29 + ((table::thirty[static_cast<std::size_t>(k / 12 - tablefirstmonth / 12)] >>
                         (k % 12)) &
                        1));
    int last = rechain(ys.data(), skyof(Keeper::iran), lastlisted, table::lastlistedday,
                       startof(iransky.data(), lastlisted));
    refirst(ys.data(), table::firstyear - 1, last / 12 + 1);
    return ys;
}();

static_assert(table::firstday - startof(civilyears.data(), tablefirstmonth - 1) == 29 ||
                  table::firstday - startof(civilyears.data(), tablefirstmonth - 1) == 30,
              "the civil Dhu al-Hijja before the table must end the day before it");
static_assert(iranyears[table::firstyear - 1].first == table::firstday);
static_assert(startof(iranyears.data(), lastlisted) == table::lastlistedday,
              "the table's months must meet its last listed one");

constexpr std::array<std::array<const Years*, 3>, 2> compiledyears{{
    {&iranyears, &iransky, &civilyears},
    {&afghansky, &afghansky, &civilyears},
}};

// A keeper's months before this one end where the next begins, as Iran's
// table (and the civil calendar before it) has them; from it on, the sky
// gives their ends.
constexpr int keepsend(Keeper keeper) {
    return keeper == Keeper::iran ? lastlisted : 0;
}

constinit std::array<Months, 2> run{Months(iranyears.data()), Months(afghansky.data())};

} // namespace

sys_days firstday() {
    return civil::epoch;
}

std::optional<Date> Months::date(sys_days day) const {
    long count = day.time_since_epoch().count();
    if (count < years_[0].first || count >= years_[lastyear].first)
        return std::nullopt;
    auto n = static_cast<int>(count);
    // The civil calendar's year, which begins within days of the count's.
    int y = static_cast<int>((30L * (n - epochday) + 10646) / 10631) - 1;
    y = std::clamp(y, 0, lastyear - 1);
    while (years_[y].first > n)
        --y;
    while (years_[y + 1].first <= n)
        ++y;
    int inyear = n - years_[y].first;
    unsigned thirty = years_[y].thirty;
    // The civil month's, which is the month or one of its neighbours
    // whatever the year's word.
    int m = std::min(2 * inyear / 59, 11);
    int start = monthstart(thirty, m);
    if (start > inyear) {
        --m;
        start -= 29 + static_cast<int>((thirty >> m) & 1);
    } else if (int next = start + 29 + static_cast<int>((thirty >> m) & 1);
               m < 11 && next <= inyear) {
        ++m;
        start = next;
    }
    return Date{y + 1, m + 1, inyear - start + 1};
}

int Months::length(int year, int month) const {
    if (!inrange(year) || month < 1 || month > 12)
        return 0;
    return lengthof(years_, (year - 1) * 12 + month - 1);
}

int Months::dayofyear(const Date& date) const {
    if (!inrange(date.year) || date.month < 1 || date.month > 12)
        return 0;
    return monthstart(years_[date.year - 1].thirty, date.month - 1) + date.day;
}

std::optional<sys_days> Months::day(const Date& date) const {
    if (date.day < 1 || date.day > length(date.year, date.month))
        return std::nullopt;
    return sys_days{days{startof(years_, (date.year - 1) * 12 + date.month - 1) + date.day - 1}};
}

Months compiled(Keeper keeper, Count count) {
    return Months(
        compiledyears[static_cast<std::size_t>(keeper)][static_cast<std::size_t>(count)]->data());
}

std::optional<Refusal> Corrected::correct(int year, int month, sys_days first) {
    const Year* ys = months().years_;
    long n = first.time_since_epoch().count();
    // The calendar's first month begins it, and stays.
    if (!inrange(year) || month < 1 || month > 12 || (year == firstyear && month == 1) ||
        n < ys[0].first || n >= ys[lastyear].first)
        return Refusal{Refusal::Why::range};
    int k = (year - 1) * 12 + month - 1;
    long before = n - startof(ys, k - 1);
    if (before != 29 && before != 30)
        return Refusal{Refusal::Why::length, (k - 1) / 12 + 1, (k - 1) % 12 + 1, before};
    bool keeps = k < keepsend(keeper_);
    long length = keeps ? startof(ys, k + 1) - n : 0;
    if (keeps && length != 29 && length != 30)
        return Refusal{Refusal::Why::length, year, month, length};
    if (years_.empty()) {
        const Years& base = *compiledyears[static_cast<std::size_t>(keeper_)]
                                          [static_cast<std::size_t>(Count::iran)];
        years_.assign(base.begin(), base.end());
    }
    Year* mine = years_.data();
    int was = startof(mine, k);
    setlength(mine, k - 1, static_cast<int>(before));
    int last = k;
    if (keeps)
        setlength(mine, k, static_cast<int>(length));
    else
        last = rechain(mine, skyof(keeper_), k, static_cast<int>(n), was);
    refirst(mine, (k - 1) / 12 + 1, std::max(last, k - 1) / 12 + 1);
    return std::nullopt;
}

Months Corrected::months() const {
    return years_.empty() ? compiled(keeper_, Count::iran) : Months(years_.data());
}

Months months(Keeper keeper) {
    return run[static_cast<std::size_t>(keeper)];
}

void usemonths(Keeper keeper, Months months) {
    run[static_cast<std::size_t>(keeper)] = months;
}

} // namespace lunar
