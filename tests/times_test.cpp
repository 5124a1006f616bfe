// -t through the real binary: the day the Tehran timetable published, its
// words in Persian, a month's table, the places and methods it refuses,
// and the options it does not go with. adhan.js compares whole years with
// an implementation of its own.

#include "harness.h"

#include <gtest/gtest.h>

namespace {

using namespace harness;

TEST(Times, TheDayTehransTimetablePublished) {
    PipeRun r =
        run({"-G", "-t", "2024-06-20", "--at=35.6892N,51.3890E"}, {}, "", {.zone = "Asia/Tehran"});
    EXPECT_EQ(r.exit.code, 0) << r.err;
    EXPECT_EQ(r.out, "Thursday 31 Khordad 1403  35.6892N,51.3890E  tehran\n"
                     "Fajr      03:02\n"
                     "Sunrise   04:49\n"
                     "Dhuhr     12:06\n"
                     "Asr       15:55\n"
                     "Sunset    19:23\n"
                     "Maghrib   19:45\n"
                     "Isha      20:44\n"
                     "Midnight  23:13\n");
    // The same day written in the solar calendar, and in Persian.
    std::string solar =
        run({"-t", "1403/3/31", "--at=35.6892N,51.3890E"}, {}, "", {.zone = "Asia/Tehran"}).out;
    EXPECT_EQ(solar, r.out);
    PipeRun fa = run({"-p", "-G", "-t", "2024-06-20", "--at=35.6892N,51.3890E"}, {}, "",
                     {.zone = "Asia/Tehran"});
    EXPECT_NE(fa.out.find("\u200f\u0627\u0630\u0627\u0646 \u0635\u0628\u062d     "
                          "\u06f0\u06f3:\u06f0\u06f2\n"),
              std::string::npos)
        << fa.out;
}

TEST(Times, CountryAndOptionsChooseTheMethod) {
    std::vector<std::string> kabul{"-G", "-t", "2024-06-20", "--at=34.5553N,69.2075E"};
    auto title = [](const PipeRun& r) { return r.out.substr(0, r.out.find('\n')); };
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = kabul;
        args.insert(args.end(), more.begin(), more.end());
        return run(args, {}, "", {.zone = "Asia/Kabul"});
    };
    // Afghanistan's method, and in English Afghanistan's month.
    EXPECT_EQ(title(with({"--country=AF"})),
              "Thursday 31 Jawza 1403  34.5553N,69.2075E  mwl, hanafi")
        << with({"--country=AF"}).out;
    EXPECT_EQ(title(with({})), "Thursday 31 Khordad 1403  34.5553N,69.2075E  tehran");
    EXPECT_EQ(title(with({"--method=ISNA", "--asr=hanafi"})),
              "Thursday 31 Khordad 1403  34.5553N,69.2075E  isna, hanafi");
    // Hanafi Asr is later; the angles move Fajr and Isha alone.
    PipeRun standard = with({"--method=mwl"}), hanafi = with({"--method=mwl", "--asr=hanafi"});
    EXPECT_LT(standard.out.substr(standard.out.find("Asr")),
              hanafi.out.substr(hanafi.out.find("Asr")));
}

TEST(Times, AMonthsTableHasARowADay) {
    PipeRun r =
        run({"-t", "-m", "12", "1403", "--at=35.6892,51.389"}, {}, "", {.zone = "Asia/Tehran"});
    ASSERT_EQ(r.exit.code, 0) << r.err;
    std::vector<std::string> rows = lines(r.out);
    ASSERT_EQ(rows.size(), 2u + 30u); // Esfand 1403 is leap: 30 days
    EXPECT_EQ(rows[0], "Esfand 1403  35.6892,51.389  tehran");
    EXPECT_EQ(rows[1], "Day  Fajr    Sunrise  Dhuhr   Asr     Sunset  Maghrib  Isha    Midnight");
    EXPECT_EQ(rows[2].substr(0, 4), "  1 ");
    EXPECT_EQ(rows[31].substr(0, 4), " 30 ");
    // A row is the day's times as -t writes them for that day.
    PipeRun day = run({"-t", "1403/12/30", "--at=35.6892,51.389"}, {}, "", {.zone = "Asia/Tehran"});
    std::string fajr = day.out.substr(day.out.find("Fajr") + 10, 5);
    EXPECT_EQ(rows[31].substr(5, 5), fajr);
    // With -G a Gregorian month.
    PipeRun g = run({"-G", "-t", "-m", "2", "2024", "--at=35.6892,51.389"}, {}, "",
                    {.zone = "Asia/Tehran"});
    EXPECT_EQ(lines(g.out).size(), 2u + 29u);
    EXPECT_EQ(lines(g.out)[0], "February 2024  35.6892,51.389  tehran");
}

TEST(Times, WhereTheSunDoesNotSetOrTwilightLastsAllNight) {
    PipeRun polar =
        run({"-G", "-t", "2024-06-20", "--at=78.2N,15.6E"}, {}, "", {.zone = "Europe/Oslo"});
    EXPECT_EQ(polar.exit.code, 0);
    EXPECT_NE(polar.out.find("Sunrise   --:--\n"), std::string::npos) << polar.out;
    EXPECT_NE(polar.out.find("Dhuhr     12:"), std::string::npos);
    EXPECT_NE(polar.out.find("\n--:-- the Sun does not rise or does not set\n"), std::string::npos);
    PipeRun moscow =
        run({"-G", "-t", "2024-06-20", "--at=55.7558,37.6173"}, {}, "", {.zone = "Europe/Moscow"});
    EXPECT_NE(moscow.out.find("Fajr      00:"), std::string::npos) << moscow.out;
    EXPECT_NE(moscow.out.find("*\n"), std::string::npos);
    EXPECT_NE(moscow.out.find("\n* by the middle of the night"), std::string::npos);
}

TEST(Times, MistakesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"-t", "--at=95,0"},
         "taqvim: invalid argument '95,0' for '--at': use LAT,LON in degrees (35.69,51.39 or "
         "35.69N,51.39E)\n"},
        {{"-t", "--at=abc"},
         "taqvim: invalid argument 'abc' for '--at': use LAT,LON in degrees (35.69,51.39 or "
         "35.69N,51.39E)\n"},
        {{"-t", "--at=-35S,51"},
         "taqvim: invalid argument '-35S,51' for '--at': use LAT,LON in degrees (35.69,51.39 or "
         "35.69N,51.39E)\n"},
        {{"-t", "--at=35,51", "--method=x"},
         "taqvim: invalid method 'x': use tehran, jafari, mwl, isna, egypt, makkah or karachi\n"},
        {{"-t", "--at=35,51", "--asr=maliki"},
         "taqvim: invalid argument 'maliki' for '--asr': use standard or hanafi\n"},
        {{"-t"}, "taqvim: --times needs a place: --city=NAME or --at=LAT,LON\n"},
        {{"-t", "1404", "--at=35,51"},
         "taqvim: --times takes a DATE, or -m with a MONTH and YEAR, not '1404'\n"},
        {{"-t", "-y", "--at=35,51"}, "taqvim: --times cannot be combined with -y\n"},
        {{"-t", "-3", "--at=35,51"}, "taqvim: --times cannot be combined with -3\n"},
        {{"-t", "-f", "x", "--at=35,51"}, "taqvim: --times cannot be combined with -f\n"},
        {{"-t", "+%F", "--at=35,51"}, "taqvim: --times cannot be combined with +FORMAT\n"},
    };
    for (const Case& c : cases) {
        PipeRun r = run(c.args);
        EXPECT_EQ(r.exit.code, 2) << c.args[1];
        EXPECT_EQ(r.out, "");
        std::string err = r.err;
        if (err.ends_with("Try 'taqvim --help'.\n"))
            err.resize(err.size() - std::string("Try 'taqvim --help'.\n").size());
        EXPECT_EQ(err, c.error);
    }
}

TEST(Times, AtAloneStandsForTimes) {
    // Today's, both: a run that straddles midnight may see two days.
    EXPECT_EQ(lines(run({"--at=35.6892,51.389"}, {}, "", {.zone = "Asia/Tehran"}).out).size(), 9u);
    EXPECT_EQ(
        lines(
            run({"--method=jafari", "--at=35.6892,51.389"}, {}, "", {.zone = "Asia/Tehran"}).out)[0]
            .ends_with("  jafari"),
        true);
}

} // namespace
