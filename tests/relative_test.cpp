// The dates date(1) reads, through the real binary: now, @SECONDS, times
// after a date, relative items from today or from a date, -u and -r,
// checked against date(1) itself where the two calendars' fields agree
// (-G -g), and against published facts of the solar calendar where months
// step in it. Also the lines of a batch with their times, and --nowruz's
// lines.

#include "harness.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utime.h>

namespace {

using namespace harness;

// In Tehran's zone, not UTC: the items here cross the daylight time it had until 2022.
PipeRun run(std::vector<std::string> args, std::vector<std::string> env = {},
            std::string input = "") {
    return harness::run(std::move(args), std::move(env), input, {.zone = "Asia/Tehran"});
}

// date(1)'s answer for a date and a format, in Tehran's zone (which had
// daylight time until 2022) and in UTC.
std::string gnu(const std::string& date, const std::string& format, const std::string& tz) {
    return shell("TZ=" + tz + " LC_ALL=C date -d '" + date + "' '+" + format + "'");
}

constexpr const char* full = "%F %T %z %s %A";

TEST(Relative, DatesAndItemsAsDateReadsThem) {
    // Relative items after a date, times, and moments: these date(1) reads
    // the same way (after a date it takes no weekday, and reads "+1" after
    // a time as a zone, so neither is among them).
    for (std::string date :
         {"2025-03-21 +1 day", "2025-03-21 2 weeks ago", "2025-03-21 -2 weeks",
          "2025-03-21 next day", "2025-03-21 next week", "2025-03-21 3 days", "2025-03-21 +1 year",
          "2024-06-30 last day", "2025-03-21 14:05:09", "2025-03-21T14:05:09", "2025-03-21 14:05",
          "2025-03-21 08:00:00.25", "2022-09-21 23:59:59", "@1742529600", "@-86400", "@0",
          // A fraction of a second: the second at or before it.
          "@1742529600.75", "@-1.5", "@-0.5", "@2,0", "@0000000000000000000001"})
        for (std::string tz : {"Asia/Tehran", "UTC"}) {
            PipeRun r = run({"-G", "-g", "--date=" + date, std::string("+") + full}, {"TZ=" + tz});
            EXPECT_EQ(r.exit.code, 0) << date << ": " << r.err;
            EXPECT_EQ(r.out, gnu(date, full, tz)) << date << " in " << tz;
        }
}

TEST(Relative, FromNowAsDateReadsThem) {
    for (std::string date :
         {"now",           "today",        "tomorrow",    "yesterday",    "+1 day",
          "1 day ago",     "next day",     "next week",   "2 weeks ago",  "next year",
          "last month",    "friday",       "next friday", "last monday",  "fri",
          "this saturday", "next tuesday", "last sunday", "3 days hence", "+10 years"}) {
        // Twice, if a second turned between the two programs' clocks.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string theirs = gnu(date, full, "Asia/Tehran");
            PipeRun r = run({"-G", "-g", "--date=" + date, std::string("+") + full});
            if (r.out == theirs || attempt == 1) {
                EXPECT_EQ(r.out, theirs) << date;
                break;
            }
        }
    }
}

TEST(Relative, MonthsAndYearsStepInTheCalendarAndClampAtTheMonthsEnd) {
    struct Step {
        std::vector<std::string> args;
        std::string out;
    };
    // 1403 is a leap year (Esfand 30) and 1404 is not; 2024 is a leap year.
    for (const Step& s : std::initializer_list<Step>{
             {{"-d", "1404/06/31 +1 month"}, "1404/07/30"},
             {{"-d", "1404/06/31 1 month ago"}, "1404/05/31"},
             {{"-d", "1404/1/31 -1 month"}, "1403/12/30"},
             {{"-d", "1403/12/30 +1 year"}, "1404/12/29"},
             {{"-d", "1404/12/29 next month"}, "1405/01/29"},
             {{"-d", "1404/1/1 +12 months"}, "1405/01/01"},
             {{"-d", "1404/1/1 +1 month 1 day"}, "1404/02/02"},
             {{"-d", "1 Farvardin 1404 +1 week"}, "1404/01/08"},
             // With -G, in the Gregorian calendar: 31 January and a month is
             // 29 February 2024 (28 + 1 in solar terms would differ).
             {{"-G", "-d", "2024-01-31 +1 month"}, "1402/12/10"},
             {{"-G", "-g", "-d", "2024-01-31 +1 month"}, "2024/02/29"},
             {{"-G", "-g", "-d", "2024-02-29 +1 year"}, "2025/02/28"},
             // With -H, in the lunar one: 1 Farvardin 1404 was 1 Shawwal 1446.
             {{"-H", "-d", "1404/1/11 +1 month"}, "1446/11/01"},
             {{"-H", "-d", "1404/1/11 2 months ago"}, "1446/08/01"},
             {{"-H", "-d", "1404/1/11 +1 year"}, "1447/10/01"},
             {{"--from-lunar", "-d", "1446/10/1 +1 month"}, "1404/02/09"},
         }) {
        std::vector<std::string> args = s.args;
        args.push_back("+%Y/%m/%d");
        PipeRun r = run(args);
        EXPECT_EQ(r.exit.code, 0) << s.args.back() << ": " << r.err;
        EXPECT_EQ(r.out, s.out + "\n") << s.args.back();
    }
}

TEST(Relative, PersianWordsAndOperandsMeanTheEnglishOnes) {
    struct Same {
        std::vector<std::string> form, plain;
    };
    for (const Same& s : std::initializer_list<Same>{
             {{"-d", "\u0641\u0631\u062f\u0627"}, {"-d", "tomorrow"}},        // farda
             {{"-d", "\u062f\u06cc\u0631\u0648\u0632"}, {"-d", "yesterday"}}, // diruz
             {{"-d", "\u0627\u0645\u0631\u0648\u0632"}, {"-d", "today"}},     // emruz
             {{"-d", "\u06f2 \u0631\u0648\u0632 \u067e\u06cc\u0634"}, {"-d", "2 days ago"}},
             {{"-d", "\u0647\u0641\u062a\u0647 \u0628\u0639\u062f"}, {"-d", "next week"}},
             {{"-d", "3 \u0647\u0641\u062a\u0647 \u067e\u06cc\u0634"}, {"-d", "3 weeks ago"}},
             {{"-d", "\u062c\u0645\u0639\u0647"}, {"-d", "friday"}}, // jom'e
             {{"-d", "1404/1/1 \u06f1\u06f4:\u06f0\u06f5"}, {"-d", "1404/1/1 14:05"}},
             // An operand that is exactly +N UNIT is a date, with -d or without.
             {{"+1 day"}, {"-d", "tomorrow"}},
             {{"+1", "day"}, {"-d", "tomorrow"}},
             {{"+2days"}, {"-d", "2 days hence"}},
             {{"-d", "+1 week"}, {"-d", "next week"}},
             {{"+3 months", "+%F"}, {"--date=3 months", "+%F"}},
             {{"-d", "--", "-2 weeks"}, {"-d", "2 weeks ago"}},
             {{"-m", "+1 month"}, {"-d", "next month", "-m"}},
         }) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::vector<std::string> a = s.form, b = s.plain;
            bool view = std::find(a.begin(), a.end(), "-m") != a.end();
            if (!view && a.back() != "+%F") {
                a.push_back("+%F %T");
                b.push_back("+%F %T");
            }
            PipeRun x = run(a), y = run(b);
            if (x.out == y.out || attempt == 1) {
                std::string name = testing::PrintToString(s.form);
                EXPECT_EQ(x.exit.code, 0) << name << ": " << x.err;
                EXPECT_FALSE(x.out.empty()) << name;
                EXPECT_EQ(x.out, y.out) << name;
                break;
            }
        }
    }
    // Any other operand that begins with '+' is a format.
    EXPECT_EQ(run({"-d", "1404/1/1", "+1st %Y"}).out, "1st 1404\n");
}

TEST(Relative, NonsenseIsAnInvalidDate) {
    for (std::vector<std::string> args : std::initializer_list<std::vector<std::string>>{
             {"-d", "next blursday"},
             {"--date=+1 fortnights"},
             {"-d", "+1 fortnights", "+%F"},
             {"-d", "@12x"},
             {"-d", "@"},
             {"-d", "1404/1/1 25:00"},
             {"-d", "1404/1/1 14:60"},
             {"-d", "1404/1/1 23:59:60"},
             {"-G", "-d", "2025-03-21T23:59:60Z"},
             {"-d", "friday friday"},
             {"-d", "next"},
             {"-d", "2 ago"},
             {"-d", "1404/1/1 +1 day ago ago"},
             {"-d", "9999999 days"},
             {"-d", "3177/12/29 +1 day"},
             {"-G", "-d", "2025-03-21T14:05:09+99:00"},
         }) {
        PipeRun r = run(args);
        std::string name = testing::PrintToString(args);
        EXPECT_EQ(r.exit.code, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_NE(r.err.find("taqvim: invalid date '"), std::string::npos) << name << ": " << r.err;
    }
}

TEST(Relative, UtcAndAFilesTime) {
    EXPECT_EQ(run({"-u", "-g", "-d", "@0", "+%F %T %Z"}).out, "1970-01-01 00:00:00 UTC\n");
    EXPECT_EQ(run({"-u", "-d", "@0", "+%F"}).out, "1348-10-11\n");
    EXPECT_EQ(run({"--utc", "-G", "-g", "-d", "2025-03-21 14:05", "+%T %z"}).out,
              "14:05:00 +0000\n");
    // The process's own name: two checkouts may run their suites at once.
    std::string path = testing::TempDir() + "taqvim-reference-" + std::to_string(::getpid());
    std::ofstream(path) << "x";
    utimbuf times{1742529600, 1742529600}; // 07:30 on 1 Farvardin 1404 in Tehran
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    EXPECT_EQ(run({"-r", path, "+%F %T"}).out, "1404-01-01 07:30:00\n");
    EXPECT_EQ(run({"-u", "-g", "-r", path, "+%F %T"}).out,
              shell("TZ=UTC date -r " + path + " '+%F %T'"));
    PipeRun missing = run({"-r", path + ".missing"});
    EXPECT_EQ(missing.exit.code, 1);
    EXPECT_EQ(missing.err, "taqvim: " + path + ".missing: No such file or directory\n");
    std::filesystem::remove(path);
    EXPECT_EQ(run({"-r", path, "-d", "today"}).exit.code, 2);
}

TEST(Relative, BatchLinesAreDatesWithTimesNotRelativeItems) {
    PipeRun r = run({"-G", "-f", "-", "+%F %T"}, {},
                    "2025-03-21 14:05\n2025-03-21 14:05:09\n2025-03-21T08:00\n2025-03-21\n"
                    "+1 day\n2025-03-21 23:59:60\n");
    EXPECT_EQ(r.out, "1404-01-01 14:05:00\n1404-01-01 14:05:09\n1404-01-01 08:00:00\n"
                     "1404-01-01 00:00:00\n\n\n");
    EXPECT_EQ(r.err, "taqvim: -:5: invalid date '+1 day'\n"
                     "taqvim: -:6: invalid date '2025-03-21 23:59:60'\n");
    EXPECT_EQ(r.exit.code, 1);
}

} // namespace
