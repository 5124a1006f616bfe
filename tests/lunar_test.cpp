// The lunar calendar's three counts: Iran's against the published lists
// of its months, read here on their own (not through the table the build
// makes of them), and after them against the sky's rule; the sky's against
// the build's header of evenings, read here; the civil one against ICU's
// islamic-civil; and the user's corrections laid over Iran's and
// Afghanistan's months.

#include "app/lunarmonths.h"
#include "calendar/lunar.h"
#include "calendar/skytable.h"
#include "calendar/solar.h"
#include "oracle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

using namespace std::chrono;

using lunar::Count;
using lunar::Keeper;
using oracle::Listed;

// Parsed once, on the first call, and shared by the tests. The map is ordered by (year, month), so
// neighbours are successive months and rbegin() is the last listed one; the tests lean on both.
const std::map<std::pair<int, int>, Listed>& listed() {
    static const auto months = oracle::listedlunarmonths();
    return months;
}

sys_days ymd(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

// Lets a failed assertion print an empty optional instead of dereferencing it.
std::string show(const std::optional<lunar::Date>& d) {
    if (!d)
        return "nothing";
    return std::to_string(d->year) + "/" + std::to_string(d->month) + "/" + std::to_string(d->day);
}

// Months counted from 0 at Muharram 1.
constexpr int monthcount = lunar::lastyear * 12;
// 17373, for example, gives 17373 / 12 + 1 = 1448 and 17373 % 12 + 1 = 10, that is 1448/10.
std::pair<int, int> monthof(int k) {
    return {k / 12 + 1, k % 12 + 1};
}
// The inverse of monthof: 1448/10 gives 1447 * 12 + 9 = 17373. Nothing is range-checked; a month
// 13 would come out as the next year's Muharram.
int indexof(std::pair<int, int> month) {
    return (month.first - 1) * 12 + month.second - 1;
}
// Dereferences the optional unchecked, so k must be a month the calendar has: 0 to monthcount - 1.
sys_days startof(const lunar::Months& months, int k) {
    auto [y, m] = monthof(k);
    return *months.first(y, m);
}
int lengthof(const lunar::Months& months, int k) {
    auto [y, m] = monthof(k);
    return months.length(y, m);
}
// The day after month k, the first of the next or the calendar's end.
sys_days endof(const lunar::Months& months, int k) {
    // Reckoned from the month's own start and length, not as startof(k + 1), since the last month
    // has no next one to ask for.
    return startof(months, k) + days{lengthof(months, k)};
}

// Iran's count without any correction: the thing under test in the first half and the base the
// corrected months are compared with in the second.
const lunar::Months iran = lunar::compiled(Keeper::iran, Count::iran);

// The sky's months and evenings as the build's header gives them: each
// month's first day in the sky's own count, and where a month that began
// on any day ends, by the rule the header comes with.
struct Sky {
    // Held by reference, so the header's table must outlive this object.
    const lunar::skytable::Sky& header;
    std::vector<sys_days> starts; // months 0..monthcount, the last the calendar's end
    explicit Sky(const lunar::skytable::Sky& h) : header(h) {
        sys_days day = lunar::firstday();
        // Goes one step past the last month so that starts also gets the calendar's end; a month's
        // end is then starts[k + 1] for the last month too.
        for (int k = 0; k <= monthcount; ++k) {
            starts.push_back(day);
            // Each year is one element of thirty and each month one bit, set for 30 days and clear
            // for 29: k = 14, month 2/3, is bit 2 of element 1. The guard keeps the extra round
            // from reading past the table.
            if (k < monthcount)
                day +=
                    days{29 + ((header.thirty[static_cast<std::size_t>(k / 12)] >> (k % 12)) & 1)};
        }
    }
    // Where month k ends if it began on start, which may differ from the sky's own start. Two
    // months share an element of evenings, the even k in the low four bits and the odd in the
    // high: k = 5 is the high half of element 2. The value counts days from the sky's start of the
    // month, not from the start passed in.
    sys_days next(int k, sys_days start) const {
        int nibble = (header.evenings[static_cast<std::size_t>(k / 2)] >> (k % 2 * 4)) & 15;
        sys_days seen =
            starts[static_cast<std::size_t>(k)] + days{nibble + lunar::skytable::nibblebase};
        // Whatever the evening says, the month keeps 29 or 30 days. If the sky's month starts on
        // day 0 and ends on day 30, one begun on day 1 may end on day 30 or 31; it ends on 30 with
        // 29 days, and is back in step with the sky.
        return std::clamp(seen, start + days{29}, start + days{30});
    }
};

// Both are built on the first call and kept, so the references returned stay good. The local iran
// hides the Months of the same name above.
const Sky& skyover(Keeper keeper) {
    static const Sky iran(lunar::skytable::iran), afghanistan(lunar::skytable::afghanistan);
    return keeper == Keeper::iran ? iran : afghanistan;
}

// Each month of `months` from k on that begins elsewhere than in `base`
// ends where the sky says; the first that begins where base's does comes
// within a year, and from there on they are base's. Returns that month.
int rejoins(const lunar::Months& months, const lunar::Months& base, const Sky& sky, int k) {
    // Kept for the distance check below, as k itself moves on to the month where the two meet.
    int from = k;
    // The bound is tested before startof, which may not be asked for month monthcount. If the
    // starts already agree at k, nothing is walked and k is returned; a result of monthcount means
    // they never met.
    for (; k < monthcount && startof(months, k) != startof(base, k); ++k) {
        EXPECT_EQ(endof(months, k), sky.next(k, startof(months, k)))
            << show(months.date(startof(months, k)));
    }
    EXPECT_LE(k - from, 12) << "the months do not meet again after " << from;
    // Meeting once is not enough: all months after it must have base's start and length. The break
    // at the first difference keeps one shift from being reported for thousands of months.
    for (int j = k; j < monthcount; ++j) {
        EXPECT_EQ(startof(months, j), startof(base, j)) << j;
        EXPECT_EQ(lengthof(months, j), lengthof(base, j)) << j;
        if (startof(months, j) != startof(base, j) || lengthof(months, j) != lengthof(base, j))
            break;
    }
    return k;
}

// A month's length is not in the lists; it is the distance to the next listed start. The loop
// therefore stops one short of the end, and the last month gets only its first day checked.
TEST(Lunar, EveryDayOfTheListsBothWays) {
    const auto& months = listed();
    // An assertion, not an expectation: begin() is dereferenced next, and std::next(at) in the
    // loop needs at least one month.
    ASSERT_GT(months.size(), 2000u);
    EXPECT_EQ(months.begin()->first, std::pair(1265, 1));
    for (auto at = months.begin(); std::next(at) != months.end(); ++at) {
        auto [y, m] = at->first;
        sys_days first = at->second.first, next = std::next(at)->second.first;
        // A month left out of the lists would show here as a length of about 59 days, which no
        // month in the count can match.
        int length = static_cast<int>((next - first).count());
        ASSERT_EQ(iran.length(y, m), length) << y << "/" << m;
        for (int d = 1; d <= length; ++d) {
            sys_days day = first + days{d - 1};
            ASSERT_EQ(iran.date(day), (lunar::Date{y, m, d})) << y << "/" << m << "/" << d;
            ASSERT_EQ(iran.day({y, m, d}), day) << y << "/" << m << "/" << d;
        }
        // One day too many must be refused, not carried over into the next month.
        EXPECT_FALSE(iran.day({y, m, length + 1})) << y << "/" << m;
        sys_days newyear = months.at({y, 1}).first;
        // The day of the year counts from 1, hence the + 1: 1 Muharram is day 1, and 1 Safar after
        // a Muharram of 30 days is day 31.
        ASSERT_EQ(iran.dayofyear({y, m, 1}), (first - newyear).count() + 1) << y << "/" << m;
    }
    // The last listed month begins where it says; its end is the sky's.
    auto [y, m] = months.rbegin()->first;
    EXPECT_EQ(iran.day({y, m, 1}), months.rbegin()->second.first);
}

// Walks more than a million days one by one, each converted to a date and back. Assertions are
// used inside the loop so that an error in the arithmetic stops at the first wrong day.
TEST(Lunar, TheCivilCountIsIcusEverywhere) {
    oracle::IcuCivil icu;
    const lunar::Months civil = lunar::compiled(Keeper::iran, Count::civil);
    const lunar::Months afghan = lunar::compiled(Keeper::afghanistan, Count::civil);
    // The calendar's last day: that of the solar calendar's last year, or after.
    sys_days last = *civil.day({lunar::lastyear, 12, civil.length(lunar::lastyear, 12)});
    // The 366th day counted from the year's start: its last day in a leap year, and the day after
    // it in a common one. Either way the lunar calendar must reach it.
    sys_days solarlast = solar::year(solar::lastyear)->start + days{365};
    EXPECT_GE(last, solarlast);
    EXPECT_EQ(civil.date(last + days{1}), std::nullopt);
    for (sys_days day = lunar::firstday(); day <= last; day += days{1}) {
        oracle::IcuCivil::Date want = icu.date(day);
        std::optional<lunar::Date> got = civil.date(day);
        // got is tested first, so the fields are read only when there is a date. As a failure
        // leaves the test, the lines below may dereference got freely.
        ASSERT_TRUE(got && got->year == want.year && got->month == want.month &&
                    got->day == want.day)
            << oracle::text(year_month_day{day}) << ": " << show(got) << ", ICU " << want.year
            << "/" << want.month << "/" << want.day;
        ASSERT_EQ(civil.day(*got), day) << show(got);
        ASSERT_EQ(civil.dayofyear(*got), (day - *civil.day({got->year, 1, 1})).count() + 1)
            << show(got);
        // The civil count is plain arithmetic, so it must not depend on the keeper.
        ASSERT_EQ(afghan.date(day), got);
    }
    // The day is fixed twice, by ICU and by the proleptic Gregorian date; 19 July 622 there is 16
    // July in the Julian calendar.
    EXPECT_EQ(lunar::firstday(), icu.gregorian(1, 1, 1));
    EXPECT_EQ(lunar::firstday(), ymd(622, 7, 19));
}

TEST(Lunar, BeforeTheListsIranIsCivilAndTheSeamsLoseNoDayAndRepeatNone) {
    const lunar::Months civil = lunar::compiled(Keeper::iran, Count::civil);
    const auto& months = listed();
    sys_days tablefirst = months.begin()->second.first;
    // Every day but Dhu al-Hijja 1264, the seam, which has a day more.
    sys_days seam = tablefirst - days{30};
    // Stops before the seam, the one month where the two counts differ in length: 29 days in the
    // civil count, 30 here, since the lists start a day after the civil Muharram 1265.
    for (sys_days day = lunar::firstday(); day < seam; day += days{1})
        ASSERT_EQ(iran.date(day), civil.date(day)) << oracle::text(year_month_day{day});
    EXPECT_EQ(iran.length(1264, 12), 30);
    EXPECT_EQ(iran.date(tablefirst - days{1}), (lunar::Date{1264, 12, 30}));
    // The seam month still begins on the civil day, so its extra day lies at its end.
    EXPECT_EQ(iran.day({1264, 12, 1}), civil.day({1264, 12, 1}));
    // After the last listed month, the next one where the sky says.
    auto last = months.rbegin();
    auto [y, m] = last->first;
    sys_days end = endof(iran, indexof(last->first));
    // next is given the listed start, not the sky's: the last listed month may have begun on
    // another day than the sky's own.
    EXPECT_EQ(end, skyover(Keeper::iran).next(indexof(last->first), last->second.first));
    // After a Dhu al-Hijja comes Muharram of the next year.
    int ny = m == 12 ? y + 1 : y, nm = m == 12 ? 1 : m + 1;
    // The two sides of the boundary together: the end is day 1 of the next month, and the day
    // before it the last of this one, so no day is lost or counted twice.
    EXPECT_EQ(iran.date(end), (lunar::Date{ny, nm, 1}));
    EXPECT_EQ(iran.date(end - days{1}), (lunar::Date{y, m, iran.length(y, m)}));
}

TEST(Lunar, PastTheListsIranFollowsTheSkyToTheEnd) {
    const lunar::Months sky = lunar::compiled(Keeper::iran, Count::sky);
    // Starts at the last listed month, whose start is the lists' but whose end is already the
    // sky's.
    int k = rejoins(iran, sky, skyover(Keeper::iran), indexof(listed().rbegin()->first));
    // Iran's count and the sky's end together, past the solar calendar.
    EXPECT_LT(k, monthcount);
    sys_days last = *iran.day({lunar::lastyear, 12, iran.length(lunar::lastyear, 12)});
    // starts.back() is the day after the last month, hence the day added to last.
    EXPECT_EQ(last + days{1}, skyover(Keeper::iran).starts.back());
    EXPECT_GE(last, solar::year(solar::lastyear)->start + days{365});
    EXPECT_EQ(iran.date(last + days{1}), std::nullopt);
}

TEST(Lunar, TheSkyCountIsTheSkysOwnMonthsWhateverTheTableSays) {
    for (Keeper keeper : {Keeper::iran, Keeper::afghanistan}) {
        const Sky& header = skyover(keeper);
        const lunar::Months sky = lunar::compiled(keeper, Count::sky);
        for (int k = 0; k < monthcount; ++k) {
            auto [y, m] = monthof(k);
            sys_days first = header.starts[static_cast<std::size_t>(k)];
            ASSERT_EQ(sky.first(y, m), first) << y << "/" << m;
            // Ties the header's two tables together: for a month begun on the sky's own day, the
            // evenings must give the same end as the bits for 30 days.
            ASSERT_EQ(header.starts[static_cast<std::size_t>(k) + 1], header.next(k, first));
            int length = sky.length(y, m);
            ASSERT_EQ(sky.date(first), (lunar::Date{y, m, 1}));
            ASSERT_EQ(sky.date(first + days{length - 1}), (lunar::Date{y, m, length}));
            ASSERT_EQ(sky.dayofyear({y, m, 1}), (first - *sky.first(y, 1)).count() + 1);
        }
        EXPECT_EQ(sky.date(header.starts.back()), std::nullopt);
        // Afghanistan, which has no table, counts the sky's months.
        if (keeper == Keeper::afghanistan) {
            const lunar::Months afghan = lunar::compiled(keeper, Count::iran);
            // Compares the last day of each month, which settles its length and where the next
            // begins. The round for k = 0 asks for the day before the calendar, where both have no
            // date.
            for (int k = 0; k <= monthcount; k += 1)
                ASSERT_EQ(afghan.date(header.starts[static_cast<std::size_t>(k)] - days{1}),
                          sky.date(header.starts[static_cast<std::size_t>(k)] - days{1}));
        }
    }
    // Over Iran's table the sky has months of its own.
    const lunar::Months sky = lunar::compiled(Keeper::iran, Count::sky);
    // Guards against Count::sky quietly handing out the table: at least one listed month must
    // begin on another day in the sky's count.
    int differ = 0;
    for (const auto& [month, l] : listed())
        differ += sky.first(month.first, month.second) != l.first;
    EXPECT_GT(differ, 0);
}

TEST(Lunar, PublishedFacts) {
    // Dereferenced unchecked, so only dates that exist in the solar calendar may be passed.
    auto onsolar = [](int y, int m, int d) { return *solar::togregorian({y, m, d}); };
    // Eid al-Fitr 1446 on 11 Farvardin 1404; Ashura 1447 on 15 Tir 1404.
    EXPECT_EQ(iran.date(onsolar(1404, 1, 11)), (lunar::Date{1446, 10, 1}));
    EXPECT_EQ(iran.date(onsolar(1404, 4, 15)), (lunar::Date{1447, 1, 10}));
    auto yeardays = [](int y) {
        int n = 0;
        for (int m = 1; m <= 12; ++m)
            n += iran.length(y, m);
        return n;
    };
    // 353 days are five months of 30 and seven of 29: 150 + 203.
    EXPECT_EQ(yeardays(1267), 353);
    EXPECT_EQ(yeardays(1401), 353);
    // The longest runs of 30-day and of 29-day months.
    int longest30 = 0, longest29 = 0, run = 0, last = 0;
    // Ends with 1447, the last year whose months all have both ends in the lists. run and last are
    // not reset at a new year, so a run may cross from Dhu al-Hijja into Muharram.
    for (int y = 1265; y <= 1447; ++y)
        for (int m = 1; m <= 12; ++m) {
            int n = iran.length(y, m);
            // last starts at 0, which is no month's length, so the first month begins a run of 1.
            // Lengths 30, 30, 29 give runs 1, 2, 1.
            run = n == last ? run + 1 : 1;
            last = n;
            (n == 30 ? longest30 : longest29) = std::max(n == 30 ? longest30 : longest29, run);
        }
    EXPECT_EQ(longest30, 5);
    EXPECT_EQ(longest29, 3);
}

TEST(Lunar, TheStarredMonthsBeginOnTheObservedDay) {
    // The months whose start was seen on another day than the calendar said.
    const std::map<std::pair<int, int>, sys_days> observed{
        {{1330, 9}, ymd(1912, 8, 14)},   {{1378, 10}, ymd(1959, 4, 9)},
        {{1401, 9}, ymd(1981, 7, 3)},    {{1423, 9}, ymd(2002, 11, 7)},
        {{1425, 10}, ymd(2004, 11, 14)}, {{1426, 9}, ymd(2005, 10, 5)},
        {{1432, 9}, ymd(2011, 8, 2)},    {{1440, 9}, ymd(2019, 5, 7)},
        {{1443, 10}, ymd(2022, 5, 3)},
    };
    std::map<std::pair<int, int>, sys_days> starred;
    for (const auto& [month, l] : listed())
        if (l.starred)
            starred[month] = l.first;
    // Comparing whole maps catches a star too many as well as one missing or on another day.
    EXPECT_EQ(starred, observed);
    for (const auto& [month, day] : observed) {
        EXPECT_EQ(iran.date(day), (lunar::Date{month.first, month.second, 1}));
        // Taking 1 from the month works because the observed months are all 9 or 10; a Muharram
        // here would need the year before.
        EXPECT_EQ(iran.date(day - days{1})->month, month.second - 1);
    }
}

TEST(Lunar, WhatIsNoDay) {
    for (Keeper keeper : {Keeper::iran, Keeper::afghanistan})
        for (Count count : {Count::iran, Count::sky, Count::civil}) {
            const lunar::Months months = lunar::compiled(keeper, count);
            EXPECT_EQ(months.date(lunar::firstday() - days{1}), std::nullopt);
            EXPECT_EQ(months.date(lunar::firstday()), (lunar::Date{1, 1, 1}));
            // Years near the ends of what std::chrono::year holds, far outside the calendar on
            // both sides, must give no date rather than an index out of the tables.
            EXPECT_EQ(months.date(ymd(-30000, 1, 1)), std::nullopt);
            EXPECT_EQ(months.date(ymd(30000, 1, 1)), std::nullopt);
            // Each breaks one rule: year, month or day too small or too large. Day 31 is past the
            // end of a month in any of the counts, so the same list serves all six pairs.
            for (lunar::Date d :
                 {lunar::Date{0, 12, 29}, lunar::Date{1, 0, 1}, lunar::Date{1, 13, 1},
                  lunar::Date{1, 1, 0}, lunar::Date{1264, 12, 31}, lunar::Date{1446, 9, 31},
                  lunar::Date{lunar::lastyear + 1, 1, 1}, lunar::Date{-5, 1, 1}})
                EXPECT_EQ(months.day(d), std::nullopt) << d.year << "/" << d.month << "/" << d.day;
            // For a month that does not exist, length and dayofyear answer 0 instead of an
            // optional, so 0 must never be a real answer.
            EXPECT_EQ(months.length(0, 1), 0);
            EXPECT_EQ(months.length(1446, 13), 0);
            EXPECT_EQ(months.dayofyear({0, 1, 1}), 0);
        }
    // Outside the loop because it holds for the civil arithmetic that Iran's count follows here,
    // where Safar has 29 days; in the sky's count it need not.
    EXPECT_EQ(iran.day({1, 2, 30}), std::nullopt);
}

// ---- The user's corrections ----

// A correction leaves every month as it was but the ones it names.
void samebut(const lunar::Months& months, const lunar::Months& base, int from, int to) {
    // Months from to to are left unchecked. The start of month to + 1 is not compared either: its
    // length and the start after it settle it. Passing -1, -1 exempts no month's length, and a to
    // of monthcount leaves only the months before from to compare. An assertion here ends this
    // helper, not the test that called it.
    for (int k = 0; k < monthcount; ++k) {
        if (k >= from && k <= to)
            continue;
        ASSERT_EQ(lengthof(months, k), lengthof(base, k)) << k;
        if (k < from || k > to + 1) {
            ASSERT_EQ(startof(months, k), startof(base, k)) << k;
        }
    }
}

TEST(LunarCorrections, InsideTheTableAMonthMovesAndTheMonthBeforeItTakesUp) {
    // Months of the lists whose first day can move a day: later when the
    // month before has 29 days and it 30, earlier the other way round.
    std::vector<std::pair<int, int>> later, earlier;
    // Starting points spread over the lists; from each, the loops take the first month that fits.
    // They have no bound of their own, so a fitting month must follow each point.
    for (auto [y, m] : {std::pair{1400, 1}, std::pair{1420, 6}, std::pair{1446, 2}}) {
        for (int k = indexof({y, m});; ++k) {
            int before = lengthof(iran, k - 1), length = lengthof(iran, k);
            // Moved a day later, 29 and 30 days become 30 and 29. Other pairs would give a month
            // of 28 or 31 days, which is refused.
            if (before == 29 && length == 30) {
                later.push_back(monthof(k));
                break;
            }
        }
        for (int k = indexof({y, m});; ++k) {
            int before = lengthof(iran, k - 1), length = lengthof(iran, k);
            if (before == 30 && length == 29 && k % 12 != 0) {
                earlier.push_back(monthof(k));
                break;
            }
        }
    }
    // And a Muharram, which moves the year's first day.
    for (int k = indexof({1430, 1});; k += 12)
        if (lengthof(iran, k - 1) == 29 && lengthof(iran, k) == 30) {
            later.push_back(monthof(k));
            break;
        }
    for (int shift : {1, -1})
        for (auto [y, m] : shift == 1 ? later : earlier) {
            // A fresh object for each month, so that one correction cannot make room for the next
            // or hide its effect.
            lunar::Corrected c(Keeper::iran);
            int k = indexof({y, m});
            sys_days first = startof(iran, k) + days{shift};
            ASSERT_EQ(c.correct(y, m, first), std::nullopt) << y << "/" << m;
            lunar::Months months = c.months();
            EXPECT_EQ(months.first(y, m), first);
            // The day goes from one month to the other: their sum stays the same, and the month
            // after them keeps its listed start.
            EXPECT_EQ(lengthof(months, k - 1), lengthof(iran, k - 1) + shift);
            EXPECT_EQ(lengthof(months, k), lengthof(iran, k) - shift);
            EXPECT_EQ(months.date(first), (lunar::Date{y, m, 1}));
            EXPECT_EQ(months.date(first - days{1})->day, lengthof(iran, k - 1) + shift);
            // Counted from the corrected year's first day, which matters for the Muharram, where
            // both move together.
            EXPECT_EQ(months.dayofyear({y, m, 1}), (first - *months.first(y, 1)).count() + 1);
            samebut(months, iran, k - 1, k);
        }
}

TEST(LunarCorrections, PastTheTableAMonthMovesAndTheSkyTakesOverAgain) {
    struct Case {
        Keeper keeper;
        std::pair<int, int> month;
    };
    int lastlisted = indexof(listed().rbegin()->first);
    for (const Case& c : std::initializer_list<Case>{
             {Keeper::iran, listed().rbegin()->first}, // the last listed month's end is the sky's
             {Keeper::iran, monthof(lastlisted + 1)},
             {Keeper::iran, {1500, 7}},
             {Keeper::afghanistan, {1400, 5}}, // Afghanistan's months are the sky's anywhere
             {Keeper::afghanistan, {lunar::lastyear, 12}},
         }) {
        const lunar::Months base = lunar::compiled(c.keeper, Count::iran);
        int k = indexof(c.month);
        // A day later or earlier, as the month before it can take.
        int shift = lengthof(base, k - 1) == 29 ? 1 : -1;
        sys_days first = startof(base, k) + days{shift};
        lunar::Corrected corrected(c.keeper);
        ASSERT_EQ(corrected.correct(c.month.first, c.month.second, first), std::nullopt)
            << c.month.first << "/" << c.month.second;
        lunar::Months months = corrected.months();
        EXPECT_EQ(startof(months, k), first);
        EXPECT_EQ(lengthof(months, k - 1), lengthof(base, k - 1) + shift);
        // Month k keeps its new start and ends by the sky's rule, so the shift dies out within a
        // year instead of running to the calendar's end.
        rejoins(months, base, skyover(c.keeper), k);
        // With monthcount as the upper bound only the months before k - 1 are compared; the later
        // ones are left to rejoins.
        samebut(months, base, k - 1, monthcount);
        // The last month moved moves the calendar's end with it.
        sys_days end = endof(months, monthcount - 1);
        EXPECT_EQ(months.date(end - days{1}),
                  (lunar::Date{lunar::lastyear, 12, lengthof(months, monthcount - 1)}));
        EXPECT_EQ(months.date(end), std::nullopt);
    }
    // Extensions one after another, as a year's list would come.
    lunar::Corrected c(Keeper::iran);
    sys_days day = listed().rbegin()->second.first;
    // Each date is 30 or 29 days after the one before, starting from the last listed month. A
    // correction is thus measured against those already taken, not against the compiled months.
    for (int k = lastlisted + 1, n = 0; n < 12; ++k, ++n) {
        day += days{n % 2 == 0 ? 30 : 29};
        auto [y, m] = monthof(k);
        ASSERT_EQ(c.correct(y, m, day), std::nullopt) << y << "/" << m;
        EXPECT_EQ(c.months().first(y, m), day);
    }
    // The last listed month is exempt too, since the first of these corrections sets its end.
    samebut(c.months(), iran, lastlisted, monthcount);
}

TEST(LunarCorrections, WhatIsRefusedChangesNothing) {
    using Why = lunar::Refusal::Why;
    int lastlisted = indexof(listed().rbegin()->first);
    // lm + 1 is used below for the month after the last listed one, which holds only while lm is
    // under 12.
    auto [ly, lm] = monthof(lastlisted);
    sys_days lastfirst = startof(iran, lastlisted);
    // A month of the lists of 29 days after one of 29: a day later would
    // make it 28, its end being the next one's listed first day.
    int k = indexof({1440, 1});
    while (lengthof(iran, k - 1) != 29 || lengthof(iran, k) != 29)
        ++k;
    auto [ty, tm] = monthof(k);
    struct Case {
        int year, month;
        sys_days first;
        std::optional<lunar::Refusal> refused;
    };
    // A refusal for length names the month that would go wrong and its days: the one before when
    // the gap to it is off, the month itself when its fixed end comes too near. One for range
    // names nothing. A date outside the calendar, such as the year 9000, is a matter of range, not
    // of an enormous length.
    for (const Case& c : std::initializer_list<Case>{
             {ly, lm + 1, lastfirst + days{28}, lunar::Refusal{Why::length, ly, lm, 28}},
             {ly, lm + 1, lastfirst + days{31}, lunar::Refusal{Why::length, ly, lm, 31}},
             {ly, lm + 1, lastfirst + days{400}, lunar::Refusal{Why::length, ly, lm, 400}},
             {ty, tm, startof(iran, k) + days{1}, lunar::Refusal{Why::length, ty, tm, 28}},
             {1, 1, lunar::firstday(), lunar::Refusal{Why::range}},
             {1, 2, lunar::firstday() - days{5}, lunar::Refusal{Why::range}},
             {0, 5, lastfirst, lunar::Refusal{Why::range}},
             {lunar::lastyear + 1, 1, lastfirst, lunar::Refusal{Why::range}},
             {1448, 13, lastfirst, lunar::Refusal{Why::range}},
             {1448, 0, lastfirst, lunar::Refusal{Why::range}},
             {1448, 5, ymd(9000, 1, 1), lunar::Refusal{Why::range}},
         }) {
        lunar::Corrected corrected(Keeper::iran);
        std::optional<lunar::Refusal> got = corrected.correct(c.year, c.month, c.first);
        std::string what = std::to_string(c.year) + "/" + std::to_string(c.month) + " on " +
                           oracle::text(year_month_day{c.first});
        ASSERT_TRUE(got) << what;
        EXPECT_EQ(got->why, c.refused->why) << what;
        EXPECT_EQ(std::tuple(got->year, got->month, got->days),
                  std::tuple(c.refused->year, c.refused->month, c.refused->days))
            << what;
        // A refused correction must leave no trace: no month is exempt from the comparison.
        samebut(corrected.months(), iran, -1, -1);
    }
}

// ---- The corrections file's lines, as the run reads them ----

TEST(LunarFile, EachLineIsTakenOrSaysWhyNot) {
    int lastlisted = indexof(listed().rbegin()->first);
    auto text = [](sys_days d) { return oracle::text(year_month_day{d}); };
    sys_days shawwal = startof(iran, lastlisted); // 1448/10, the last listed
    const lunar::Months afghan = lunar::compiled(Keeper::afghanistan, Count::iran);
    sys_days afghanmonth = startof(afghan, indexof({1448, 11}));
    struct Line {
        std::string text, why;
    };
    // ISO dates want their zeros, which oracle::text leaves out.
    auto iso = [&](sys_days d) {
        // Pads a lone digit after a hyphen: 2027-4-9 becomes 2027-04-09. The word boundary leaves
        // -10 alone, as its 1 is followed by another digit.
        return std::regex_replace(text(d), std::regex(R"(-(\d)\b)"), "-0$1");
    };
    // One object takes all the lines in turn, so their order matters. 1448/11 is refused twice for
    // its length and then accepted, which shows that a refused line does not count as given.
    // Iran's and Afghanistan's months are ordered apart: AF 1448/11 may follow Iran's 1448/11.
    Corrections file;
    for (const Line& l : std::initializer_list<Line>{
             {"# my corrections", ""},
             {"", ""},
             {"1448/11 " + iso(shawwal + days{31}), "Shawwal 1448 would have 31 days"},
             {"1448/11 " + iso(shawwal + days{28}), "Shawwal 1448 would have 28 days"},
             {"*1448/11 " + iso(shawwal + days{30}) + "   # seen a day late", ""},
             {"1448/11 " + iso(shawwal + days{30}), "Dhuʻl-Qiʻdah 1448 is given again"},
             {"1448/10 " + iso(shawwal), "out of order: Shawwal 1448 after Dhuʻl-Qiʻdah 1448"},
             {"AF 1/1 0622-07-19", "Muharram 1 begins the calendar, and stays"},
             {"AF 2/1 0500-07-19", "0500-07-19 is no day of the lunar calendar"},
             {"AF 1448/11 " + iso(afghanmonth), ""},
             {"af 1448/12 " + iso(afghanmonth + days{30}), ""},
             {"IR 1448/12 " + iso(shawwal + days{60}), ""},
             {"XX 1449/1 2027-06-05",
              "unknown country 'XX': use IR or AF, or none for Iran's months"},
             {"1449/1",
              "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"},
             {"1449-1 2027-06-05",
              "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"},
             {"1449/1 2027/06/05",
              "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"},
             {"1449/1 2027-06-05 x",
              "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"},
             {"1449/-1 2027-06-05",
              "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"},
             {"99999999999/1 2027-06-05",
              "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"},
             {"1449/13 2027-06-05", "no month 13"},
             {"0/1 2027-06-05", "no year 0 (the lunar years are 1 to 3275)"},
             {"3276/1 2027-06-05", "no year 3276 (the lunar years are 1 to 3275)"},
             {"1449/1 2027-02-30", "no such day '2027-02-30'"},
             {"1449/1 2027-13-01", "no such day '2027-13-01'"},
         }) {
        // An empty answer means the line was taken or had nothing to take, as a comment or a blank
        // line.
        EXPECT_EQ(file.take(l.text), l.why) << l.text;
    }
    // What was taken is in the months, and nothing else.
    lunar::Months months = file.months(Keeper::iran);
    EXPECT_EQ(months.first(1448, 11), shawwal + days{30});
    EXPECT_EQ(months.first(1448, 12), shawwal + days{60});
    EXPECT_EQ(months.length(1448, 10), 30);
    samebut(months, iran, lastlisted, monthcount);
    EXPECT_EQ(file.months(Keeper::afghanistan).first(1448, 12), afghanmonth + days{30});
}

} // namespace

namespace {

// The build's table maker, run on lists written here.
struct Made {
    int status;
    std::string output, table;
};

// Runs the tool as the build would, as a process of its own, and gathers its exit status, messages
// and header. The process id and the test's name in the directory keep tests run side by side from
// sharing files.
Made maketable(const std::vector<std::string>& lists) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lunartable-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::string command = TAQVIM_LUNARTABLE " " + (dir / "table.h").string();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        auto file = dir / ("official-" + std::to_string(k) + ".txt");
        // The unnamed stream is closed at the end of the statement, so the list is on disk before
        // the command reads it.
        std::ofstream(file) << lists[k];
        command += " " + file.string();
    }
    Made made{};
    // Standard error is joined to standard output, so that the tool's complaints land in output.
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    char buf[512];
    // Reads until the tool closes its end; only then does pclose collect the status.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        made.output.append(buf, n);
    made.status = WEXITSTATUS(::pclose(p));
    // If the tool wrote no table, the stream does not open and table stays empty.
    std::ifstream in(dir / "table.h");
    made.table.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    return made;
}

// A file that cannot be opened gives an empty string, not an error.
std::string wholefile(const std::string& name) {
    std::ifstream in(std::string(TAQVIM_LUNARDATA) + "/" + name);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LunarTable, ANewYearsListIsTheWholeUpdate) {
    // A year more, as the next official calendar would give it.
    std::string next = "# the next year\n";
    // The first day after the last listed month, so the new list joins on without a gap.
    sys_days day = *iran.day({1448, 11, 1});
    for (int k = 0; k < 12; ++k) {
        // Carries over the year: k = 0 is 1448/11, k = 2 is 1449/1 and k = 11 is 1449/10, the
        // month the table must name as its last.
        int y = 1448 + (10 + k) / 12, m = (10 + k) % 12 + 1;
        next += std::to_string(y) + "/" + std::to_string(m) + " " +
                oracle::text(year_month_day{day}) + " # test\n";
        day += days{k % 2 == 0 ? 30 : 29};
    }
    // ISO dates want their zeros.
    next = std::regex_replace(next, std::regex(R"(-(\d)\b)"), "-0$1");
    Made made = maketable({wholefile("consolidated.txt"), wholefile("official-1405.txt"), next});
    EXPECT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.table.find("lastlistedyear = 1449, lastlistedmonth = 10;"), std::string::npos)
        << made.table;
    // One element for each year from 1265 to 1449: 1449 - 1265 + 1 = 185.
    EXPECT_NE(made.table.find("std::array<std::uint16_t, 185>"), std::string::npos);
}

TEST(LunarTable, ListsThatMakeNoCalendarStopTheBuild) {
    std::string start = "1265/1 1848-11-28\n1265/2 1848-12-28\n";
    struct Case {
        std::string list, says;
    };
    for (const Case& c : std::initializer_list<Case>{
             {start + "1265/4 1849-02-25\n", ":3: the month before it is not listed"},
             {start + "1265/3 1849-01-28\n", ":3: the month before it would have 31 days"},
             {start + "1265/2 1848-12-27\n", ":3: the month is listed with another day at"},
             {start + "1265/3 1849-02-30\n", ":3: no such day '1849-02-30'"},
             {start + "1265-3 1849-01-26\n", ":3: bad month '1265-3'"},
             {start + "1265/3 1849-01-26 x\n", ":3: not YEAR/MONTH YYYY-MM-DD"},
             {"1265/2 1848-12-28\n", ":1: the lists must begin with a Muharram"},
             {"1265/1 1848-11-20\n", ":1: the civil Dhu al-Hijja before it would have"},
         }) {
        Made made = maketable({c.list});
        EXPECT_EQ(made.status, 1) << c.list;
        // Only a part of the message is looked for, as the file's path before it changes with each
        // run.
        EXPECT_NE(made.output.find(c.says), std::string::npos) << made.output;
    }
}

} // namespace
