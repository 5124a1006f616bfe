// The views through the real binary: whole outputs against files checked
// by hand (viewfixtures.h; the update-fixtures target writes them anew),
// the grid read back against ICU, the languages, and the marks on a
// terminal.

#include "config.h"
#include "harness.h"
#include "oracle.h"
#include "terminfo.h"
#include "viewfixtures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using namespace harness;
using namespace std::chrono;

// No locale from the test's own environment, but its zone, as the fixtures
// are run (viewfixtures.h): a test of today sets one of its own.
PipeRun run(std::vector<std::string> args, std::vector<std::string> env = {}) {
    return harness::run(std::move(args), std::move(env), "", {.zone = ""});
}

class Views : public testing::TestWithParam<ViewFixture> {};

TEST_P(Views, MatchTheCheckedFile) {
    const ViewFixture& f = GetParam();
    PipeRun r = runviewfixture(f);
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_EQ(r.err, "");
    std::string path = viewfixturepath(f);
    EXPECT_EQ(r.out, readfile(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Table, Views, testing::ValuesIn(viewfixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every day of a year's grid, read back by its place, stands under the
// weekday that ICU gives its date, and every month has ICU's days.
TEST(Grid, EveryDayStandsUnderItsWeekday) {
    oracle::Icu icu;
    constexpr int monthwidth = 20, gap = 3;
    for (int year : {1210, 1403, 1404, 1405, 1633}) {
        std::vector<std::string> text = lines(run({std::to_string(year)}).out);
        std::array<int, 12> found{};
        int row = -1;         // of months, 0..3
        bool inweeks = false; // past the row's weekday line
        for (std::size_t k = 1; k < text.size(); ++k) {
            const std::string& line = text[k];
            if (line.empty() || k == 1 || text[k - 1].empty()) {
                if (!line.empty())
                    ++row; // a row's title line
                inweeks = false;
                continue;
            }
            if (line.starts_with("Sa Su")) {
                inweeks = true;
                continue;
            }
            ASSERT_TRUE(inweeks) << year << ": " << line;
            for (int m = 0; m < 3; ++m)
                for (int c = 0; c < 7; ++c) {
                    std::size_t at = static_cast<std::size_t>(m * (monthwidth + gap) + c * 3);
                    if (at >= line.size())
                        continue;
                    std::string cell = line.substr(at, 2);
                    if (cell == "  " || cell == " ")
                        continue;
                    int month = row * 3 + m + 1, day = std::stoi(cell);
                    sys_days date = icu.gregorian(year, month, day);
                    ASSERT_EQ((weekday{date}.c_encoding() + 1) % 7, static_cast<unsigned>(c))
                        << year << "/" << month << "/" << day;
                    ASSERT_EQ(day, ++found[static_cast<std::size_t>(month - 1)]);
                }
        }
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(found[static_cast<std::size_t>(month - 1)], icu.monthdays(year, month))
                << year << "/" << month;
    }
}

// The lunar line of a month, read back by its places: under each day, the
// lunar day that the published lists (read here) give its date, and the
// months around them as oracle::iranmonths() tells them.
TEST(Grid, EveryLunarDayIsTheListsOrTheMonthsAround) {
    std::map<sys_days, std::pair<int, int>> starts; // a month's first day: year, month
    for (const auto& [month, l] : oracle::listedlunarmonths())
        starts[l.first] = month;
    ASSERT_GT(starts.size(), 2000u);
    oracle::Icu icu;
    oracle::IcuCivil civil;
    auto lunarday = [&](sys_days d) { return oracle::iranlunar(d).day; };
    int checked = 0, total = 0;
    for (int y : {1200, 1300, 1403, 1404, 1405, 1500})
        for (int m = 1; m <= 12; ++m) {
            total += icu.monthdays(y, m);
            std::vector<std::string> text =
                lines(run({"--notes=never", "-H", std::to_string(m), std::to_string(y)}).out);
            // The weeks end where the line that names the row begins, on
            // two lines in a month's 20 columns.
            ASSERT_GE(text.size(), 2u);
            EXPECT_EQ(text[text.size() - 2] + " " + text.back(), "under each day: lunar");
            text.resize(text.size() - 2);
            std::size_t k = 0;
            while (k < text.size() && !text[k].starts_with("Sa Su"))
                ++k;
            ASSERT_LT(k, text.size());
            for (++k; k + 1 < text.size(); k += 2) {
                const std::string &days = text[k], &under = text[k + 1];
                for (std::size_t at = 0; at < days.size(); at += 3) {
                    std::string cell = days.substr(at, 2);
                    if (cell == "  ")
                        continue;
                    sys_days d = icu.gregorian(y, m, std::stoi(cell));
                    ASSERT_LT(at, under.size()) << y << "/" << m << "/" << cell;
                    EXPECT_EQ(std::stoi(under.substr(at, 2)), lunarday(d))
                        << y << "/" << m << "/" << cell;
                    ++checked;
                }
            }
        }
    EXPECT_EQ(checked, total);
}

// ---- Months of the other calendars (-G, --from-lunar) ----

// A cell of a grid read back by its place: its weekday column (0 Saturday
// .. 6 Friday), its number, the number under it (0 for an empty cell or
// none asked for) and its row's week number (0 without -w).
struct Placed {
    int column, number, under, week;
};

// The months of a view in English, read back by their places, in order:
// their cells with a number, `cellwidth` columns each (3 with -j), with a
// line under each week when `under`, after a column of week numbers when
// `weeks`. A band's months are found by its weekday line.
std::vector<std::vector<Placed>> readmonths(const std::string& out, bool under, int cellwidth = 2,
                                            bool weeks = false) {
    const int monthwidth = 7 * cellwidth + 6 + (weeks ? cellwidth + 1 : 0), gap = 3;
    auto number = [&](const std::string& line, std::size_t at) {
        if (at >= line.size())
            return 0;
        std::string cell = line.substr(at, static_cast<std::size_t>(cellwidth));
        return cell.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(cell);
    };
    std::vector<std::string> text = lines(out);
    // The line under the view that names the rows is no week.
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k].starts_with("under each day:")) {
            text.resize(k);
            break;
        }
    const std::regex weekdays("Sa +Su +Mo +Tu +We +Th +Fr");
    std::vector<std::vector<Placed>> months;
    for (std::size_t k = 0; k < text.size(); ++k) {
        auto across = static_cast<std::size_t>(
            std::distance(std::sregex_iterator(text[k].begin(), text[k].end(), weekdays),
                          std::sregex_iterator()));
        if (across == 0)
            continue;
        std::size_t band = months.size();
        months.resize(band + across);
        for (++k; k < text.size() && !text[k].empty(); k += under ? 2 : 1) {
            const std::string& days = text[k];
            std::string below = under && k + 1 < text.size() ? text[k + 1] : "";
            for (std::size_t m = 0; m < across; ++m) {
                std::size_t block = m * static_cast<std::size_t>(monthwidth + gap);
                std::size_t first = block + (weeks ? static_cast<std::size_t>(cellwidth + 1) : 0);
                for (int c = 0; c < 7; ++c) {
                    std::size_t at = first + static_cast<std::size_t>(c * (cellwidth + 1));
                    if (int n = number(days, at))
                        months[band + m].push_back(
                            {c, n, number(below, at), weeks ? number(days, block) : 0});
                }
            }
        }
    }
    return months;
}

// Saturday 0 .. Friday 6.
int column(sys_days d) {
    return static_cast<int>((weekday{d}.c_encoding() + 1) % 7);
}

// cal's month (Sunday first, in the C locale) as each day's column from
// Saturday, by day of the month (or of the year, with -j).
std::map<int, int> calcolumns(int month, int year, bool julian = false) {
    std::map<int, int> columns;
    std::vector<std::string> text =
        lines(shell("LC_ALL=C TZ=UTC cal " + std::string(julian ? "-j " : "") +
                    std::to_string(month) + " " + std::to_string(year)));
    int width = julian ? 3 : 2;
    for (std::size_t k = 2; k < text.size(); ++k)
        for (int c = 0; c < 7; ++c) {
            auto at = static_cast<std::size_t>(c * (width + 1));
            if (at >= text[k].size())
                continue;
            std::string cell = text[k].substr(at, static_cast<std::size_t>(width));
            if (cell.find_first_not_of(' ') != std::string::npos)
                columns[std::stoi(cell)] = (c + 1) % 7;
        }
    return columns;
}

// A Gregorian year's months stand as cal has them, reordered from
// Saturday, each day with the solar day ICU gives its date under it; with
// -j, the days of the year stand where cal -j has them.
TEST(Grid, GregorianMonthsAreCalsWithTheSolarDaysUnder) {
    oracle::Icu icu;
    for (int y : {1800, 2000, 2024, 2026, 2100}) {
        std::vector<std::vector<Placed>> months =
            readmonths(run({"-G", std::to_string(y)}).out, true);
        ASSERT_EQ(months.size(), 12u) << y;
        for (int m = 1; m <= 12; ++m) {
            std::map<int, int> cal = calcolumns(m, y);
            const std::vector<Placed>& got = months[static_cast<std::size_t>(m - 1)];
            ASSERT_EQ(got.size(), cal.size()) << y << "-" << m;
            for (const Placed& p : got) {
                EXPECT_EQ(p.column, cal[p.number]) << y << "-" << m << "-" << p.number;
                sys_days d{year{y} / month{static_cast<unsigned>(m)} / p.number};
                EXPECT_EQ(p.under, icu.date(d).day) << y << "-" << m << "-" << p.number;
            }
        }
    }
    for (auto [m, y] : {std::pair{12, 2026}, std::pair{2, 2024}, std::pair{3, 1999}}) {
        std::vector<std::vector<Placed>> months =
            readmonths(run({"-G", "-j", std::to_string(m), std::to_string(y)}).out, true, 3);
        ASSERT_EQ(months.size(), 1u);
        std::map<int, int> cal = calcolumns(m, y, true);
        ASSERT_EQ(months[0].size(), cal.size()) << y << "-" << m;
        for (const Placed& p : months[0])
            EXPECT_EQ(p.column, cal[p.number]) << y << "-" << m << ": day " << p.number;
    }
}

// The first day of a lunar month and its length: the published lists', or
// ICU's civil calendar's outside them.
struct LunarMonth {
    sys_days first;
    int length;
};
LunarMonth lunarmonth(int y, int m) {
    for (auto at = oracle::iranmonths().begin(); std::next(at) != oracle::iranmonths().end(); ++at)
        if (at->second.year == y && at->second.month == m)
            return {at->first, static_cast<int>((std::next(at)->first - at->first).count())};
    ADD_FAILURE() << "no lunar month " << y << "/" << m;
    return {};
}

// A lunar year's months, read back by their places: each day under the
// weekday of the date the lists (or the months around them) give it, the solar
// day ICU gives under it, or with -g the Gregorian day; with -j, the day
// of the lunar year.
TEST(Grid, LunarMonthsAreTheListsWithTheSolarDaysUnder) {
    oracle::Icu icu;
    for (int y : {1230, 1300, 1446, 1500}) {
        std::vector<std::vector<Placed>> solar =
            readmonths(run({"--from-lunar", std::to_string(y)}).out, true);
        std::vector<std::vector<Placed>> gregorian =
            readmonths(run({"--from-lunar", "-g", std::to_string(y)}).out, true);
        std::vector<std::vector<Placed>> julian =
            readmonths(run({"--from-lunar", "-j", std::to_string(y)}).out, true, 3);
        ASSERT_EQ(solar.size(), 12u) << y;
        ASSERT_EQ(gregorian.size(), 12u) << y;
        ASSERT_EQ(julian.size(), 12u) << y;
        sys_days muharram = lunarmonth(y, 1).first;
        for (int m = 1; m <= 12; ++m) {
            auto k = static_cast<std::size_t>(m - 1);
            LunarMonth l = lunarmonth(y, m);
            ASSERT_EQ(solar[k].size(), static_cast<std::size_t>(l.length)) << y << "/" << m;
            ASSERT_EQ(gregorian[k].size(), solar[k].size()) << y << "/" << m;
            ASSERT_EQ(julian[k].size(), solar[k].size()) << y << "/" << m;
            for (std::size_t n = 0; n < solar[k].size(); ++n) {
                sys_days d = l.first + days{n};
                std::string what =
                    std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(n + 1);
                EXPECT_EQ(solar[k][n].number, static_cast<int>(n) + 1) << what;
                EXPECT_EQ(solar[k][n].column, column(d)) << what;
                EXPECT_EQ(solar[k][n].under, icu.date(d).day) << what;
                EXPECT_EQ(gregorian[k][n].under,
                          static_cast<int>(unsigned{year_month_day{d}.day()}))
                    << what;
                EXPECT_EQ(julian[k][n].number, static_cast<int>((d - muharram).count()) + 1)
                    << what;
                EXPECT_EQ(julian[k][n].column, column(d)) << what;
            }
        }
    }
}

// Under a Gregorian month with -H, the lunar day the lists give.
TEST(Grid, UnderAGregorianMonthHPutsTheLunarDays) {
    std::map<sys_days, int> lunarday;
    for (int y : {1446, 1447})
        for (int m = 1; m <= 12; ++m) {
            LunarMonth l = lunarmonth(y, m);
            for (int n = 0; n < l.length; ++n)
                lunarday[l.first + days{n}] = n + 1;
        }
    std::vector<std::vector<Placed>> months = readmonths(run({"-G", "-H", "2025"}).out, true);
    ASSERT_EQ(months.size(), 12u);
    for (int m = 1; m <= 12; ++m)
        for (const Placed& p : months[static_cast<std::size_t>(m - 1)]) {
            sys_days d{year{2025} / month{static_cast<unsigned>(m)} / p.number};
            ASSERT_TRUE(lunarday.contains(d));
            EXPECT_EQ(p.under, lunarday[d]) << "2025-" << m << "-" << p.number;
            EXPECT_EQ(p.column, column(d)) << "2025-" << m << "-" << p.number;
        }
}

// -w counts the view's year's weeks from Saturday, week 1 holding its
// first day, as the solar views count them: 2016 and 1309, leap years
// that began on a Friday, have 54.
TEST(Grid, WeeksCountTheViewsYear) {
    struct Case {
        std::string name;
        std::vector<std::string> args;
        sys_days yearstart;
        bool under;
        int weeks;
    };
    for (const Case& c :
         {Case{"2016", {"-G", "-w", "2016"}, sys_days{year{2016} / January / 1}, true, 54},
          Case{"2026", {"-G", "-w", "2026"}, sys_days{year{2026} / January / 1}, true, 53},
          Case{"1446", {"--from-lunar", "-w", "1446"}, lunarmonth(1446, 1).first, true, 51},
          Case{"1404", {"-w", "1404"}, sys_days{year{2025} / March / 21}, false, 53},
          // A solar leap year that began on a Friday.
          Case{"1309", {"-w", "1309"}, oracle::Icu().farvardin1(1309), false, 54}}) {
        std::vector<std::vector<Placed>> months = readmonths(run(c.args).out, c.under, 2, true);
        ASSERT_EQ(months.size(), 12u) << c.name;
        int last = 0;
        sys_days d = c.yearstart;
        for (const std::vector<Placed>& m : months)
            for (const Placed& p : m) {
                long n = (d - c.yearstart).count();
                EXPECT_EQ(p.column, column(d)) << c.name << ": day " << n + 1;
                EXPECT_EQ(p.week, (column(c.yearstart) + n) / 7 + 1) << c.name << ": day " << n + 1;
                last = p.week;
                d += days{1};
            }
        EXPECT_EQ(last, c.weeks) << c.name;
    }
}

// Before 1 Farvardin 1 (22 March 622) and after 29 Esfand 3177 (19 March
// 3799) the solar cells are empty, and before 1 Muharram 1 (19 July 622)
// the lunar ones.
TEST(Grid, CellsOutsideTheSolarYearsAreEmpty) {
    struct Case {
        std::vector<std::string> args;
        int firstunder, lastunder; // the days of the month with a day under them
        int under;                 // the day under firstunder
    };
    for (const Case& c : {Case{{"-G", "3", "622"}, 22, 31, 1}, Case{{"-G", "3", "3799"}, 1, 19, 11},
                          Case{{"-G", "-H", "7", "622"}, 19, 31, 1}}) {
        std::vector<std::vector<Placed>> months = readmonths(run(c.args).out, true);
        std::string what = c.args[c.args.size() - 2] + " " + c.args.back();
        ASSERT_EQ(months.size(), 1u) << what;
        ASSERT_EQ(months[0].size(), 31u) << what;
        for (const Placed& p : months[0]) {
            EXPECT_EQ(p.under != 0, p.number >= c.firstunder && p.number <= c.lastunder)
                << what << ": day " << p.number;
            if (p.number == c.firstunder) {
                EXPECT_EQ(p.under, c.under) << what;
            }
        }
    }
}

// -3, -A and -B step the view's own months, and the months beyond its
// calendar's years are left out.
TEST(Grid, MonthsAroundStepTheViewsCalendar) {
    for (auto [args, names] :
         {std::pair<std::vector<std::string>, std::vector<std::string>>{
              {"-G", "-3", "1", "2026"}, {"December 2025", "January 2026", "February 2026"}},
          {{"--from-lunar", "-3", "1", "1447"},
           {"Dhu\u02bbl-Hijjah 1446", "Muharram 1447", "Safar 1447"}},
          {{"-G", "-B", "2", "3", "2025"}, {"January 2025", "February 2025", "March 2025"}},
          {{"--from-lunar", "-A", "2", "11", "1446"},
           {"Dhu\u02bbl-Qi\u02bbdah 1446", "Dhu\u02bbl-Hijjah 1446", "Muharram 1447"}}}) {
        std::string title = lines(run(args).out).at(0);
        std::size_t at = 0;
        for (const std::string& name : names) {
            std::size_t found = title.find(name, at);
            EXPECT_NE(found, std::string::npos) << name << " in " << title;
            at = found == std::string::npos ? at : found + name.size();
        }
    }
    for (auto [three, around] :
         {std::pair<std::vector<std::string>, std::vector<std::string>>{
              {"-G", "-3", "1", "2026"}, {"-G", "-B", "1", "-A", "1", "1", "2026"}},
          {{"-G", "-3", "1", "622"}, {"-G", "-A", "1", "1", "622"}},
          {{"-G", "-3", "12", "3799"}, {"-G", "-B", "1", "12", "3799"}},
          {{"--from-lunar", "-3", "1", "1"}, {"--from-lunar", "-A", "1", "1", "1"}},
          {{"--from-lunar", "-3", "12", "3275"}, {"--from-lunar", "-B", "1", "12", "3275"}}})
        EXPECT_EQ(run(three).out, run(around).out) << three[1] << " " << three.back();
}

// Every view of every language fits 80 columns, and no line ends in a blank.
TEST(Grid, EveryViewFitsEightyColumns) {
    for (std::string lang : {"en", "fa", "prs", "ps"})
        for (std::vector<std::string> view : {std::vector<std::string>{"1404"},
                                              {"-j", "1404"},
                                              {"-w", "1404"},
                                              {"-wjg", "1404"},
                                              {"-g", "1404"},
                                              {"-3wjg", "10", "1404"},
                                              {"-3wg", "10", "1404"},
                                              {"-A", "5", "-wg", "1", "3177"},
                                              {"-B", "2", "-wjg", "1", "1"},
                                              {"--visual", "-wg", "1404"},
                                              {"-wjgH", "1404"},
                                              {"-3wgH", "10", "1404"},
                                              {"-B", "2", "-wjgH", "1", "1"},
                                              {"-G", "-wj", "2026"},
                                              {"-G", "-3wjH", "1", "2026"},
                                              {"--visual", "-G", "-w", "2026"},
                                              {"--from-lunar", "-wj", "1447"},
                                              {"--from-lunar", "-3wjg", "1", "1447"},
                                              {"--from-lunar", "-B", "2", "-wj", "1", "1"}}) {
            view.insert(view.begin(), "--lang=" + lang);
            PipeRun r = run(view);
            ASSERT_EQ(r.exit.code, 0) << r.err;
            for (const std::string& line : lines(r.out)) {
                EXPECT_LE(columns(line), 80) << line;
                EXPECT_FALSE(line.ends_with(" ")) << "'" << line << "'";
            }
        }
}

TEST(Grid, MonthsBeyondTheCalendarAreLeftOut) {
    // Esfand 3177 is the last month, Farvardin 1 the first.
    EXPECT_EQ(run({"-3", "12", "3177"}).out, run({"-B", "1", "12", "3177"}).out);
    EXPECT_EQ(run({"-3", "1", "1"}).out, run({"-A", "1", "1", "1"}).out);
}

TEST(Grid, MonthNamesInAnyLanguageNameTheMonth) {
    std::string dey = run({"10", "1405"}).out;
    for (std::vector<std::string> args : {std::vector<std::string>{"dey", "1405"},
                                          {"DEY", "1405"},
                                          {"\u062f\u06cc", "1405"},
                                          {"Jadi", "1405"},
                                          {"\u062f\u06cc", "\u06f1\u06f4\u06f0\u06f5"}})
        EXPECT_EQ(run(args).out, dey) << args[0];
    // A month alone is that month of this year.
    oracle::Icu icu;
    for (;;) {
        oracle::PersianDate today = icu.date(floor<days>(system_clock::now()));
        PipeRun alone = run({"Ordibehesht"}, {"TZ=UTC"});
        if (icu.date(floor<days>(system_clock::now())) != today)
            continue; // midnight came between
        EXPECT_EQ(alone.out, run({"2", std::to_string(today.year)}).out);
        break;
    }
    // Of -G, a Gregorian month's name alone is that month of this
    // Gregorian year, and of --from-lunar a lunar one of this lunar year.
    for (;;) {
        sys_days today = floor<days>(system_clock::now());
        PipeRun december = run({"-G", "December"}, {"TZ=UTC"});
        PipeRun muharram = run({"--from-lunar", "Muharram"}, {"TZ=UTC"});
        // This lunar year as -d writes it, which the date tests hold to the lists.
        PipeRun lunaryear = run({"-H", "+%Y"}, {"TZ=UTC"});
        if (floor<days>(system_clock::now()) != today)
            continue;
        EXPECT_EQ(
            december.out,
            run({"-G", "12", std::to_string(static_cast<int>(year_month_day{today}.year()))}).out);
        ASSERT_EQ(lunaryear.exit.code, 0);
        EXPECT_EQ(
            muharram.out,
            run({"--from-lunar", "1", lunaryear.out.substr(0, lunaryear.out.size() - 1)}).out);
        break;
    }
}

// The language of the locale variables, in their order of precedence, and
// the options that override them.
// The line under a view that names the rows under its days: once, under
// the whole view, in the view's language and fitted to its width, broken
// between words where it is narrower.
TEST(Grid, ALineUnderTheViewNamesTheRowsUnderTheDays) {
    const std::string rlm = "\u200F";
    struct Case {
        std::vector<std::string> args;
        std::string legend;
    };
    for (const Case& c : std::vector<Case>{
             {{"-g", "1", "1404"}, "under each day:\nGregorian\n"},
             {{"-H", "-w", "1", "1404"}, "under each day: lunar\n"}, // 23 columns
             {{"-g3", "1", "1404"}, "under each day: Gregorian\n"},
             {{"-gH", "-3", "1", "1404"}, "under each day: Gregorian, lunar\n"},
             {{"-gH", "1", "1404"}, "under each day:\nGregorian, lunar\n"},
             {{"-H", "1404"}, "under each day: lunar\n"},
             {{"-gj", "1404"}, "under each day: Gregorian\n"},
             {{"-g", "-B", "2", "-A", "20", "1", "1404"}, "under each day: Gregorian\n"},
             {{"-p", "-g", "1", "1404"}, rlm + "زیر هر روز: میلادی\n"},
             {{"-p", "-H", "-3", "1", "1404"}, rlm + "زیر هر روز: قمری\n"},
             {{"-p", "-gH", "1", "1404"}, rlm + "زیر هر روز: میلادی،\n" + rlm + "قمری\n"},
             {{"-p", "-g", "1404"}, rlm + "زیر هر روز: میلادی\n"},
             {{"-L", "prs", "-gH", "-3", "1", "1404"}, rlm + "زیر هر روز: میلادی، قمری\n"},
             {{"-L", "ps", "-H", "-3", "1", "1404"}, rlm + "د هرې ورځې لاندې: قمري\n"},
             {{"-L", "ps", "-g", "1", "1404"}, rlm + "د هرې ورځې لاندې:\n" + rlm + "میلادي\n"},
         }) {
        std::string what;
        for (const std::string& a : c.args)
            what += a + " ";
        std::vector<std::string> args = c.args;
        args.push_back("--notes=never"); // the legend, under the grid, is then the last line
        PipeRun r = run(args);
        EXPECT_EQ(r.exit.code, 0) << what;
        ASSERT_TRUE(r.out.ends_with(c.legend)) << what << "\n" << r.out;
        // Right under the last week, whose last cell is a number.
        std::string view = r.out.substr(0, r.out.size() - c.legend.size());
        ASSERT_GE(view.size(), 2u) << what;
        EXPECT_TRUE(view.ends_with("\n") && !view.ends_with(" \n") && !view.ends_with("\n\n"))
            << what;
        std::string lead = c.legend.substr(0, c.legend.find(':'));
        EXPECT_EQ(view.find(lead), std::string::npos) << what << ": the legend twice";
    }
    // Without a row under the days, none; nor in --long's layout, whose
    // cells hold both days.
    for (std::vector<std::string> args : {std::vector<std::string>{"1", "1404"},
                                          {"-3", "1", "1404"},
                                          {"-p", "1404"},
                                          {"--long", "-g", "1", "1404"},
                                          {"-w", "-j", "1404"}}) {
        std::string out = run(args).out;
        EXPECT_EQ(out.find("under each"), std::string::npos) << args[0];
        EXPECT_EQ(out.find("زیر هر"), std::string::npos) << args[0];
    }
    // In visual order the legend ends at the view's right edge, where
    // Saturday is.
    std::vector<std::string> visual = lines(run({"-p", "--visual", "-g", "-3", "1", "1404"}).out);
    ASSERT_GT(visual.size(), 3u);
    EXPECT_EQ(columns(visual.back()), 66) << visual.back();
    EXPECT_EQ(columns(visual[2]), 66) << "the weekday line: " << visual[2];
}

TEST(Language, ComesFromTheLocaleUnlessGiven) {
    const std::string farvardinfa = "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646";
    const std::string hamal = "\u062d\u0645\u0644";
    struct Case {
        std::vector<std::string> env, args;
        std::string title; // what the month's title begins with, after its blanks
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"LANG=fa_IR.UTF-8"}, {}, "\u200f" + farvardinfa},
             {{"LC_ALL=C", "LANG=fa_IR.UTF-8"}, {}, "Farvardin"},
             {{"LC_TIME=fa_AF.UTF-8", "LANG=en_US.UTF-8"}, {}, "\u200f" + hamal},
             {{"LC_ALL=fa_IR.UTF-8", "LC_TIME=en_US.UTF-8"}, {}, "\u200f" + farvardinfa},
             {{"LANG=fa_IR.UTF-8"}, {"-L", "en"}, "Farvardin"},
             {{"LANG=en_US.UTF-8"}, {"-p"}, "\u200f" + farvardinfa},
             {{"LANG=fa_IR.UTF-8", "XTERM_VERSION=XTerm(388)"}, {}, "\u200f" + farvardinfa},
         }) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"1", "1404"});
        std::string first = lines(run(args, c.env).out).at(0);
        std::string rtl = first.starts_with("\u200f") ? "\u200f" : "";
        first.erase(0, rtl.size());
        first.erase(0, first.find_first_not_of(' '));
        EXPECT_EQ(rtl + first.substr(0, c.title.size() - rtl.size()), c.title) << c.env[0];
    }
}

// The grid on a terminal: where the marks fall, and how each looks.
struct Screen {
    PtyRun::Options options;
    explicit Screen(std::vector<std::string> args, std::vector<std::string> env = {},
                    std::string term = "xterm") {
        options.setup.term = std::move(term);
        options.setup.args = std::move(args);
        options.setup.env = plainenv("");
        // Nothing of the test's own terminal either (bidi_test.cpp reads these).
        for (const char* sign :
             {"TMUX=", "STY=", "KONSOLE_VERSION=", "VTE_VERSION=", "MLTERM=", "XTERM_VERSION=",
              "KITTY_WINDOW_ID=", "ALACRITTY_WINDOW_ID=", "TERM_PROGRAM=", "TAQVIM_BIDI="})
            options.setup.env.push_back(sign);
        options.setup.env.insert(options.setup.env.end(), env.begin(), env.end());
    }
};

// The cells of Farvardin 1404 alone (rows 3 to 8): each day's place and
// whether a test says it is marked.
template <class Pred> void eachday(PtyRun& t, Pred check) {
    for (int r = 3; r <= 8; ++r) {
        std::string line = t.row(r);
        for (int c = 0; c < 7; ++c) {
            std::string cell = line.substr(static_cast<std::size_t>(c * 3), 2);
            if (cell == "  ")
                continue;
            check(std::stoi(cell), c, r, c * 3 + 1);
        }
    }
}

TEST(Marks, FridaysAndIransHolidaysAreRed) {
    oracle::Icu icu;
    // Nowruz, Republic Day and Sizdah Bedar; Ramadan 21 (on 2 Farvardin),
    // Shawwal 1 and 2 (11 and 12 Farvardin) by Iran's lunar months.
    const std::set<int> holidays{1, 2, 3, 4, 11, 12, 13}; // of Farvardin
    PtyRun t(Screen({"1", "1404"}).options);
    ASSERT_TRUE(t.endsclean());
    int red = 0;
    eachday(t, [&](int day, int c, int r, int col) {
        bool friday = weekday{icu.gregorian(1404, 1, day)} == Friday;
        bool expect = friday || holidays.contains(day);
        EXPECT_EQ(t.red(r, col + 1), expect) << "Farvardin " << day << ", column " << c;
        red += expect;
    });
    EXPECT_EQ(red, 11); // 5 Fridays, 6 other holidays (1 Farvardin 1404 was a Friday)
}

TEST(Marks, IransLunarHolidaysAreRed) {
    // Tasua and Ashura 1447: 14 and 15 Tir 1404, a Saturday and a Sunday.
    PtyRun t(Screen({"4", "1404"}).options);
    ASSERT_TRUE(t.endsclean());
    eachday(t, [&](int day, int c, int r, int col) {
        if (day == 14 || day == 15 || day == 16) {
            EXPECT_EQ(t.red(r, col + 1), day != 16) << "Tir " << day << ", column " << c;
        }
    });
}

TEST(Marks, DariAndPashtoMarkAfghanistansHolidays) {
    // 3 Farvardin 1404, a Sunday, is a Nowruz holiday in Iran, not in
    // Afghanistan; 13 Farvardin, a Wednesday, is red in both: Sizdah Bedar,
    // and the third day of Eid al-Fitr by the civil calendar.
    struct Case {
        std::vector<std::string> args;
        bool third;
    };
    for (const Case& c : {Case{{"--lang", "fa"}, true}, Case{{"--lang", "prs"}, false},
                          Case{{"-L", "ps"}, false}, Case{{"--lang", "prs", "--country=IR"}, true},
                          Case{{"--lang", "fa", "--country=af"}, false}}) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--notes=never", "--visual", "1", "1404"});
        PtyRun t(Screen(args).options);
        std::string what = c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : "");
        ASSERT_TRUE(t.endsclean());
        // --visual: Saturday at the right, so Sunday is the second cell
        // from the right (columns 16-17) of row 4, which holds 2..8, and
        // Wednesday the third from the left (columns 7-8) of row 5.
        EXPECT_EQ(t.red(4, 16) || t.red(4, 17), c.third) << what << "\n" << t.screen();
        EXPECT_TRUE(t.red(5, 8)) << what << ": Wednesday the 13th";
        EXPECT_TRUE(t.red(5, 2)) << what << ": Friday the 15th";
        EXPECT_FALSE(t.red(5, 5)) << what << ": Thursday the 14th";
    }
}

// A Gregorian or a lunar month falls in two solar years, and is red on the
// holidays of both, and on its Fridays; today (by -d) stands out. March
// 2025 holds 29 Esfand 1403 (the 19th), Nowruz 1404 (21 to 24) with 21
// Ramadan (the 22nd), and Eid al-Fitr (the 31st); Ramadan 1446 began on
// 2 March.
TEST(Marks, MonthsOfTheOtherCalendarsAreRedOnTheHolidaysOfBothSolarYears) {
    struct Case {
        std::vector<std::string> args;
        std::set<int> red;
        int today;
    };
    for (const Case& c :
         {Case{{"-G", "-m", "3", "2025"}, {7, 14, 19, 21, 22, 23, 24, 28, 31}, 0},
          Case{{"-G", "-m", "-d", "2025-03-19"}, {7, 14, 19, 21, 22, 23, 24, 28, 31}, 19},
          Case{{"--from-lunar", "9", "1446"}, {6, 13, 18, 20, 21, 22, 23, 27}, 0},
          Case{{"--from-lunar", "-m", "-d", "1446/9/20"}, {6, 13, 18, 20, 21, 22, 23, 27}, 20}}) {
        std::vector<std::string> args = c.args;
        args.push_back("--notes=never"); // the grid alone on the screen
        PtyRun t(Screen(args).options);
        ASSERT_TRUE(t.endsclean());
        int weekdays = 1;
        while (weekdays <= rows && t.row(weekdays).find("Sa Su Mo") == std::string::npos)
            ++weekdays;
        ASSERT_LE(weekdays, rows) << t.screen();
        std::set<int> red;
        int seen = 0, today = 0;
        for (int r = weekdays + 1; r <= rows && !t.row(r).starts_with("under each day:");
             r += 2) // each week's days, with a line under
            for (int c7 = 0; c7 < 7; ++c7) {
                std::string cell = t.row(r).substr(static_cast<std::size_t>(c7 * 3), 2);
                if (cell == "  ")
                    continue;
                int day = std::stoi(cell), col = c7 * 3 + 2;
                ++seen;
                if (t.red(r, col))
                    red.insert(day);
                if (t.reverse(r, col))
                    today = day;
                // Nothing under a day is marked.
                EXPECT_FALSE(t.red(r + 1, col) || t.reverse(r + 1, col)) << day;
            }
        std::string what = c.args.back();
        EXPECT_GE(seen, 29) << what;
        EXPECT_EQ(red, c.red) << what;
        EXPECT_EQ(today, c.today) << what;
    }
}

TEST(Marks, NoColorTakesRedButLeavesTodayStandingOut) {
    PtyRun t(Screen({"-m"}, {"NO_COLOR=1", "TZ=UTC"}).options);
    ASSERT_TRUE(t.endsclean());
    int reversed = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            EXPECT_FALSE(t.red(r, c)) << r << "," << c;
            reversed += t.reverse(r, c);
        }
    EXPECT_GE(reversed, 1);
}

// Into a pipe, whatever TERM says, only ECMA-48's SGR: no terminfo string
// with a charset switch (^O, ESC ( B) for a pager to show.
TEST(Marks, ColourInAPipeIsPlainSgr) {
    std::string plain = run({"--color=always", "-g", "1", "1404"}, {"TERM="}).out;
    for (const char* term : {"TERM=xterm", "TERM=screen", "TERM=vt100", "TERM=linux"}) {
        std::string got = run({"--color=always", "-g", "1", "1404"}, {term}).out;
        EXPECT_EQ(got, plain) << term;
        EXPECT_EQ(got.find_first_of("\x0e\x0f"), std::string::npos) << term;
        EXPECT_EQ(got.find("\x1b("), std::string::npos) << term;
    }
    EXPECT_NE(plain.find("\x1b[31m"), std::string::npos);
}

// A bare --color is --color=auto: nothing into a pipe, red on a terminal.
TEST(Marks, ABareColorIsAuto) {
    EXPECT_EQ(run({"--color", "1", "1404"}, {"TERM=xterm"}).out, run({"1", "1404"}, {}).out);
    PtyRun t(Screen({"--color", "1", "1404"}).options);
    ASSERT_TRUE(t.endsclean());
    eachday(t, [&](int day, int c, int r, int col) {
        if (c == 6) {
            EXPECT_TRUE(t.red(r, col + 1)) << "Friday " << day;
        }
    });
}

TEST(Marks, NeverWritesNoAttributeAtAll) {
    PtyRun t(Screen({"--color=never", "-m", "-g"}).options);
    ASSERT_TRUE(t.endsclean());
    EXPECT_EQ(t.received().find('\x1b'), std::string::npos);
}

TEST(Marks, ATerminalWithoutColoursGetsBold) {
    PtyRun t(Screen({"1", "1404"}, {}, "vt100").options);
    ASSERT_TRUE(t.endsclean());
    eachday(t, [&](int day, int c, int r, int col) {
        if (c == 6) {
            EXPECT_TRUE(t.bold(r, col + 1)) << "Friday " << day;
            EXPECT_FALSE(t.red(r, col + 1));
        }
    });
}

// The rows under the days on a terminal: cyan where it has 8 colours or
// more, dim where it has fewer, plain under NO_COLOR and --color=never;
// the legend's name of the row in the row's look, its lead plain.
// libvterm draws no faint, so dim is told by the bytes the terminal got.
TEST(Marks, TheRowsUnderTheDaysAreCyanOrDim) {
    // setaf, but too few colours for it to be trusted.
    CompiledTerminfo few("taqvim-two-colours", "clear=\\E[H\\E[2J, cr=\\r, ind=\\n, "
                                               "bold=\\E[1m, dim=\\E[2m, sgr0=\\E[m, "
                                               "colors#2, setaf=\\E[3%p1%dm");
    enum class Look { cyan, dim, plain };
    struct Case {
        std::string term;
        std::vector<std::string> args, env;
        Look look;
    };
    for (const Case& c : std::vector<Case>{
             {"xterm-256color", {}, {}, Look::cyan},
             {"xterm", {}, {}, Look::cyan},
             {"taqvim-two-colours", {}, {few.setting()}, Look::dim},
             {"xterm-256color", {}, {"NO_COLOR=1"}, Look::plain},
             {"taqvim-two-colours", {}, {few.setting(), "NO_COLOR=1"}, Look::plain},
             {"xterm-256color", {"--color=never"}, {}, Look::plain},
         }) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--notes=never", "-g", "1", "1404"});
        std::string what = c.term + (c.env.empty() ? "" : " " + c.env.back()) +
                           (c.args.empty() ? "" : " " + c.args[0]);
        PtyRun t(Screen(args, c.env, c.term).options);
        ASSERT_TRUE(t.endsclean()) << what;
        // Farvardin 1404's six weeks, rows 4 to 15, each with its
        // Gregorian days on the row under it; the legend on rows 16-17.
        int numbers = 0;
        for (int r = 4; r <= 15; ++r) {
            bool gregorian = r % 2 == 1;
            std::string line = t.row(r);
            for (int col = 1; col <= 20; ++col) {
                if (line[static_cast<std::size_t>(col - 1)] == ' ')
                    continue;
                EXPECT_EQ(t.cyan(r, col), gregorian && c.look == Look::cyan)
                    << what << ": row " << r << ", column " << col;
                numbers +=
                    gregorian && (col == 1 || line[static_cast<std::size_t>(col - 2)] == ' ');
            }
        }
        EXPECT_EQ(numbers, 31) << what << "\n" << t.screen();
        ASSERT_EQ(t.row(16).substr(0, 16), "under each day: ") << what;
        ASSERT_EQ(t.row(17).substr(0, 10), "Gregorian ") << what;
        for (int col = 1; col <= 15; ++col)
            EXPECT_FALSE(t.cyan(16, col)) << what;
        for (int col = 1; col <= 9; ++col)
            EXPECT_EQ(t.cyan(17, col), c.look == Look::cyan) << what;
        // A look for each of the 31 days and the legend's name, and none
        // for anything else.
        auto count = [&](std::string_view sgr) {
            int n = 0;
            for (std::size_t at = t.received().find(sgr); at != std::string::npos;
                 at = t.received().find(sgr, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("\x1b[36m"), c.look == Look::cyan ? 32 : 0) << what;
        EXPECT_EQ(count("\x1b[2m"), c.look == Look::dim ? 32 : 0) << what;
    }
}

TEST(Direction, RightToLeftIsSelectedOnATerminalThatHasADescription) {
    const std::string rtl = "\x1b[2 k", reset = "\x1b[0 k";
    for (auto [term, wrapped] : {std::pair{"xterm", true}, std::pair{"dumb", false},
                                 std::pair{"no-such-terminal", false}}) {
        // A terminal that reorders (VTE) gets logical order and SCP.
        PtyRun t(Screen({"-p", "1", "1404"}, {"VTE_VERSION=7200"}, term).options);
        ASSERT_TRUE(t.endsclean());
        const std::string& got = t.received();
        EXPECT_EQ(got.starts_with(rtl), wrapped) << term;
        EXPECT_EQ(got.ends_with(reset), wrapped) << term;
    }
    // English needs none, and neither does a pipe, --visual or a terminal
    // that draws cells as they come.
    PtyRun en(Screen({"1", "1404"}, {"VTE_VERSION=7200"}).options);
    ASSERT_TRUE(en.endsclean());
    EXPECT_EQ(en.received().find(rtl), std::string::npos);
    EXPECT_EQ(run({"-p", "1", "1404"}).out.find('\x1b'), std::string::npos);
    for (std::vector<std::string> env : {std::vector<std::string>{"VTE_VERSION=7200"}, {}}) {
        std::vector<std::string> args{"-p", "1", "1404"};
        if (!env.empty())
            args.insert(args.begin(), "--visual");
        PtyRun visual(Screen(args, env).options);
        ASSERT_TRUE(visual.endsclean());
        EXPECT_EQ(visual.received().find(rtl), std::string::npos);
    }
}

TEST(Direction, TerminalsThatDrawNoBidiGetEnglishFromTheLocale) {
    for (auto [term, env] :
         {std::pair{"linux", "LANG=fa_IR.UTF-8"}, std::pair{"xterm", "XTERM_VERSION=XTerm(388)"}}) {
        std::vector<std::string> settings{"LANG=fa_IR.UTF-8", env};
        PtyRun t(Screen({"1", "1404"}, settings, term).options);
        ASSERT_TRUE(t.endsclean());
        EXPECT_NE(t.row(1).find("Farvardin 1404"), std::string::npos) << term << t.screen();
        // Asked for, Persian it is.
        PtyRun asked(Screen({"-p", "1", "1404"}, settings, term).options);
        ASSERT_TRUE(asked.endsclean());
        EXPECT_EQ(asked.row(1).find("Farvardin"), std::string::npos) << term;
    }
}

// Columns of UTF-8 text: a character each, but the marks of direction,
// the joiners and the Arabic combining marks.
int columns(const std::string& text) {
    int width = 0;
    for (std::size_t at = 0; at < text.size();) {
        auto c = static_cast<unsigned char>(text[at]);
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n && at + k < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        at += n;
        width += (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 || (cp >= 0x200B && cp <= 0x200F)
                     ? 0
                     : 1;
    }
    return width;
}

// The notes of a view: the lines after its first blank line.
std::vector<std::string> notelines(const std::string& out) {
    std::size_t blank = out.find("\n\n");
    return blank == std::string::npos ? std::vector<std::string>{} : lines(out.substr(blank + 2));
}

// Under a month, its holidays, occasions and the user's days, in date
// order, as a printed calendar names them; --notes=never is the grid
// alone, as it was.
TEST(Notes, NameTheMonthsDaysUnderTheGrid) {
    PipeRun tir = run({"4", "1404"});
    EXPECT_EQ(tir.exit.code, 0);
    EXPECT_EQ(notelines(tir.out),
              (std::vector<std::string>{"10 Tir: Tirgan", "14 Tir: Tasua", "15 Tir: Ashura"}));
    PipeRun never = run({"--notes=never", "4", "1404"});
    EXPECT_EQ(never.out + "\n10 Tir: Tirgan\n14 Tir: Tasua\n15 Tir: Ashura\n", tir.out);
    EXPECT_EQ(never.out.find("\n\n"), std::string::npos);
    // -3 across a year's end: the three months' together, in date order.
    std::vector<std::string> three = notelines(run({"-3", "1", "1405"}).out);
    auto at = [&](const std::string& line) {
        return std::find(three.begin(), three.end(), line) - three.begin();
    };
    ASSERT_GE(three.size(), 4u);
    EXPECT_EQ(three.front(), "18 Esfand: Night of Qadr");
    EXPECT_EQ(three.back(), "25 Ordibehesht: Ferdowsi Day");
    EXPECT_LT(at("29 Esfand: Oil Nationalisation Day"), at("1 Farvardin: Nowruz"));
    EXPECT_LT(at("1 Farvardin: Nowruz"), static_cast<long>(three.size()));
    // In the language and its digits, each line led by its mark.
    std::vector<std::string> fa = notelines(run({"-p", "4", "1404"}).out);
    ASSERT_EQ(fa.size(), 3u);
    EXPECT_EQ(fa[1], "\u200f\u06f1\u06f4 تیر: تاسوعای حسینی");
    // The other calendars' months name their days in their own dates.
    EXPECT_EQ(notelines(run({"-G", "12", "2026"}).out),
              (std::vector<std::string>{"21 Dec: Yalda night", "23 Dec: Birth of Imam Ali"}));
    EXPECT_EQ(notelines(run({"--from-lunar", "1", "1447"}).out),
              (std::vector<std::string>{"5 Muharram: Tirgan", "9 Muharram: Tasua",
                                        "10 Muharram: Ashura"}));
}

// auto: views of one to three months, into a pipe as on a terminal; a
// longer view only with always, each band's under it; the settings
// file's word when the option does not say.
TEST(Notes, WhenTheyAreShown) {
    // The lines that name a day: no line of a grid has a colon.
    auto named = [](const std::string& out) {
        std::size_t n = 0;
        for (const std::string& line : lines(out))
            n += line.find(": ") != std::string::npos;
        return n;
    };
    auto notes = [&](std::vector<std::string> args) { return named(run(args).out); };
    EXPECT_EQ(notes({"1404"}), 0u);
    EXPECT_EQ(notes({"-A", "3", "4", "1404"}), 0u);
    EXPECT_GT(notes({"-A", "2", "4", "1404"}), 3u);
    EXPECT_EQ(notes({"--notes=never", "-3", "4", "1404"}), 0u);
    // A year with always: each band of three months followed by its own.
    PipeRun year = run({"--notes=always", "1404"});
    EXPECT_EQ(year.exit.code, 0);
    std::size_t nowruz = year.out.find("1 Farvardin: Nowruz\n"), tir = year.out.find("     Tir");
    EXPECT_LT(nowruz, tir);
    EXPECT_LT(tir, year.out.find("14 Tir: Tasua"));
    // The view of a year that costs what it cost: byte for byte the same.
    EXPECT_EQ(run({"1404"}).out, run({"--notes=never", "1404"}).out);

    Config config("");
    std::string settings = config.dir + "/taqvim/config";
    for (auto [line, args, count] :
         {std::tuple{"notes = never\n", std::vector<std::string>{"4", "1404"}, 0u},
          std::tuple{"notes = never\n", std::vector<std::string>{"--notes", "4", "1404"}, 3u},
          std::tuple{"notes = always\n", std::vector<std::string>{"-y", "1404"}, 100u}}) {
        std::ofstream(settings) << line;
        PipeRun r = run(args, {config.env()});
        EXPECT_EQ(r.err, "") << line;
        std::size_t n = named(r.out);
        EXPECT_TRUE(count == 100u ? n > 30 : n == count) << line << testing::PrintToString(args);
    }
    std::ofstream(settings) << "notes = sometimes\n";
    PipeRun bad = run({"4", "1404"}, {config.env()});
    EXPECT_EQ(bad.err,
              "taqvim: " + settings + ":1: invalid notes 'sometimes': use auto, always or never\n");
    EXPECT_EQ(named(bad.out), 3u);
    std::remove(settings.c_str());
}

// The user's days among them, read with colour or without; on a
// terminal a holiday's line is red and the user's underlined.
TEST(Notes, TheUsersDaysAndTheirMarks) {
    Config config("04/14 on Tasua\n04/20 mine\n");
    PipeRun plain = run({"4", "1404"}, {config.env()});
    EXPECT_EQ(notelines(plain.out),
              (std::vector<std::string>{"10 Tir: Tirgan", "14 Tir: Tasua", "14 Tir: on Tasua",
                                        "15 Tir: Ashura", "20 Tir: mine"}));
    PipeRun colour = run({"--color=always", "4", "1404"}, {config.env(), "TERM="});
    EXPECT_NE(colour.out.find("\n\x1b[31m14 Tir: Tasua\x1b[m\n\x1b[4m14 Tir: on Tasua\x1b[m\n"),
              std::string::npos)
        << colour.out;
    EXPECT_NE(colour.out.find("\n10 Tir: Tirgan\n"), std::string::npos); // an occasion: plain
}

// Every note fits the view's width (a lone month's that of three months),
// and every view still fits 80 columns, in every language, with the
// longest names.
TEST(Notes, AreCutToTheViewsWidth) {
    Config config("05/31 " + std::string(100, 'x') + "\n");
    for (std::string lang : {"en", "fa", "prs", "ps"})
        for (std::vector<std::string> args :
             std::vector<std::vector<std::string>>{{"5", "1404"},
                                                   {"-3", "5", "1404"},
                                                   {"-w3", "5", "1404"},
                                                   {"-j3", "5", "1404"},
                                                   {"-gH", "-3", "5", "1404"},
                                                   {"-G", "8", "2025"},
                                                   {"--bidi=visual", "-3", "5", "1404"},
                                                   {"--notes=always", "-w", "1404"}}) {
            args.insert(args.begin(), {"-L", lang});
            PipeRun r = run(args, {config.env()});
            std::string what = testing::PrintToString(args);
            EXPECT_EQ(r.exit.code, 0) << what;
            std::vector<std::string> notes = notelines(r.out);
            EXPECT_FALSE(notes.empty()) << what;
            bool cut = false;
            for (const std::string& line : lines(r.out)) {
                EXPECT_LE(columns(line), 80) << what << ": " << line;
                cut |= line.find("\u2026") != std::string::npos;
            }
            EXPECT_TRUE(cut) << what; // the user's long day
        }
    std::vector<std::string> lone = notelines(run({"5", "1404"}, {config.env()}).out);
    ASSERT_FALSE(lone.empty());
    EXPECT_EQ(lone.back(), "31 Mordad: " + std::string(54, 'x') + "\u2026");
}

} // namespace
