// --crescent through the real binary: a month whose crescent was seen on
// another day than published, the report in Persian, the place it takes
// without one, and its lines within 80 columns in every language.

#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace harness;

// The line that begins with `start`; empty for none.
std::string linestarting(const std::string& out, const std::string& start) {
    for (const std::string& line : lines(out))
        if (line.starts_with(start))
            return line;
    return {};
}

// The V of a line that judges one: the number after "V ".
double valueof(const std::string& line) {
    std::size_t at = line.find("V ");
    return at == std::string::npos ? 999 : std::strtod(line.c_str() + at + 2, nullptr);
}

// Shawwal 1443: Iran's calendar published 2 May 2022 and the crescent was
// seen only on the evening after, so the month began on 3 May
// (data/iran-lunar-months/consolidated.txt, *1443/10). The Moon was new
// at 20:28 UTC on 30 April, with that day's partial eclipse of the Sun.
TEST(Crescent, AMonthSeenADayLaterThanPublished) {
    PipeRun r = run({"--crescent", "-g", "1401/2/1", "--city=tehran"});
    ASSERT_EQ(r.exit.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> out = lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "Shawwal 1443  Tehran");
    // In Tehran's summer time then, UTC+4:30: 00:58 on 1 May.
    std::string conjunction = linestarting(r.out, "Conjunction: Sunday 1 May 2022 00:");
    ASSERT_NE(conjunction, "") << r.out;
    int minute = std::atoi(conjunction.c_str() + conjunction.size() - 2);
    EXPECT_LE(std::abs(minute - 58), 3) << conjunction;

    EXPECT_EQ(linestarting(r.out, "1 Shawwal: "), "1 Shawwal: Tuesday 3 May 2022, by the calendar")
        << r.out;
    // The model's sky sees it on the 29th's evening at one of the western
    // province centres, as the calendar had published.
    EXPECT_NE(r.out.find("\n1 Shawwal: Monday 2 May 2022, by the sky\n"), std::string::npos)
        << r.out;

    // Each evening: its date, its figures at Tehran, and where it is best
    // seen; the crescent grows from one to the next.
    std::string evening29 = "Evening of 29 Ramadan, Sunday 1 May 2022";
    std::string evening30 = "Evening of 30 Ramadan, Monday 2 May 2022";
    auto at = std::find(out.begin(), out.end(), evening29);
    ASSERT_NE(at, out.end()) << r.out;
    ASSERT_LE(at + 8, out.end() - 1);
    EXPECT_EQ(at[4], evening30);
    for (auto evening : {at, at + 4}) {
        EXPECT_TRUE(evening[1].starts_with("  Sunset 19:5")) << evening[1];
        EXPECT_NE(evening[1].find("  Moonset "), std::string::npos) << evening[1];
        EXPECT_NE(evening[1].find(" min  Age "), std::string::npos) << evening[1];
        EXPECT_TRUE(evening[2].starts_with("  Altitude ")) << evening[2];
        EXPECT_NE(evening[2].find("\u00b0  Elongation "), std::string::npos) << evening[2];
        EXPECT_TRUE(evening[3].starts_with("  Best seen in ")) << evening[3];
        // The best place sees it at least as well as Tehran.
        EXPECT_GE(valueof(evening[3]), valueof(evening[2])) << evening[3];
    }
    EXPECT_LT(valueof(at[2]), valueof(at[6]));
    EXPECT_TRUE(at[2].ends_with(", with optical aid only")) << at[2];
    EXPECT_TRUE(at[6].ends_with(", visible to the eye")) << at[6];
}

TEST(Crescent, InPersian) {
    PipeRun r = run({"-p", "--crescent", "1401/2/1", "--city=tehran"});
    ASSERT_EQ(r.exit.code, 0) << r.err;
    for (const std::string& line : lines(r.out))
        EXPECT_TRUE(line.starts_with("\u200f")) << line;
    EXPECT_EQ(lines(r.out)[0], "\u200f\u0634\u0648\u0627\u0644 \u06f1\u06f4\u06f4\u06f3  "
                               "\u062a\u0647\u0631\u0627\u0646"); // شوال ۱۴۴۳  تهران
    // "مقارنه: یکشنبه ۱۱ اردیبهشت ۱۴۰۱ ۰۰:"
    EXPECT_NE(
        r.out.find("\u0645\u0642\u0627\u0631\u0646\u0647: \u06cc\u06a9\u0634\u0646\u0628\u0647 "
                   "\u06f1\u06f1 \u0627\u0631\u062f\u06cc\u0628\u0647\u0634\u062a "
                   "\u06f1\u06f4\u06f0\u06f1 \u06f0\u06f0:"),
        std::string::npos)
        << r.out;
    // V with the Persian digits and decimal separator, and the Arabic comma.
    EXPECT_NE(r.out.find("V \u06f1\u066b"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\u060c "), std::string::npos);
    EXPECT_EQ(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
}

// Without a place anywhere (no --city, no settings file, a zone of no
// city) the report is for Tehran; a zone's city is taken as -t takes it.
TEST(Crescent, ThePlaceWithoutOne) {
    PipeRun none = run({"--crescent", "1401/2/1"}, {}, "", {.zone = "UTC"});
    ASSERT_EQ(none.exit.code, 0) << none.err;
    EXPECT_EQ(none.out, run({"--crescent", "1401/2/1", "--city=tehran"}).out);
    PipeRun kabul = run({"--crescent", "1401/2/1"}, {}, "", {.zone = "Asia/Kabul"});
    EXPECT_EQ(lines(kabul.out)[0], "Shawwal 1443  Kabul (by the local time zone)") << kabul.out;
}

TEST(Crescent, EveryLineFitsEightyColumns) {
    for (std::string lang : {"en", "fa", "prs", "ps"})
        for (std::vector<std::string> args : {
                 std::vector<std::string>{"1401/2/1"}, // the calendar and the sky apart
                 {"-g", "1405/12/01"},
                 {"-H", "--from-lunar", "1447/10/5"}, // Dhuʻl-Qiʻdah, the longest name
                 // Before the conjunction everywhere, and no crescent at all.
                 {"--country=AF", "--city=mazar", "-G", "2026-03-01"},
                 {"--at=78.2N,15.6E", "-G", "2026-06-01"}, // no sunset
             }) {
            args.insert(args.begin(), {"--lang=" + lang, "--crescent"});
            PipeRun r = run(args, {}, "", {.zone = "Asia/Kabul"});
            ASSERT_EQ(r.exit.code, 0) << r.err;
            EXPECT_GE(lines(r.out).size(), 9u) << r.out;
            for (const std::string& line : lines(r.out)) {
                EXPECT_LE(columns(line), 80) << line;
                EXPECT_FALSE(line.ends_with(" ")) << "'" << line << "'";
            }
        }
}

TEST(Crescent, WhatItCannotReport) {
    PipeRun bad = run({"--crescent", "1404/13/1"});
    EXPECT_EQ(bad.exit.code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(bad.err.starts_with("taqvim: invalid date '1404/13/1'")) << bad.err;
    // The solar calendar ends before the next month begins.
    PipeRun last = run({"--crescent", "-G", "3799-03-19"}); // 29 Safar 3275
    EXPECT_EQ(last.exit.code, 1);
    EXPECT_EQ(last.err, "taqvim: the next lunar month is outside the calendar's years\n");
}

} // namespace
