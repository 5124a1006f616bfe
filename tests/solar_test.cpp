// The calendar's arithmetic against sources that no one here wrote: ICU's
// Persian calendar, and dates the calendar authority published.

#include "calendar/solar.h"
#include "oracle.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

using oracle::Icu;
using oracle::text;

using oracle::agreefrom;
using oracle::agreeto;

// The leap flag is checked through the length of month 12, which ICU counts by itself, so a year
// with the right start but the wrong length still fails.
TEST(Solar, EveryYearWhereIcuHoldsStartsAndEndsAsIcuSays) {
    Icu icu;
    for (int y = agreefrom; y <= agreeto; ++y) {
        std::optional<solar::Year> year = solar::year(y);
        ASSERT_TRUE(year) << y;
        EXPECT_EQ(year->start, icu.farvardin1(y)) << "1 Farvardin " << y;
        EXPECT_EQ(year->leap ? 30 : 29, icu.monthdays(y, 12)) << "Esfand " << y;
    }
}

TEST(Solar, EveryDayWhereIcuHoldsConvertsAsIcuSays) {
    Icu icu;
    // The end is the first day after agreeto, and the loop stops before it, so the last day of
    // that year is included.
    sys_days first = icu.farvardin1(agreefrom), end = icu.farvardin1(agreeto + 1);
    for (sys_days day = first; day < end; day += days{1}) {
        // Both directions are checked on each day against ICU's date, not against each other, so
        // two errors that cancel out would still be found. ASSERT stops at the first bad day
        // instead of reporting thousands.
        std::optional<solar::Date> ours = solar::fromgregorian(day);
        ASSERT_TRUE(ours) << day.time_since_epoch().count();
        oracle::PersianDate theirs = icu.date(day);
        ASSERT_EQ(*ours, (solar::Date{theirs.year, theirs.month, theirs.day}))
            << text(year_month_day{day});
        ASSERT_EQ(solar::togregorian({theirs.year, theirs.month, theirs.day}), day)
            << text(year_month_day{day});
    }
}

// Every day of the whole range, there and back.
TEST(Solar, EveryDayOfTheRangeConvertsBothWays) {
    sys_days first = solar::year(solar::firstyear)->start;
    // 366 days reach past the last year if it is a common one; the conversion then gives nothing
    // and the loop breaks.
    sys_days end = solar::year(solar::lastyear)->start + days{366};
    int seen = 0;
    for (sys_days day = first; day < end; day += days{1}) {
        std::optional<solar::Date> d = solar::fromgregorian(day);
        if (!d)
            break;
        ASSERT_EQ(solar::togregorian(*d), day) << text(year_month_day{day});
        ++seen;
    }
    // Gregorian 622-03-22 to 3799-03-19, proleptic.
    EXPECT_EQ(first, sys_days{year{622} / March / 22});
    // The count guards the break above: a gap in the middle of the range would end the loop early,
    // and the last day seen would then fall short of this date.
    EXPECT_EQ(first + days{seen - 1}, sys_days{year{3799} / March / 19});
}

// The cases are day 30 of Esfand in a common year, months 13 and 0, day 31 in a month of 30, day
// 0, and the years just outside the range. Each must give nothing, not roll over to a neighbouring
// date.
TEST(Solar, DatesThatAreNoDayOfTheCalendar) {
    for (solar::Date d : {solar::Date{1404, 12, 30}, solar::Date{1403, 13, 1},
                          solar::Date{1403, 0, 1}, solar::Date{1403, 7, 31},
                          solar::Date{1403, 1, 0}, solar::Date{3178, 1, 1}, solar::Date{0, 12, 29}})
        EXPECT_EQ(solar::togregorian(d), std::nullopt) << d.year << "/" << d.month << "/" << d.day;
    EXPECT_EQ(solar::togregorian({1403, 12, 30}), sys_days{2025y / March / 20});
    // Six months of 31 days and three of 30 make 276 days, counted from 21 March 2026.
    EXPECT_EQ(solar::togregorian({1405, 10, 1}), sys_days{2026y / December / 22});
}

// Beyond ICU's range the arithmetic must still make a calendar: every year
// is 365 or 366 days, as its Esfand says, and conversion runs both ways.
TEST(Solar, YearsFollowOneAnotherOverTheWholeRange) {
    // The loop stops before lastyear because each step also needs the year after it.
    for (int y = solar::firstyear; y < solar::lastyear; ++y) {
        auto year = solar::year(y), next = solar::year(y + 1);
        ASSERT_TRUE(year && next) << y;
        // The distance between two starts and the leap flag must agree. If they didn't, the last
        // day of the year would be lost or would belong to two years.
        ASSERT_EQ((next->start - year->start).count(), year->leap ? 366 : 365) << y;
        ASSERT_EQ(solar::fromgregorian(year->start), (solar::Date{y, 1, 1})) << y;
        ASSERT_EQ(solar::fromgregorian(next->start - days{1}),
                  (solar::Date{y, 12, year->leap ? 30 : 29}))
            << y;
    }
}

// farvardin1 is empty where only the leap flag is to be checked.
struct Fact {
    int year;
    bool leap;
    std::optional<year_month_day> farvardin1;
};

// Lets GoogleTest name the year in a failure instead of printing the struct's bytes.
void PrintTo(const Fact& f, std::ostream* os) {
    *os << f.year;
}

class Published : public testing::TestWithParam<Fact> {};

TEST_P(Published, YearStartsOnItsDayWithItsEsfand) {
    const Fact& f = GetParam();
    std::optional<solar::Year> year = solar::year(f.year);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->leap, f.leap);
    if (f.farvardin1) {
        // Comparing as text makes a failure show two readable dates.
        EXPECT_EQ(text(year_month_day{year->start}), text(*f.farvardin1));
    }
}

// 1403 and 1404 are where the 2820-year rule goes wrong; 1408 is the next
// leap year after 1403, five years on; 1210, 1243 and 1375 are leap in the
// authority's table.
INSTANTIATE_TEST_SUITE_P(
    Facts, Published,
    testing::Values(Fact{1403, true, 2024y / March / 20}, Fact{1404, false, 2025y / March / 21},
                    Fact{1405, false, 2026y / March / 21}, Fact{1406, false, std::nullopt},
                    Fact{1407, false, std::nullopt}, Fact{1408, true, std::nullopt},
                    Fact{1210, true, std::nullopt}, Fact{1243, true, std::nullopt},
                    Fact{1375, true, std::nullopt}),
    [](const auto& info) { return std::to_string(info.param.year); });

// Columns run from Saturday as 1 to Friday as 7, so the week doesn't start where std::chrono's
// weekday numbers do.
TEST(Solar, WeekdaysAsTheMenuNumbersThem) {
    // 1 Farvardin 1403 was a Wednesday, 1404 a Friday, 1405 a Saturday.
    EXPECT_EQ(solar::weekdaycolumn(solar::year(1403)->start), 5);
    EXPECT_EQ(solar::weekdaycolumn(solar::year(1404)->start), 7);
    EXPECT_EQ(solar::weekdaycolumn(solar::year(1405)->start), 1);
    EXPECT_EQ(solar::weekdaycolumn(2026y / December / 20), 2); // a Sunday
}

// The bounds are written as numbers, so changing the range in the calendar fails here even though
// the loops above would follow it.
TEST(Solar, RangeEndsAtOneAndThirtyOneSeventySeven) {
    EXPECT_TRUE(solar::year(1));
    EXPECT_TRUE(solar::year(3177));
    EXPECT_FALSE(solar::year(0));
    EXPECT_FALSE(solar::year(3178));
    EXPECT_EQ(text(year_month_day{solar::year(1)->start}), "622-3-22");
    EXPECT_FALSE(solar::fromgregorian(solar::year(1)->start - days{1}));
    // The start is itself day 1, so the last day lies one less than the year's length after it:
    // 365 in a leap year, 364 in a common one.
    sys_days last = solar::year(3177)->start + days{solar::year(3177)->leap ? 365 : 364};
    EXPECT_EQ(solar::fromgregorian(last)->year, 3177);
    EXPECT_FALSE(solar::fromgregorian(last + days{1}));
}

} // namespace
