// The lunar calendar against the published lists of Iran's months, read
// here on their own (not through the table the build makes of them),
// against ICU's islamic-civil outside them, and against published facts.

#include "calendar/lunar.h"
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
#include <unistd.h>

namespace {

using namespace std::chrono;

using oracle::Listed;

const std::map<std::pair<int, int>, Listed>& listed() {
    static const auto months = oracle::listedlunarmonths();
    return months;
}

sys_days ymd(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

std::string show(const std::optional<lunar::Date>& d) {
    if (!d)
        return "nothing";
    return std::to_string(d->year) + "/" + std::to_string(d->month) + "/" + std::to_string(d->day);
}

TEST(Lunar, EveryDayOfTheListsBothWays) {
    const auto& months = listed();
    ASSERT_GT(months.size(), 2000u);
    EXPECT_EQ(months.begin()->first, std::pair(1265, 1));
    for (auto at = months.begin(); std::next(at) != months.end(); ++at) {
        auto [y, m] = at->first;
        sys_days first = at->second.first, next = std::next(at)->second.first;
        int length = static_cast<int>((next - first).count());
        ASSERT_EQ(lunar::iran.length(y, m), length) << y << "/" << m;
        for (int d = 1; d <= length; ++d) {
            sys_days day = first + days{d - 1};
            ASSERT_EQ(lunar::iran.date(day), (lunar::Date{y, m, d})) << y << "/" << m << "/" << d;
            ASSERT_EQ(lunar::iran.day({y, m, d}), day) << y << "/" << m << "/" << d;
        }
        EXPECT_FALSE(lunar::iran.day({y, m, length + 1})) << y << "/" << m;
        sys_days newyear = months.at({y, 1}).first;
        ASSERT_EQ(lunar::iran.dayofyear({y, m, 1}), (first - newyear).count() + 1) << y << "/" << m;
    }
    // The last listed month begins where it says, and takes its civil length.
    auto [y, m] = months.rbegin()->first;
    EXPECT_EQ(lunar::iran.day({y, m, 1}), months.rbegin()->second.first);
    oracle::IcuCivil icu;
    EXPECT_EQ(lunar::iran.length(y, m), icu.monthdays(y, m)) << y << "/" << m;
}

TEST(Lunar, TheCivilCalendarOutsideTheLists) {
    oracle::IcuCivil icu;
    const auto& months = listed();
    sys_days tablefirst = months.begin()->second.first;
    auto [ly, lm] = months.rbegin()->first;
    sys_days tableend = months.rbegin()->second.first + days{lunar::iran.length(ly, lm)};
    // The calendar's last day: that of the solar calendar's last year, or after.
    sys_days last =
        *lunar::iran.day({lunar::lastyear, 12, lunar::iran.length(lunar::lastyear, 12)});
    sys_days solarlast = solar::year(solar::lastyear)->start + days{365};
    EXPECT_GE(last, solarlast);
    EXPECT_EQ(lunar::iran.date(last + days{1}), std::nullopt);
    // Every day but Dhu al-Hijja 1264, the seam, which has a day more.
    sys_days seam = tablefirst - days{30};
    for (auto [from, to] :
         {std::pair{lunar::firstday(), seam}, std::pair{tableend, last + days{1}}})
        for (sys_days day = from; day < to; day += days{1}) {
            oracle::IcuCivil::Date want = icu.date(day);
            std::optional<lunar::Date> got = lunar::iran.date(day);
            ASSERT_TRUE(got && got->year == want.year && got->month == want.month &&
                        got->day == want.day)
                << oracle::text(year_month_day{day}) << ": " << show(got) << ", ICU " << want.year
                << "/" << want.month << "/" << want.day;
            ASSERT_EQ(lunar::iran.day(*got), day) << show(got);
            ASSERT_EQ(lunar::iran.dayofyear(*got),
                      (day - *lunar::iran.day({got->year, 1, 1})).count() + 1)
                << show(got);
        }
    EXPECT_EQ(lunar::firstday(), icu.gregorian(1, 1, 1));
    EXPECT_EQ(lunar::firstday(), ymd(622, 7, 19));
}

TEST(Lunar, TheSeamsLoseNoDayAndRepeatNone) {
    const auto& months = listed();
    sys_days tablefirst = months.begin()->second.first;
    EXPECT_EQ(lunar::iran.length(1264, 12), 30);
    EXPECT_EQ(lunar::iran.date(tablefirst - days{1}), (lunar::Date{1264, 12, 30}));
    oracle::IcuCivil icu;
    EXPECT_EQ(lunar::iran.day({1264, 12, 1}), icu.gregorian(1264, 12, 1));
    // After the last listed month, the civil calendar's next one.
    auto [y, m] = months.rbegin()->first;
    sys_days end = months.rbegin()->second.first + days{lunar::iran.length(y, m)};
    int ny = m == 12 ? y + 1 : y, nm = m == 12 ? 1 : m + 1;
    EXPECT_EQ(lunar::iran.date(end), (lunar::Date{ny, nm, 1}));
    EXPECT_EQ(lunar::iran.date(end - days{1}), (lunar::Date{y, m, lunar::iran.length(y, m)}));
    EXPECT_EQ(end, icu.gregorian(ny, nm, 1));
}

TEST(Lunar, PublishedFacts) {
    auto onsolar = [](int y, int m, int d) { return *solar::togregorian({y, m, d}); };
    // Eid al-Fitr 1446 on 11 Farvardin 1404; Ashura 1447 on 15 Tir 1404.
    EXPECT_EQ(lunar::iran.date(onsolar(1404, 1, 11)), (lunar::Date{1446, 10, 1}));
    EXPECT_EQ(lunar::iran.date(onsolar(1404, 4, 15)), (lunar::Date{1447, 1, 10}));
    auto yeardays = [](int y) {
        int n = 0;
        for (int m = 1; m <= 12; ++m)
            n += lunar::iran.length(y, m);
        return n;
    };
    EXPECT_EQ(yeardays(1267), 353);
    EXPECT_EQ(yeardays(1401), 353);
    // The longest runs of 30-day and of 29-day months.
    int longest30 = 0, longest29 = 0, run = 0, last = 0;
    for (int y = 1265; y <= 1447; ++y)
        for (int m = 1; m <= 12; ++m) {
            int n = lunar::iran.length(y, m);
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
    EXPECT_EQ(starred, observed);
    for (const auto& [month, day] : observed) {
        EXPECT_EQ(lunar::iran.date(day), (lunar::Date{month.first, month.second, 1}));
        EXPECT_EQ(lunar::iran.date(day - days{1})->month, month.second - 1);
    }
}

TEST(Lunar, WhatIsNoDay) {
    EXPECT_EQ(lunar::iran.date(lunar::firstday() - days{1}), std::nullopt);
    EXPECT_EQ(lunar::iran.date(lunar::firstday()), (lunar::Date{1, 1, 1}));
    for (lunar::Date d :
         {lunar::Date{0, 12, 29}, lunar::Date{1, 0, 1}, lunar::Date{1, 13, 1}, lunar::Date{1, 1, 0},
          lunar::Date{1, 2, 30}, lunar::Date{1264, 12, 31}, lunar::Date{1446, 9, 31},
          lunar::Date{lunar::lastyear + 1, 1, 1}, lunar::Date{-5, 1, 1}})
        EXPECT_EQ(lunar::iran.day(d), std::nullopt) << d.year << "/" << d.month << "/" << d.day;
    EXPECT_EQ(lunar::iran.length(0, 1), 0);
    EXPECT_EQ(lunar::iran.length(1446, 13), 0);
}

} // namespace

namespace {

// The build's table maker, run on lists written here.
struct Made {
    int status;
    std::string output, table;
};

Made maketable(const std::vector<std::string>& lists) {
    auto dir = std::filesystem::temp_directory_path() /
               ("lunartable-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::string command = TAQVIM_LUNARTABLE " " + (dir / "table.h").string();
    for (std::size_t k = 0; k < lists.size(); ++k) {
        auto file = dir / ("official-" + std::to_string(k) + ".txt");
        std::ofstream(file) << lists[k];
        command += " " + file.string();
    }
    Made made{};
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        made.output.append(buf, n);
    made.status = WEXITSTATUS(::pclose(p));
    std::ifstream in(dir / "table.h");
    made.table.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    return made;
}

std::string wholefile(const std::string& name) {
    std::ifstream in(std::string(TAQVIM_LUNARDATA) + "/" + name);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LunarTable, ANewYearsListIsTheWholeUpdate) {
    // A year more, as the next official calendar would give it.
    std::string next = "# the next year\n";
    sys_days day = *lunar::iran.day({1448, 11, 1});
    for (int k = 0; k < 12; ++k) {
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
        EXPECT_NE(made.output.find(c.says), std::string::npos) << made.output;
    }
}

} // namespace
