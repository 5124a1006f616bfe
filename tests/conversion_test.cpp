// Every conversion of GNU date, through the real binary: against date(1)
// itself where the fields agree (Gregorian dates written as Gregorian,
// -G -g), and against the calendar's facts where they are solar: the weeks
// -w shows, and each language's %c %x %X and day periods.

#include "harness.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace harness;

// In Tehran's zone unless another is named: the calendar's own, not UTC as elsewhere.
PipeRun run(std::vector<std::string> args, std::string tz = "Asia/Tehran") {
    return harness::run(std::move(args), {}, "", {.zone = tz});
}

TEST(Conversion, SharedOnesAreWrittenAsDateWritesThem) {
    // ISO weeks at the turns of years (2020 has 53; 30 December 2024 is in
    // week 1 of 2025), hours on both sides of noon and midnight, and three
    // zones, two with half hours, one behind UTC.
    for (std::string moment : {"2020-12-31 00:00:00", "2021-01-01 12:00:00", "2024-12-30 23:59:59",
                               "2027-01-03 11:30:00", "2026-12-22 14:05:09", "2025-03-21 09:07:01"})
        for (std::string tz : {"Asia/Tehran", "UTC", "America/St_Johns"})
            for (std::string format :
                 {"%I %l %k %p %P %r", "%U %V %W %G %g %q", "%h %^a %#a %^B %#B %^b %#p %#Z",
                  "%:z %::z %:::z %N %3N", "%12T|%12D|%12r|%5R|%12F|%_12F|%-12T",
                  "%-I %_I %0l %-k %_5H %^-5a %-^10A %010B %05p", "%Ey %OH %Om %EC",
                  "%J %K %Q %i %L %o %v %f %E %O %+", "%e %j %u %w %y %C %s %n%t|",
                  // The zone's offset is a number with a sign: flags and a
                  // width pad it all.
                  "%_z|%-z|%10z|%_10z|%12:z|%_7:::z|%-::z|%_::z|%::::z",
                  // A zone's name and the day's half as names; # and ^.
                  "%5Z|%05Z|%_5Z|%#^Z|%^P|%#P|%#^p|%^#p",
                  // Nanoseconds: - and _ drop the zeros after the first.
                  "%_N|%-N|%-3N|%_3N|%^-N|%12N",
                  // What date(1) does not know, padded and cased as it is.
                  "%5Q|%05Q|%-5Q|%^i|%#Eb|%#Ea|%3%|%-3%|%^%|%E%|%EOm|%5Od|%5",
                  // E and O: the C library's own form, padded with blanks.
                  "%5EY|%_5EY|%05EY|%_Om|%-Om|%5Om|%-Oe|%05Oe|%5OS|%3Oj|%5OG|%5Ou|%-Oz|%_Oz|%"
                  "5Oq"}) {
                PipeRun r = run({"-G", "-g", "-d", moment, "+" + format}, tz);
                std::string theirs =
                    shell("TZ=" + tz + " LC_ALL=C date -d '" + moment + "' '+" + format + "'");
                EXPECT_EQ(r.out, theirs) << moment << " in " << tz << ": +" << format;
            }
}

TEST(Conversion, AWidthIsReadWholeAndKeptToTheWidest) {
    // Up to 9999 columns as date(1) pads them; a wider width is read to
    // its last digit, as date(1) reads it, and pads to 9999.
    struct Case {
        std::string format, as;
    };
    for (const Case& c : std::initializer_list<Case>{{"%9999Y|%_999d", "%9999Y|%_999d"},
                                                     {"%12345Y|", "%9999Y|"},
                                                     {"%_123456789012d|", "%_9999d|"},
                                                     {"%-99999m|%010000B", "%-9999m|%09999B"},
                                                     {"%100000:z|", "%9999:z|"},
                                                     {"%^20000a|", "%^9999a|"}}) {
        PipeRun r = run({"-G", "-g", "-d", "2025-03-21 14:05:09", "+" + c.format});
        EXPECT_EQ(r.exit.code, 0) << c.format << ": " << r.err;
        EXPECT_EQ(r.out,
                  shell("TZ=Asia/Tehran LC_ALL=C date -d '2025-03-21 14:05:09' '+" + c.as + "'"))
            << c.format;
    }
}

TEST(Conversion, SolarWeeksAreTheOnesTheViewShows) {
    struct Week {
        const char* date;
        const char* weeks; // %U %V %W %G %g
    };
    // 1 Farvardin 1404 was a Friday and 1405 begins on a Saturday; 1403 on
    // a Wednesday.
    for (Week w : std::initializer_list<Week>{
             {"1404/1/1", "01 01 00 1404 04"},
             {"1404/1/2", "02 02 01 1404 04"},
             {"1404/1/8", "02 02 01 1404 04"},
             {"1404/1/9", "03 03 02 1404 04"},
             {"1404/12/29", "53 53 52 1404 04"}, // Esfand's last week keeps its year
             {"1405/1/1", "01 01 01 1405 05"},
             {"1403/1/1", "01 01 00 1403 03"},
             {"1403/1/4", "02 02 01 1403 03"},
         }) {
        PipeRun r = run({"-d", w.date, "+%U %V %W %G %g"});
        EXPECT_EQ(r.out, std::string(w.weeks) + "\n") << w.date;
    }
    // %U numbers the weeks as -w does: the week of 1404/1/9 is the third row
    // of Farvardin 1404, numbered 3.
    PipeRun view = run({"-w", "1", "1404"});
    EXPECT_NE(view.out.find("\n 3  9 10 11 12 13 14 15\n"), std::string::npos) << view.out;
}

TEST(Conversion, DateAndTimeOfEachLanguageAndItsCase) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"-d", "1404/1/2 21:05:09", "+%c|%x|%X"},
              "Sat 2 Far 1404 21:05:09|1404/01/02|21:05:09"},
             {{"-g", "-d", "1404/1/2 09:05", "+%c|%x"}, "Sat 22 Mar 2025 09:05:00|2025/03/22"},
             {{"-p", "-d", "1404/1/2 09:05", "+%c"}, // into a pipe: no mark
              "\u0634\u0646\u0628\u0647 \u06f2 \u0641\u0631\u0648\u0631\u062f\u06cc\u0646 "
              "\u06f1\u06f4\u06f0\u06f4 \u06f0\u06f9:\u06f0\u06f5:\u06f0\u06f0"},
             {{"-d", "1404/1/2 09:05", "+%^c|%30x|%-X|%#c"},
              "SAT 2 FAR 1404 09:05:00|                    1404/01/02|09:05:00|"
              "Sat 2 Far 1404 09:05:00"},
             {{"-d", "1404/1/1", "+%^B %#A %^a %^b"}, "FARVARDIN FRIDAY FRI FAR"},
             {{"-p", "-d", "1404/1/1 13:00", "+%^B %p"},
              "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646 "
              "\u0628\u0639\u062f\u0627\u0632\u0638\u0647\u0631"},
             {{"-L", "ps", "-d", "1404/1/1 08:00", "+%p"}, "\u063a.\u0645."},
             {{"-d", "1404/1/1", "+%q %h %5q"}, "1 Far 00001"},
             {{"-d", "1404/10/1", "+%q"}, "4"},
         }) {
        PipeRun r = run(c.args);
        EXPECT_EQ(r.exit.code, 0) << c.args.back();
        EXPECT_EQ(r.out, c.out + "\n") << c.args.back();
    }
}

} // namespace

namespace {

// A moment written with its zone is that moment, told in local time as
// date(1) tells it, whether -d reads it or a batch does: the same lines
// through -f, with the batch's own lane for ISO lines, must say what -d
// says. The moments sit on both sides of local midnight and of the zones'
// changes of offset (New York's in March and November 2025, Tehran's
// summer time until 2022).
TEST(Conversion, AMomentWithAZoneIsToldInLocalTime) {
    const std::vector<std::string> moments{
        "2025-03-20T22:00:00Z",      "2025-03-20T20:29:59Z",      "2025-03-20T20:30:00Z",
        "2025-03-09T06:59:59Z",      "2025-03-09T07:00:00Z",      "2025-11-02T05:59:59Z",
        "2025-11-02T06:00:00Z",      "2021-09-21T19:29:59Z",      "2021-09-21T19:30:00Z",
        "2025-03-20T23:30:00+01:00", "2025-03-21T01:00:00-05:00", "2025-03-20 23:59:59+0330",
        "2025-03-21T00:00:00+14:00", "1999-12-31t23:59:59-12:00"};
    for (std::string tz : {"Asia/Tehran", "UTC", "America/New_York"}) {
        std::string batch, alone;
        for (const std::string& moment : moments) {
            PipeRun r = run({"-G", "-g", "-d", moment, "+%F %T %z"}, tz);
            std::string theirs =
                shell("TZ=" + tz + " LC_ALL=C date -d '" + moment + "' '+%F %T %z'");
            EXPECT_EQ(r.out, theirs) << moment << " in " << tz;
            batch += moment + "\n";
            alone += run({"-G", "-d", moment, "+%Y/%m/%d"}, tz).out;
        }
        PipeRun lines = harness::run({"-G", "-f", "-", "+%Y/%m/%d"}, {}, batch, {.zone = tz});
        EXPECT_EQ(lines.out, alone) << tz;
        EXPECT_EQ(lines.exit.code, 0) << lines.err;
    }
}

// The batch keeps the local zone's offsets by stretches of days: its local
// days must be date(1)'s for moments all through years of changes, in
// zones that change twice a year, by half an hour, or twice in a month.
TEST(Conversion, ABatchOfMomentsHasTheLocalDaysDateGives) {
    std::string seconds;
    long long t = 1230768000; // 2009-01-01
    for (int k = 0; k < 1500; ++k, t += 86400 * 3 + 3607 * (k % 7))
        seconds += "@" + std::to_string(t) + "\n";
    std::string moments = shell("printf '" + seconds + "' | date -u -f - +%FT%TZ");
    for (std::string tz : {"America/New_York", "Australia/Lord_Howe", "Africa/Casablanca",
                           "Asia/Tehran", "Pacific/Apia"}) {
        std::string theirs = shell("printf '%s' '" + moments + "' | TZ=" + tz + " date -f - +%F");
        PipeRun ours =
            harness::run({"-G", "-g", "-f", "-", "+%Y-%m-%d"}, {}, moments, {.zone = tz});
        EXPECT_EQ(ours.out, theirs) << tz;
    }
}

} // namespace

namespace {

// A zone's abbreviation is the local zone's own, standard or summer time,
// with its offset that year; any other is no zone of this run. A day and a
// month alone are of this year, in the calendar they are written in.
TEST(Conversion, ZoneNamesAreTheLocalZonesAndADayAloneIsThisYears) {
    struct Case {
        std::vector<std::string> args;
        std::string out; // empty: an invalid date
    };
    const std::string year = shell("TZ=America/New_York date +%Y").substr(0, 4);
    const std::string solaryear = run({"+%Y"}, "America/New_York").out.substr(0, 4);
    for (const Case& c : std::initializer_list<Case>{
             {{"-G", "-g", "-d", "2025-07-04 12:00 EDT", "+%F %T %Z"}, "2025-07-04 12:00:00 EDT\n"},
             {{"-G", "-g", "-d", "2025-07-04 12:00 est", "+%F %T %Z"}, "2025-07-04 13:00:00 EDT\n"},
             {{"-G", "-g", "-d", "2025-01-04 12:00 EST", "+%F %T %Z"}, "2025-01-04 12:00:00 EST\n"},
             {{"-G", "-g", "-d", "2025-01-04 12:00 CET", "+%F %T %Z"}, ""},
             {{"-G", "-g", "-d", "Fri Dec 25 18:11:24 UTC 2026", "+%F %T %Z"},
              "2026-12-25 13:11:24 EST\n"},
             {{"-G", "-g", "-d", "25 dec", "+%F"}, year + "-12-25\n"},
             {{"-d", "5 dey", "+%F"}, solaryear + "-10-05\n"},
         }) {
        PipeRun r = run(c.args, "America/New_York");
        EXPECT_EQ(r.out, c.out) << c.args[c.args.size() - 2];
        EXPECT_EQ(r.exit.code, c.out.empty() ? 1 : 0) << c.args[c.args.size() - 2];
    }
}

} // namespace
