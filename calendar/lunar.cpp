#include "calendar/lunar.h"

#include "calendar/civil.h"
#include "calendar/lunartable.h"

#include <array>
#include <cstdint>

namespace lunar {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::size_t tablemonths = table::thirty.size() * 12;

// The first day of each of the table's months, in days from the first
// one's, and the day after its last: a day's month is found by its number.
constexpr std::array<std::uint32_t, tablemonths + 1> starts = [] {
    std::array<std::uint32_t, tablemonths + 1> s{};
    unsigned day = 0;
    for (std::size_t k = 0; k < tablemonths; ++k) {
        s[k] = day;
        day += 29 + ((table::thirty[k / 12] >> (k % 12)) & 1u);
    }
    s[tablemonths] = day;
    return s;
}();

constexpr sys_days tablefirst{days{table::firstday}};
constexpr sys_days tableend = tablefirst + days{starts[tablemonths]};
constexpr sys_days civilday(int year, int month) {
    return civil::epoch + days{civil::yearstart(year) + civil::monthstart(month)};
}
// The civil Dhu al-Hijja before the table, which ends the day before it.
constexpr sys_days seam = civilday(table::firstyear - 1, 12);
constexpr sys_days lastday = civilday(lastyear + 1, 1) - days{1};
static_assert(tableend == civilday(table::lastyear + 1, 1),
              "the table must end where a civil year begins");
static_assert(tablefirst - seam == days{29} || tablefirst - seam == days{30});

constexpr bool intable(int year) {
    return year >= table::firstyear && year <= table::lastyear;
}

constexpr std::size_t index(int year, int month) {
    return static_cast<std::size_t>((year - table::firstyear) * 12 + month - 1);
}

// A mean lunar month, in ten-thousandths of a day.
constexpr long meanmonth = 295306;

} // namespace

sys_days firstday() {
    return civil::epoch;
}

std::optional<Date> Months::date(sys_days day) const {
    if (day < civil::epoch || day > lastday)
        return std::nullopt;
    if (count_ == Count::civil) {
        civil::Place p = civil::date((day - civil::epoch).count());
        return Date{p.year, p.month, p.day};
    }
    if (day >= tablefirst && day < tableend) {
        auto n = static_cast<unsigned>((day - tablefirst).count());
        // The mean month puts it within a month of its own: a step or two.
        std::size_t k = n * 10000ul / meanmonth;
        k = k < tablemonths ? k : tablemonths - 1;
        while (starts[k + 1] <= n)
            ++k;
        while (starts[k] > n)
            --k;
        return Date{table::firstyear + static_cast<int>(k / 12), static_cast<int>(k % 12) + 1,
                    static_cast<int>(n - starts[k]) + 1};
    }
    if (day >= seam && day < tablefirst)
        return Date{table::firstyear - 1, 12, static_cast<int>((day - seam).count()) + 1};
    civil::Place p = civil::date((day - civil::epoch).count());
    return Date{p.year, p.month, p.day};
}

int Months::length(int year, int month) const {
    if (!inrange(year) || month < 1 || month > 12)
        return 0;
    if (count_ == Count::civil)
        return civil::monthdays(year, month);
    if (intable(year)) {
        std::size_t k = index(year, month);
        return starts[k + 1] - starts[k];
    }
    if (year == table::firstyear - 1 && month == 12)
        return static_cast<int>((tablefirst - seam).count());
    return civil::monthdays(year, month);
}

int Months::dayofyear(const Date& date) const {
    if (count_ == Count::iran && intable(date.year))
        return static_cast<int>(starts[index(date.year, date.month)] -
                                starts[index(date.year, 1)]) +
               date.day;
    return civil::monthstart(date.month) + date.day;
}

std::optional<sys_days> Months::day(const Date& date) const {
    if (date.day < 1 || date.day > length(date.year, date.month))
        return std::nullopt;
    sys_days first = count_ == Count::iran && intable(date.year)
                         ? tablefirst + days{starts[index(date.year, date.month)]}
                         : civilday(date.year, date.month);
    return first + days{date.day - 1};
}

} // namespace lunar
