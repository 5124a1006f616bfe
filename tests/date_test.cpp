// Dates through the real binary: conversion both ways against published
// facts, the formats against date(1) itself, the batch mode's lines and
// faults, and -d as a view's today.

#include "harness.h"
#include "oracle.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

using namespace harness;

struct Case {
    std::vector<std::string> args;
    std::string out;
};

TEST(Date, PublishedFactsBothWays) {
    for (const Case& c : std::initializer_list<Case>{
             {{"-d", "1404/1/1"}, "Friday 1 Farvardin 1404\n"},
             {{"-g", "-d", "1404/1/1"}, "Friday 21 March 2025\n"},
             {{"-G", "-d", "2025-03-21"}, "Friday 1 Farvardin 1404\n"},
             {{"-G", "-d", "2025-03-20T23:59:59Z"}, "Thursday 30 Esfand 1403\n"},
             {{"-d", "1403-12-30", "+%F"}, "1403-12-30\n"},
             {{"-g", "--date=1405/10/01"}, "Tuesday 22 December 2026\n"},
             {{"-d", "\u06f1\u06f4\u06f0\u06f5/\u06f1\u06f0/\u06f1", "+%F"}, "1405-10-01\n"},
             {{"-d", "1", "Farvardin", "1404", "+%F"}, "1404-01-01\n"},
             {{"-d", "Friday 1 farvardin 1404", "+%F"}, "1404-01-01\n"},
             {{"-d", "\u06f1 \u0641\u0631\u0648\u0631\u062f\u06cc\u0646 \u06f1\u06f4\u06f0\u06f4",
               "+%F"},
              "1404-01-01\n"},
             {{"-p", "-d", "1404/1/1"},
              "\u200f\u062c\u0645\u0639\u0647 \u06f1 \u0641\u0631\u0648\u0631\u062f\u06cc\u0646 "
              "\u06f1\u06f4\u06f0\u06f4\n"},
             {{"-G", "-g", "-d", "2025/3/21", "+%d.%m.%Y"}, "21.03.2025\n"},
             // The range is the whole calendar, both ways.
             {{"-g", "-d", "1/1/1", "+%F"}, "0622-03-22\n"},
             {{"-g", "-d", "3177/12/29", "+%F"}, "3799-03-19\n"},
             {{"-G", "-d", "0622-03-22", "+%F"}, "0001-01-01\n"},
         }) {
        PipeRun r = run(c.args);
        EXPECT_EQ(r.exit.code, 0) << c.args[1] << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
}

TEST(Date, NoDayOfTheCalendarIsAnInvalidDate) {
    struct Bad {
        std::vector<std::string> args;
        std::string why; // after the text, where its numbers say
    };
    for (const Bad& c : std::initializer_list<Bad>{
             {{"-d", "1404/12/30"}, "Esfand 1404 has 29 days"},
             {{"-d", "1404/7/31"}, "Mehr 1404 has 30 days"},
             {{"-d", "30 Esfand 1404"}, "Esfand 1404 has 29 days"},
             {{"-d", "\u06f1\u06f4\u06f0\u06f4/\u06f1\u06f2/\u06f3\u06f0"},
              "Esfand 1404 has 29 days"},
             {{"-d", "1404/12/30 +1 day"}, "Esfand 1404 has 29 days"},
             {{"-d", "1403/13/1"}, "no month 13"},
             {{"-d", "1404/0/1"}, "no month 0"},
             {{"-d", "1404/1/32"}, "no day 32"},
             {{"-d", "1404/1/0"}, "no day 0"},
             {{"-G", "-d", "2025-02-29"}, "February 2025 has 28 days"},
             {{"-G", "-d", "2024-02-30"}, "February 2024 has 29 days"},
             {{"-G", "-d", "2025/4/31"}, "April 2025 has 30 days"},
             {{"-G", "-d", "2025-13-01"}, "no month 13"},
             {{"-G", "-d", "2025-01-32"}, "no day 32"},
             // No day of the calendar's years, or no date at all: nothing
             // more to say.
             {{"-d", "3178/1/1"}, ""},
             {{"-G", "-d", "0622-03-21"}, ""},
             {{"-G", "-d", "3799-03-20"}, ""},
             {{"-d", "Saturday 1 Farvardin 1404"}, ""},
             {{"-d", "1404/1"}, ""},
             {{"-d", "soon"}, ""},
             {{"-d", "1404/1/1x"}, ""},
             {{"-d", "99999999999/1/1"}, ""},
             // A view's day and a list's say why too.
             {{"-m", "-d", "1404/12/30"}, "Esfand 1404 has 29 days"},
             {{"--holidays", "-G", "-d", "2025-02-29"}, "February 2025 has 28 days"},
         }) {
        PipeRun r = run(c.args);
        std::string text =
            c.args[std::find(c.args.begin(), c.args.end(), "-d") - c.args.begin() + 1];
        EXPECT_EQ(r.exit.code, 1) << text;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "taqvim: invalid date '" + text + "'" +
                             (c.why.empty() ? "" : ": " + c.why) + "\n");
    }
}

// The day past each month's last, in each calendar a date is read in:
// the message names the month (in English) and its length, which ICU and
// the published lunar lists give (past a month of 31, that there is no
// 32nd); for -d and for the lines of -f alike.
TEST(Date, AnImpossibleDayNamesItsMonthsLength) {
    oracle::Icu persian;
    oracle::IcuCalendar civil("en@calendar=gregorian");
    std::map<std::pair<int, int>, oracle::Listed> listed = oracle::listedlunarmonths();
    auto lunarlength = [&](int y, int m) {
        return static_cast<int>(
            (listed.at(m == 12 ? std::pair{y + 1, 1} : std::pair{y, m + 1}).first -
             listed.at({y, m}).first)
                .count());
    };
    struct Input {
        std::vector<std::string> options;
        std::vector<std::string> names;
        char separator;
        std::vector<int> years;
        std::function<int(int, int)> length;
    };
    for (const Input& in : std::initializer_list<Input>{
             {{},
              oracle::icunames("en@calendar=persian", oracle::Names::months),
              '/',
              {1403, 1404},
              [&](int y, int m) { return persian.monthdays(y, m); }},
             {{"-G"},
              oracle::icunames("en@calendar=gregorian", oracle::Names::months),
              '-',
              {2024, 2025},
              [&](int y, int m) { return civil.monthdays(y, m); }},
             {{"--from-lunar"},
              oracle::icunames("en@calendar=islamic-civil", oracle::Names::months),
              '/',
              {1445, 1446},
              lunarlength},
         }) {
        std::string lines, messages;
        int number = 0;
        for (int y : in.years)
            for (int m = 1; m <= 12; ++m) {
                int length = in.length(y, m);
                std::string text = std::to_string(y) + in.separator + std::to_string(m) +
                                   in.separator + std::to_string(length + 1);
                // A 32nd is no day of any month.
                std::string why = "invalid date '" + text + "': " +
                                  (length == 31 ? "no day 32"
                                                : in.names[static_cast<std::size_t>(m - 1)] + " " +
                                                      std::to_string(y) + " has " +
                                                      std::to_string(length) + " days");
                lines += text + "\n";
                messages += "taqvim: -:" + std::to_string(++number) + ": " + why + "\n";
                if (m == 12) { // and one by -d
                    std::vector<std::string> args = in.options;
                    args.insert(args.end(), {"-d", text});
                    EXPECT_EQ(run(args).err, "taqvim: " + why + "\n");
                }
            }
        std::vector<std::string> args = in.options;
        args.insert(args.end(), {"-f", "-", "+%F"});
        PipeRun r = run(args, {}, lines);
        EXPECT_EQ(r.exit.code, 1);
        EXPECT_EQ(r.out, std::string(static_cast<std::size_t>(number), '\n'));
        EXPECT_EQ(r.err, messages);
    }
}

TEST(Date, TodayIsTheLocalDate) {
    oracle::Icu icu;
    for (;;) {
        auto now = [] {
            return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        };
        auto before = now();
        PipeRun r = run({"+%Y/%m/%d"});
        PipeRun d = run({"-d"});
        PipeRun tomorrow = run({"-d", "tomorrow", "+%Y/%m/%d"});
        if (now() != before)
            continue; // midnight came between
        oracle::PersianDate t = icu.date(before), next = icu.date(before + std::chrono::days{1});
        char expect[32];
        std::snprintf(expect, sizeof expect, "%04d/%02d/%02d\n", t.year, t.month, t.day);
        EXPECT_EQ(r.out, expect);
        std::snprintf(expect, sizeof expect, "%04d/%02d/%02d\n", next.year, next.month, next.day);
        EXPECT_EQ(tomorrow.out, expect);
        EXPECT_EQ(d.exit.code, 0);
        break;
    }
}

TEST(Format, GregorianDatesAreWrittenAsDateWritesThem) {
    for (std::string day : {"2025-03-01", "0622-03-22", "1999-12-31", "2026-12-22"})
        for (std::string format : {"%Y %C %y %m %d %e %j", "%B %b %A %a %u %w", "%F %D",
                                   "%H:%M:%S %z %Z %s", "%-d %_d %0e %-m %_m %-j %_j %-H %_Y %-Y",
                                   "%10B|%-10B|%05d|%3d|%_3m", "%% %J %K x%", "%n%t|", "%T %R"}) {
            PipeRun r = run({"-G", "-g", "-d", day, "+" + format});
            std::string theirs = shell("TZ=UTC LC_ALL=C date -d " + day + " '+" + format + "'");
            EXPECT_EQ(r.out, theirs) << day << " +" << format;
        }
}

TEST(Format, SolarDirectivesAndNames) {
    for (const Case& c : std::initializer_list<Case>{
             {{"-d", "1404/1/1", "+%A %a %B %b %j %u %w"}, "Friday Fri Farvardin Far 001 5 5\n"},
             {{"-d", "1404/12/29", "+%b %j %e %-m %D %C"}, "Esf 365 29 12 12/29/04 14\n"},
             {{"-d", "1/1/1", "+%Y|%-Y|%_Y|%y"}, "0001|1|   1|01\n"},
             {{"-L", "ps", "-d", "1404/10/1", "+%B %A %b"},
              // 1 Dey 1404 was Monday 22 December 2025.
              "\u0645\u0631\u063a\u0648\u0645\u06cc \u062f\u0648\u0646\u06cd "
              "\u0645\u0631\u063a\u0648\u0645\u06cc\n"},
         }) {
        PipeRun r = run(c.args);
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    // A time zone's first moment of a day whose midnight its clocks skip
    // (Iran's daylight time began at 00:00 on 22 March 2022).
    PipeRun tehran = run({"-G", "-g", "-d", "2022-03-22", "+%F %T %z %s"}, {"TZ=Asia/Tehran"});
    EXPECT_EQ(tehran.out, "2022-03-22 01:00:00 +0430 1647894600\n");
}

TEST(Format, ScriptsGetAsciiDigitsUnlessTheyAskForALanguage) {
    std::vector<std::string> fa{"LANG=fa_IR.UTF-8"};
    EXPECT_EQ(run({"-d", "1405/10/1", "+%Y%m%d"}, fa).out, "14051001\n");
    // A format's line is what the format says, in the language's digits
    // when it is asked for (no mark: ExactlyItsFormat).
    EXPECT_EQ(run({"-p", "-d", "1405/10/1", "+%Y%m%d"}, fa).out,
              "\u06f1\u06f4\u06f0\u06f5\u06f1\u06f0\u06f0\u06f1\n");
    // Written for people, the locale's digits, the line led by its mark.
    PipeRun people = run({"-d", "1405/10/1"}, fa);
    EXPECT_EQ(people.out, "\u200f\u0633\u0647\u200c\u0634\u0646\u0628\u0647 \u06f1 \u062f\u06cc "
                          "\u06f1\u06f4\u06f0\u06f5\n");
    PipeRun batch = run({"-f", "-", "+%d %B"}, fa, "1405/10/1\n");
    EXPECT_EQ(batch.out, "01 \u062f\u06cc\n");
}

// Into a pipe or a file, a +FORMAT writes what it says and not a byte more
// (no right-to-left mark before a Persian line: $(taqvim -p +%Y) is the
// year), by every way a date is written: -d, the batch's lane and its
// general way, -r, --nowruz. The forms written for people keep their mark.
TEST(Format, IntoAPipeOrAFileExactlyItsFormat) {
    const std::string rlm = "\u200f", y1404 = "\u06f1\u06f4\u06f0\u06f4",
                      y1405 = "\u06f1\u06f4\u06f0\u06f5",
                      farvardin = "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646",
                      friday1 = "\u062c\u0645\u0639\u0647 \u06f1 ";
    std::string path = testing::TempDir() + "taqvim-exact-" + std::to_string(::getpid());
    std::ofstream(path) << "x";
    utimbuf times{1742529600, 1742529600}; // 04:00 UTC on 1 Farvardin 1404
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    struct Exact {
        std::vector<std::string> args;
        std::string input, out;
    };
    for (const Exact& c : std::initializer_list<Exact>{
             {{"-p", "-d", "1404/1/1", "+%Y"}, "", y1404 + "\n"},
             {{"-p", "-d", "1404/1/1", "+%B %Y"}, "", farvardin + " " + y1404 + "\n"},
             {{"-L", "ps", "-d", "1404/1/1", "+%B"}, "", "\u0648\u0631\u06cc\n"},
             {{"-p", "-H", "-d", "1404/1/1", "+%B"}, "", "\u0631\u0645\u0636\u0627\u0646\n"},
             {{"-p", "-g", "-d", "1404/1/1", "+%B"}, "", "\u0645\u0627\u0631\u0633\n"},
             // A user who wants the mark writes it, and has it once.
             {{"-p", "-d", "1404/1/1", "+\u200f%Y"}, "", rlm + y1404 + "\n"},
             // The batch: its lane (Persian digits, names, a line all of
             // Arabic script) and its general way (a time).
             {{"-p", "-f", "-", "+%Y/%m/%d"},
              "1404/1/1\n1405/10/1\n",
              y1404 + "/\u06f0\u06f1/\u06f0\u06f1\n" + y1405 + "/\u06f1\u06f0/\u06f0\u06f1\n"},
             {{"-p", "-G", "-f", "-", "+%Y"}, "2025-03-21\n", y1404 + "\n"},
             {{"-p", "-f", "-", "+%A %B"},
              "1405/10/1\n",
              "\u0633\u0647\u200c\u0634\u0646\u0628\u0647 \u062f\u06cc\n"},
             {{"-p", "-f", "-", "+%B"}, "1404/1/1\n", farvardin + "\n"},
             {{"-p", "-f", "-", "+\u200f%Y"}, "1404/1/1\n", rlm + y1404 + "\n"},
             {{"-p", "-f", "-", "+%Y %H:%M"},
              "1404/1/1 10:30\n",
              y1404 + " \u06f1\u06f0:\u06f3\u06f0\n"},
             {{"-p", "-r", path, "+%Y"}, "", y1404 + "\n"},
             {{"-p", "--nowruz", "1404", "+%Y"}, "", "\u06f1\u06f4\u06f0\u06f3\n"},
             // The default forms, for people, keep their mark.
             {{"-p", "-d", "1404/1/1"}, "", rlm + friday1 + farvardin + " " + y1404 + "\n"},
             {{"-p", "-G", "-d", "2025-03-21"}, "", rlm + friday1 + farvardin + " " + y1404 + "\n"},
             {{"-p", "-f", "-"}, "1404/1/1\n", rlm + friday1 + farvardin + " " + y1404 + "\n"},
             {{"-p", "-r", path}, "", rlm + friday1 + farvardin + " " + y1404 + "\n"},
         }) {
        PipeRun r = run(c.args, {}, c.input);
        EXPECT_EQ(r.exit.code, 0) << c.args.back() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
        // Into a file, the same bytes.
        PipeOptions o;
        o.setup.args = c.args;
        o.setup.env = plainenv();
        std::string file = path + ".out";
        std::ofstream{file}; // opened as it is, not made
        o.stdoutpath = file;
        ASSERT_EQ(runpiped(c.input, o).exit.code, 0) << c.args.back();
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.out) << c.args.back();
        std::filesystem::remove(file);
    }
    std::filesystem::remove(path);
    // As a script takes it: this year, in Persian digits (U+06F0 on, two
    // bytes each), and nothing before it.
    std::string year = run({"+%Y"}).out, persian;
    for (char c : year.substr(0, year.size() - 1)) {
        persian += '\xdb';
        persian += static_cast<char>(0xb0 + (c - '0'));
    }
    EXPECT_EQ(shell("x=$(" TAQVIM_BINARY " -p +%Y); printf '<%s>' \"$x\""), "<" + persian + ">");
}

// A batch writes its names and numbers from pieces encoded once for the
// run; each line must be what the date alone writes, in every language,
// digits, calendar and padding.
TEST(Format, ABatchWritesEachLineAsTheDateAloneWouldBe) {
    const std::vector<std::string> solar{"1/1/1", "1403/12/30", "1404/1/1", "1404/7/9",
                                         "3177/12/29"};
    const std::vector<std::string> gregorian{"0622-03-22", "1999-12-31", "2025-03-21", "2026-02-28",
                                             "3799-03-19"};
    for (std::string language : {"en", "fa", "prs", "ps"})
        for (bool g : {false, true})
            for (std::string format :
                 {"%A %-d %B %Y", "%a %e %b %y %C|%u%w", "%Y/%m/%d %j", "%_Y %-Y %0Y %2Y %5Y",
                  "%10B|%-10A|%05d|%3d|%_3m|%-m", "%F %D %% %J x"}) {
                std::vector<std::string> mode{"-L", language};
                if (g)
                    mode.insert(mode.end(), {"-G", "-g"});
                const std::vector<std::string>& days = g ? gregorian : solar;
                std::string input, alone;
                for (const std::string& day : days) {
                    input += day + "\n";
                    std::vector<std::string> args = mode;
                    args.insert(args.end(), {"-d", day, "+" + format});
                    alone += run(args).out;
                }
                std::vector<std::string> args = mode;
                args.insert(args.end(), {"-f", "-", "+" + format});
                EXPECT_EQ(run(args, {}, input).out, alone)
                    << language << (g ? " -G -g +" : " +") << format;
            }
}

// A batch's usual lines, dates in ASCII digits written in full (1404/07/09,
// 2025-03-21), take a lane of their own; the same days written without
// their zeros take the general way. Both must write the same lines, from
// either calendar to any, in names and digits, days the calendar written
// does not reach and no days among them.
TEST(Batch, TheLaneWritesWhatTheGeneralWayWrites) {
    std::string solarfull, solarshort, gregorianfull, gregorianshort;
    for (int k = 0; k < 400; ++k) {
        // Spread over the years, every month, the ends of months.
        int year = 1 + k * 3176 / 399, month = k % 12 + 1,
            day = k % 7 == 0 ? 30 + k % 2 : k % 29 + 1;
        char line[64];
        std::snprintf(line, sizeof line, "%04d/%02d/%02d\n", year, month, day);
        solarfull += line;
        std::snprintf(line, sizeof line, "%d/%d/%d\n", year, month, day);
        solarshort += line;
        std::snprintf(line, sizeof line, "%04d-%02d-%02d\n", year + 621, month, day);
        gregorianfull += line;
        std::snprintf(line, sizeof line, "%d-%d-%d\n", year + 621, month, day);
        gregorianshort += line;
    }
    const std::vector<std::vector<std::string>> modes{{},           {"-G"},       {"-g"},
                                                      {"-G", "-g"}, {"-G", "-H"}, {"-H"}};
    for (std::string language : {"en", "fa", "ps"})
        for (const std::vector<std::string>& calendars : modes)
            for (const std::string& format : std::initializer_list<std::string>{
                     "%Y/%m/%d", "%A %-d %B %Y", "%a %e %b %y %C|%u%w", "%F %j",
                     "%B, " + std::string(24, '.') + "%A", "%Y \u0633\u0627\u0644 %m"}) {
                std::vector<std::string> args{"-L", language};
                args.insert(args.end(), calendars.begin(), calendars.end());
                args.insert(args.end(), {"-f", "-", "+" + format});
                bool g = !calendars.empty() && calendars[0] == "-G";
                PipeRun lane = run(args, {}, g ? gregorianfull : solarfull);
                PipeRun general = run(args, {}, g ? gregorianshort : solarshort);
                std::string shown;
                for (const std::string& a : args)
                    shown += a + " ";
                EXPECT_EQ(lane.exit.code, general.exit.code) << shown;
                EXPECT_EQ(lane.out, general.out) << shown;
                EXPECT_EQ(std::count(lane.out.begin(), lane.out.end(), '\n'), 400) << shown;
            }
}

TEST(Date, AFarSolarYearIsReadAsAskedAndWarnedOfOnce) {
    PipeRun one = run({"-d", "2025/3/21", "+%F"});
    EXPECT_EQ(one.exit.code, 0);
    EXPECT_EQ(one.out, "2025-03-21\n");
    EXPECT_EQ(one.err,
              "taqvim: warning: '2025/3/21' is read as a solar date; for a Gregorian one, use "
              "-G\n");
    PipeRun many = run({"-f", "-", "+%F"}, {}, "2025/3/21\n1700/1/1\n1699/1/1\n");
    EXPECT_EQ(many.out, "2025-03-21\n1700-01-01\n1699-01-01\n");
    EXPECT_EQ(many.errwrites.size(), 1u) << many.err;
    EXPECT_EQ(run({"-G", "-d", "2025/3/21", "+%F"}).err, "");
}

struct Batch {
    const char* name;
    std::string input;
    std::string out;
    std::vector<std::string> errors; // one write each
    int code;
};

void PrintTo(const Batch& b, std::ostream* os) {
    *os << b.name;
}

class Batches : public testing::TestWithParam<Batch> {};

TEST_P(Batches, KeepOneLineOutForEachLineIn) {
    const Batch& b = GetParam();
    PipeRun r = run({"-G", "-f", "-", "+%Y/%m/%d"}, {}, b.input);
    EXPECT_EQ(r.exit.code, b.code);
    EXPECT_EQ(r.out, b.out);
    EXPECT_EQ(r.errwrites, b.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Batches,
    testing::Values(
        Batch{"clean", "2025-03-21\n2026-12-22\n", "1404/01/01\n1405/10/01\n", {}, 0},
        Batch{"bad_lines",
              "2025-03-21\nnot a date\n2025-02-29\n2026-12-22\n",
              "1404/01/01\n\n\n1405/10/01\n",
              {"taqvim: -:2: invalid date 'not a date'\n",
               "taqvim: -:3: invalid date '2025-02-29': February 2025 has 28 days\n"},
              1},
        Batch{"blank_lines_and_padding", "\n  2025-03-21\t\n\n", "\n1404/01/01\n\n", {}, 0},
        Batch{
            "carriage_returns", "2025-03-21\r\n2026-12-22\r\n", "1404/01/01\n1405/10/01\n", {}, 0},
        Batch{"timestamps",
              "2025-03-21T10:00:00Z\n2026-12-22t00:00\n",
              "1404/01/01\n1405/10/01\n",
              {},
              0},
        Batch{"no_final_newline", "2025-03-21\n2026-12-22", "1404/01/01\n1405/10/01\n", {}, 0},
        // As editors elsewhere begin a file; anywhere else it is text.
        Batch{"a_byte_order_mark_begins_the_input",
              "\ufeff2025-03-21\n\ufeff2026-12-22\n",
              "1404/01/01\n\n",
              {"taqvim: -:2: invalid date $'\\uFEFF2026-12-22'\n"},
              1},
        Batch{"empty_input", "", "", {}, 0},
        Batch{"control_characters_are_not_echoed",
              "\x1b[31mred\n",
              "\n",
              {"taqvim: -:1: invalid date $'\\033[31mred'\n"},
              1},
        Batch{"a_line_longer_than_any_date",
              std::string(100000, '7') + "\n2025-03-21\n",
              "\n1404/01/01\n",
              {"taqvim: -:1: invalid date '" + std::string(64, '7') + "\u2026'\n"},
              1},
        // Cut, a date with blanks after it is no date, and its message
        // shows the blanks and the cut.
        Batch{"a_date_with_a_longer_line_of_blanks",
              "2025-03-21" + std::string(5000, ' ') + "\n2025-03-21 \n",
              "\n1404/01/01\n",
              {"taqvim: -:1: invalid date '2025-03-21" + std::string(54, ' ') + "\u2026'\n"},
              1}),
    [](const auto& info) { return std::string(info.param.name); });

// A format of the date's numbers and literal text alone has a lane of its
// own, and ISO dates one more. The same format with the flag 0 on each
// directive writes the same bytes by the general path; so must every such
// format, with literal text of any length, over enough lines to fill the
// output's buffer many times: ISO dates through the lanes, the same days
// written Y/M/D through the general path.
TEST(Batch, PlainFormatsWriteWhatTheGeneralPathWrites) {
    const std::string a31(31, 'a'), b32(32, 'b'), c33(33, 'c'), long40(40, 'l');
    const std::string huge(100000, 'h');
    for (const std::string& format : std::initializer_list<std::string>{
             "", "x", a31, b32, c33, "%Y", "x%Y", "%Yx", "%Y/%m/%d", "%Y/%m/%d" + long40,
             long40 + "%d", "%j%C%y %F %D.", "%m" + b32 + "%d" + a31, huge, huge + "%F",
             "%d" + huge}) {
        std::string general = format;
        for (std::size_t at = 0; (at = general.find('%', at)) != std::string::npos; at += 2)
            general.insert(at + 1, "0");
        std::size_t count =
            format.size() > 1000 ? 40 : std::max<std::size_t>(3000, 400000 / (format.size() + 11));
        std::string iso, slashed, literal;
        for (std::size_t k = 0; k < count; ++k) {
            int year = 1990 + static_cast<int>(k / 336 % 60),
                month = static_cast<int>(k / 28 % 12) + 1, day = static_cast<int>(k % 28) + 1;
            char line[32];
            std::snprintf(line, sizeof line, "%04d-%02d-%02d\n", year, month, day);
            iso += line;
            std::snprintf(line, sizeof line, "%d/%d/%d\n", year, month, day);
            slashed += line;
            literal += format + "\n";
        }
        PipeRun lane = run({"-G", "-f", "-", "+" + format}, {}, iso);
        PipeRun reference = run({"-G", "-f", "-", "+" + general}, {}, slashed);
        std::string shown = format.substr(0, 48);
        EXPECT_EQ(lane.exit.code, 0) << shown << ": " << lane.err.substr(0, 2000);
        EXPECT_EQ(reference.exit.code, 0) << shown;
        EXPECT_EQ(lane.out.size(), reference.out.size()) << shown;
        EXPECT_TRUE(lane.out == reference.out) << shown;
        if (format.find('%') == std::string::npos) {
            EXPECT_TRUE(lane.out == literal) << shown;
        }
    }
}

// A time after a T is read before the date is trusted, whatever the
// format needs: each line gets the verdict -d gives it.
TEST(Batch, ALinesTimeIsJudgedAsDashDJudgesIt) {
    const std::vector<std::string> lines{
        "2025-03-21Tgarbage",     "2025-03-21T",           "2025-03-21t99:99:99",
        "2025-03-21T24:00",       "2025-03-21T10:60",      "2025-03-21T10:00:00+15:00",
        "2025-03-21T10:00",       "2025-03-21t10:00:00Z",  "2025-03-21T23:59:59.5",
        "2025-03-21T10:00+03:30", "2025-03-21T1:2",        "2025-03-21T10:00:00 ",
        "1404/01/01T10:00",       "2025-03-21 10:00:00xyz"};
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"-G"}, {}})
        for (std::string format : {"+%F", "+%F %T"}) {
            std::string input, want;
            int status = 0;
            for (const std::string& line : lines) {
                std::vector<std::string> args = mode;
                args.insert(args.end(), {"-d", line, format});
                PipeRun alone = run(args);
                want += alone.exit.code == 0 ? alone.out : "\n";
                status = std::max(status, alone.exit.code);
                input += line + "\n";
            }
            std::vector<std::string> args = mode;
            args.insert(args.end(), {"-f", "-", format});
            PipeRun batch = run(args, {}, input);
            EXPECT_EQ(batch.out, want) << format;
            EXPECT_EQ(batch.exit.code, status) << format;
        }
}

// A line of the longest length whose last byte is the last of the first
// read is whole: its line feed comes with the next.
TEST(Batch, TheLongestLineIsWholeAtTheEndOfARead) {
    std::string input;
    while (input.size() + 16 + 4096 < 65536)
        input += "1404/01/02\n";
    input += std::string(65536 - 4096 - input.size() - 1, ' ') + "\n";
    input += "1404/01/01" + std::string(4086, ' ') + "\n1404/01/03\n";
    char path[] = "/tmp/taqvim-longest-XXXXXX";
    int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(fd);
    PipeOptions o;
    o.setup.args = {"-f", "-", "+%F"};
    o.setup.env = plainenv();
    o.stdinpath = path;
    PipeRun r = runpiped("", o);
    std::remove(path);
    EXPECT_EQ(r.exit.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.ends_with("\n\n1404-01-01\n1404-01-03\n")) << r.out.substr(r.out.size() - 40);
}

TEST(Batch, AFileThatCannotBeRead) {
    PipeRun r = run({"-f", "/nonexistent/dates"});
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "taqvim: /nonexistent/dates: No such file or directory\n");
    PipeRun dir = run({"-f", "/"});
    EXPECT_EQ(dir.exit.code, 1);
    EXPECT_EQ(dir.err, "taqvim: /: Is a directory\n");
    // An empty name is still seen between the colons, for -r as for -f.
    for (std::string option : {"-f", "-r"}) {
        PipeRun empty = run({option, ""});
        EXPECT_EQ(empty.exit.code, 1) << option;
        EXPECT_EQ(empty.err, "taqvim: '': No such file or directory\n") << option;
    }
}

TEST(Batch, AFailedWriteEndsTheRun) {
    std::string lines;
    for (int k = 0; k < 200000; ++k)
        lines += "2025-03-21\n";
    PipeOptions o;
    o.setup.args = {"-G", "-f", "-"};
    o.setup.env = plainenv();
    o.stdoutpath = "/dev/full";
    PipeRun r = runpiped(lines, o);
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(r.err, "taqvim: write error: No space left on device\n");
}

TEST(Date, AsAViewsTodayItPicksTheMonthAndIsMarked) {
    EXPECT_EQ(run({"-d", "1405/10/1", "-m"}).out, run({"10", "1405"}).out);
    EXPECT_EQ(run({"-G", "-d", "2026-12-22", "-3"}).out, run({"-G", "-3", "12", "2026"}).out);
    EXPECT_EQ(run({"-d", "1405/10/1", "-y"}).out, run({"1405"}).out);
    PipeRun marked = run({"--color=always", "-d", "1405/10/1", "-m"}, {"TERM=xterm"});
    EXPECT_NE(marked.out.find("\x1b[7m1\x1b[27m"), std::string::npos) << marked.out;
    PipeRun bad = run({"-d", "1404/12/30", "-m"});
    EXPECT_EQ(bad.exit.code, 1);
    EXPECT_EQ(bad.err, "taqvim: invalid date '1404/12/30': Esfand 1404 has 29 days\n");
}

TEST(Date, MistakesOfTheCommandLine) {
    for (auto [args, error] :
         std::initializer_list<std::pair<std::vector<std::string>, std::string>>{
             {{"-d", "1404/1/1", "-f", "-"}, "--date and --file cannot be given together"},
             {{"-m", "+%F"}, "+FORMAT writes dates, not a calendar view"},
             {{"+%F", "+%Y"}, "extra operand '+%Y'"},
             {{"-f", "-", "1404"}, "extra operand '1404'"},
             {{"+%F", "1404"}, "extra operand '1404'"},
             {{"-f"}, "option requires an argument -- 'f'"},
         }) {
        PipeRun r = run(args);
        EXPECT_EQ(r.exit.code, 2) << error;
        EXPECT_EQ(r.err, "taqvim: " + error + "\nTry 'taqvim --help'.\n");
    }
}

} // namespace

namespace {

std::vector<std::string> outlines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

TEST(Nowruz, TheMomentInIranTimeUtcAndLocalTime) {
    PipeRun r = run({"--nowruz", "1405"});
    ASSERT_EQ(r.exit.code, 0) << r.err;
    std::vector<std::string> l = outlines(r.out);
    ASSERT_EQ(l.size(), 4u) << r.out;
    EXPECT_EQ(l[0], "The March equinox that begins 1405:");
    EXPECT_EQ(l[1], "  1404/12/29 18:15:57 Iran Standard Time (UTC+3:30)");
    EXPECT_EQ(l[2], "  2026-03-20 14:45:57 UTC");
    EXPECT_EQ(l[3], "First day of the year: Saturday 1 Farvardin 1405 = 21 March 2026");
    // Local time has a line when it is neither Iran's nor UTC.
    std::vector<std::string> berlin = outlines(run({"--nowruz", "1405"}, {"TZ=Europe/Berlin"}).out);
    ASSERT_EQ(berlin.size(), 5u);
    EXPECT_EQ(berlin[3], "  2026-03-20 15:45:57 CET, local time");
    EXPECT_EQ(outlines(run({"--nowruz", "1405"}, {"TZ=Asia/Tehran"}).out).size(), 4u);
    // +FORMAT: the moment in the local time zone, as date(1) writes it.
    EXPECT_EQ(run({"--nowruz", "1404", "+%Y/%m/%d %H:%M:%S %Z"}, {"TZ=Asia/Tehran"}).out,
              "1403/12/30 12:31:29 +0330\n");
    // Persian words, as for the holiday names, for each right-to-left
    // language; their own month names in the first day's line.
    for (auto [lang, month] :
         {std::pair{"fa", "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646"},
          std::pair{"prs", "\u062d\u0645\u0644"}, std::pair{"ps", "\u0648\u0631\u06cc"}}) {
        std::vector<std::string> fa = outlines(run({"--lang", lang, "--nowruz", "1405"}).out);
        ASSERT_EQ(fa.size(), 4u) << lang;
        // Every line with its mark.
        for (const std::string& line : fa)
            EXPECT_TRUE(line.starts_with("\u200f")) << lang << ": " << line;
        EXPECT_EQ(fa[0], "\u200f\u0644\u062d\u0638\u0647\u0654 \u062a\u062d\u0648\u06cc\u0644 "
                         "\u0633\u0627\u0644 \u06f1\u06f4\u06f0\u06f5:")
            << lang;
        EXPECT_NE(fa[3].find(month), std::string::npos) << lang << ": " << fa[3];
    }
    // Persian punctuation in Persian text: the local time's comma.
    std::vector<std::string> fa =
        outlines(run({"-p", "--nowruz", "1405"}, {"TZ=Europe/Berlin"}).out);
    ASSERT_EQ(fa.size(), 5u);
    EXPECT_NE(fa[3].find("CET\u060c "), std::string::npos) << fa[3];
    EXPECT_EQ(fa[3].find(','), std::string::npos) << fa[3];
}

TEST(Nowruz, AYearTheSkyCannotSettleSaysSo) {
    // 1503 (2124): the equinox falls minutes before true noon at 52.5 E.
    PipeRun r = run({"--nowruz", "1503"});
    std::string text = r.out; // with the wrapped lines joined again
    for (std::size_t at; (at = text.find("\n  ", text.find("Close to"))) != std::string::npos;)
        text.replace(at, 3, " ");
    EXPECT_NE(text.find("Close to true noon at 52.5\u00b0 E: "), std::string::npos) << r.out;
    EXPECT_NE(text.find("the calendar's arithmetic begins the year on Tuesday 1 Farvardin 1503"),
              std::string::npos)
        << text;
    EXPECT_EQ(run({"--nowruz", "1404"}).out.find("Close to"), std::string::npos);
    // Its lines are wrapped to 80 columns, in every language.
    for (std::string lang : {"en", "fa", "ps"})
        for (std::string line : outlines(run({"-L", lang, "--nowruz", "1503"}).out)) {
            // A right-to-left language's lines, wrapped ones too, with their mark.
            EXPECT_EQ(line.starts_with("\u200f"), lang != "en") << lang << ": " << line;
            if (lang != "en")
                line.erase(0, 3);
            std::size_t columns = 0; // characters: every other one here is one column wide
            for (unsigned char c : line)
                columns += (c & 0xC0) != 0x80;
            EXPECT_LE(columns, 80u) << lang << ": " << line;
        }
}

TEST(Nowruz, WithoutAYearTheNextOne) {
    PipeRun r = run({"--nowruz"});
    ASSERT_EQ(r.exit.code, 0);
    std::vector<std::string> l = outlines(r.out);
    ASSERT_GE(l.size(), 5u);
    EXPECT_TRUE(l.back().starts_with("in ")) << r.out; // still to come: how long until it
}

TEST(Nowruz, TheCalendarsFirstAndLastYears) {
    // The equinox that begins year 1 falls after noon on the day before it,
    // the last of year 0, which the calendar's years do not hold: 30 Esfand,
    // as year 0 began on 21 March 621, the day after its own equinox.
    struct Case {
        std::string year, iran, utc, first;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"1", "  0000/12/30 12:27:30", "  0622-03-21 08:57:30 UTC",
              "First day of the year: Friday 1 Farvardin 1 = 22 March 622"},
             {"2", "  0001/12/29 18:23:53", "  0623-03-21 14:53:53 UTC",
              "First day of the year: Saturday 1 Farvardin 2 = 22 March 623"},
             {"3177", "  3177/01/01 09:08:00", "  3798-03-20 05:38:00 UTC",
              "First day of the year: Tuesday 1 Farvardin 3177 = 20 March 3798"},
         }) {
        PipeRun r = run({"--nowruz", c.year});
        ASSERT_EQ(r.exit.code, 0) << c.year << ": " << r.err;
        std::vector<std::string> l = outlines(r.out);
        ASSERT_GE(l.size(), 4u) << r.out;
        EXPECT_EQ(l[1], c.iran + " Iran Standard Time (UTC+3:30)") << c.year;
        EXPECT_EQ(l[2], c.utc) << c.year;
        EXPECT_EQ(l[3], c.first) << c.year;
    }
}

TEST(Nowruz, BadYearsAreUsageErrors) {
    for (auto [year, error] : {std::pair{"0", "year '0' is outside 1..3177"},
                               std::pair{"3178", "year '3178' is outside 1..3177"},
                               std::pair{"next", "invalid year 'next': not a whole number"}}) {
        PipeRun r = run({"--nowruz", year});
        EXPECT_EQ(r.exit.code, 2);
        EXPECT_EQ(r.err, std::string("taqvim: ") + error + "\nTry 'taqvim --help'.\n");
    }
    EXPECT_EQ(run({"--nowruz", "-m"}).exit.code, 2);
}

} // namespace

namespace {

using namespace std::chrono;

TEST(Lunar, DatesWrittenAndReadInTheLunarCalendar) {
    for (const Case& c : std::initializer_list<Case>{
             // Eid al-Fitr 1446 on 11 Farvardin 1404, Ashura 1447 on 15 Tir 1404.
             {{"-H", "-d", "1404/1/11"}, "Monday 1 Shawwal 1446\n"},
             {{"-H", "-d", "1404/1/11", "+%Y/%m/%d"}, "1446/10/01\n"},
             {{"-H", "-d", "1404/4/15", "+%B %-d, %j"}, "Muharram 10, 010\n"},
             {{"-G", "-H", "-d", "2025-03-31", "+%b %a"}, "Shaw. Mon\n"},
             {{"-p", "-H", "-d", "1404/1/11"},
              "\u200f\u062f\u0648\u0634\u0646\u0628\u0647 \u06f1 \u0634\u0648\u0627\u0644 "
              "\u06f1\u06f4\u06f4\u06f6\n"},
             {{"--from-lunar", "-d", "1448/1/10"}, "Thursday 4 Tir 1405\n"},
             {{"--from-lunar", "-g", "-d", "1446/10/1", "+%F"}, "2025-03-31\n"},
             {{"--from-lunar", "-H", "-d", "1264/12/30", "+%F"}, "1264-12-30\n"},
             // The first day of the lunar calendar, and the solar calendar's last.
             {{"--from-lunar", "-g", "-d", "1/1/1", "+%F %A"}, "0622-07-19 Friday\n"},
             {{"-H", "-d", "3177/12/29", "+%F"}, "3275-02-29\n"},
         }) {
        PipeRun r = run(c.args);
        EXPECT_EQ(r.exit.code, 0) << c.args[1] << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2];
    }
}

// --from-lunar reads the dates -H writes, in each language, and the month
// names as people type them.
TEST(Lunar, MonthsAreReadByTheNamesTheyAreWrittenWith) {
    std::string days; // a fortnight apart, so that no lunar month is missed
    for (int m = 1; m <= 12; ++m)
        for (int d : {1, 16})
            days += "1404/" + std::to_string(m) + "/" + std::to_string(d) + "\n";
    for (const char* lang : {"en", "fa", "prs", "ps"}) {
        // (Right-to-left lines begin with their mark, which is read past.)
        std::string written = run({"-L", lang, "-H", "-f", "-"}, {}, days).out;
        PipeRun back = run({"--from-lunar", "-f", "-", "+%Y/%-m/%-d"}, {}, written);
        EXPECT_EQ(back.out, days) << lang << ":\n" << written << back.err;
        PipeRun shortnames = run({"--from-lunar", "-f", "-", "+%Y/%-m/%-d"}, {},
                                 run({"-L", lang, "-H", "-f", "-", "+%-d %b %Y"}, {}, days).out);
        EXPECT_EQ(shortnames.out, days) << lang << shortnames.err;
    }
    // 1 Ramadan 1446 was Sunday 12 Esfand 1403 in Iran.
    for (const char* typed : {"1 Ramadan 1446", "Sunday 1 ramadan 1446", "1 Ram 1446",
                              "\u06f1 \u0631\u0645\u0636\u0627\u0646 1446", "1 Ramadan 1446 14:05"})
        EXPECT_EQ(run({"--from-lunar", "-d", typed, "+%F"}).out, "1403-12-12\n") << typed;
    for (const char* typed :
         {"1 Rabi\u02bb II 1446", "1 Rabi' II 1446", "1 rabi ii 1446", "1 Rab. II 1446"})
        EXPECT_EQ(run({"--from-lunar", "-d", typed, "+%F"}).out, "1403-07-14\n") << typed;
    // A prefix of two months, a weekday that is not the day's, and a solar
    // month's name are no lunar date.
    for (const char* typed : {"1 Rab 1446", "Monday 1 Ramadan 1446", "1 Farvardin 1446"})
        EXPECT_EQ(run({"--from-lunar", "-d", typed}).exit.code, 1) << typed;
    EXPECT_EQ(run({"-d", "1 Ramadan 1404"}).exit.code, 1);
}

// What -d and -f write, in any language and digits, -f reads back as the
// same day, the mark that begins a right-to-left line and all.
TEST(Date, ItsOwnOutputIsReadBack) {
    std::string days = "1404/1/1\n1403/12/30\n1405/10/1\n";
    for (const char* lang : {"en", "fa", "prs", "ps"})
        for (const char* format : {"+%A %-d %B %Y", "+%Y/%m/%d", "+%F %T"}) {
            std::string written = run({"-L", lang, "-f", "-", format}, {}, days).out;
            PipeRun back = run({"-f", "-", "+%Y/%-m/%-d"}, {}, written);
            EXPECT_EQ(back.out, days) << lang << " " << format << ":\n" << written << back.err;
        }
}

TEST(Lunar, BeforeItsFirstDayOrNoDayOfItIsAnError) {
    PipeRun early = run({"-H", "-d", "1/1/1"});
    EXPECT_EQ(early.exit.code, 1);
    EXPECT_EQ(early.out, "");
    EXPECT_EQ(early.err, "taqvim: '1/1/1' is before 1 Muharram 1 (19 July 622), the first day of "
                         "the lunar calendar\n");
    PipeRun batch = run({"-G", "-H", "-f", "-", "+%F"}, {}, "0622-07-18\n0622-07-19\n");
    EXPECT_EQ(batch.exit.code, 1);
    EXPECT_EQ(batch.out, "\n0001-01-01\n");
    EXPECT_EQ(batch.err, "taqvim: -:1: '0622-07-18' is before 1 Muharram 1 (19 July 622), the "
                         "first day of the lunar calendar\n");
    // Ramadan 1446's length as the published lists have it.
    std::map<std::pair<int, int>, oracle::Listed> listed = oracle::listedlunarmonths();
    std::string ramadan =
        std::to_string((listed.at({1446, 10}).first - listed.at({1446, 9}).first).count());
    for (auto [date, why] : {std::pair<std::string, std::string>{
                                 "1446/9/31", ": Ramadan 1446 has " + ramadan + " days"},
                             {"1446/13/1", ": no month 13"},
                             {"0/1/1", ""},
                             {"1448/1/1x", ""}}) {
        PipeRun r = run({"--from-lunar", "-d", date});
        EXPECT_EQ(r.exit.code, 1) << date;
        EXPECT_EQ(r.err, "taqvim: invalid date '" + date + "'" + why + "\n");
    }
}

TEST(Lunar, MistakesOfTheCommandLine) {
    for (auto [args, error] :
         std::initializer_list<std::pair<std::vector<std::string>, std::string>>{
             {{"-g", "-H", "-d", "1404/1/1"},
              "--gregorian and --lunar cannot be given together with a date: a date is written "
              "in one calendar"},
             {{"-gH", "-f", "-"},
              "--gregorian and --lunar cannot be given together with a date: a date is written "
              "in one calendar"},
             {{"-G", "--from-lunar", "-d", "2025-03-21"},
              "--from-gregorian and --from-lunar cannot be given together"},
             {{"-l", "-H", "1", "1404"}, "--long cannot be combined with -H"},
             {{"--nowruz", "--lunar"},
              "--nowruz takes a year, +FORMAT and the language options alone"},
             {{"--from-lunar", "1", "Rabi", "1447"},
              "ambiguous lunar month 'Rabi': Rabi\u02bb I or Rabi\u02bb II"},
         }) {
        PipeRun r = run(args);
        EXPECT_EQ(r.exit.code, 2) << error;
        EXPECT_EQ(r.err, "taqvim: " + error + "\nTry 'taqvim --help'.\n");
    }
}

// The batch, against the published lists read here and the months around
// them (oracle::iranmonths()): the first and last day of every listed month, and
// days every few weeks from 1 Muharram 1 to the solar calendar's end.
TEST(Lunar, TheBatchAgreesWithTheListsAndTheMonthsAround) {
    std::vector<std::pair<sys_days, std::string>> cases;
    std::map<std::pair<int, int>, sys_days> listed;
    for (const auto& [month, l] : oracle::listedlunarmonths())
        listed[month] = l.first;
    ASSERT_GT(listed.size(), 2000u);
    char text[32];
    for (auto at = listed.begin(); std::next(at) != listed.end(); ++at) {
        auto [y, m] = at->first;
        sys_days next = std::next(at)->second;
        std::snprintf(text, sizeof text, "%04d/%02d/01", y, m);
        cases.emplace_back(at->second, text);
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m,
                      static_cast<int>((next - at->second).count()));
        cases.emplace_back(next - days{1}, text);
    }
    sys_days last = sys_days{year{3799} / March / 19};
    for (sys_days d = sys_days{year{622} / July / 19}; d <= last; d += days{37}) {
        if (d >= listed.begin()->second - days{30} && d <= listed.rbegin()->second + days{30})
            continue;
        oracle::IcuCivil::Date c = oracle::iranlunar(d);
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", c.year, c.month, c.day);
        cases.emplace_back(d, text);
    }
    std::string input, want;
    for (const auto& [day, lunar] : cases) {
        input += oracle::text(year_month_day{day}) + "\n";
        want += lunar + "\n";
    }
    // oracle::text leaves out the zeros, which the batch reads all the same.
    PipeRun r = run({"-G", "-H", "-f", "-", "+%Y/%m/%d"}, {}, input);
    EXPECT_EQ(r.exit.code, 0) << r.err;
    std::istringstream got(r.out), expected(want), in(input);
    for (std::string g, e, i; std::getline(expected, e);) {
        std::getline(got, g);
        std::getline(in, i);
        ASSERT_EQ(g, e) << i;
    }
}

} // namespace
