// date(1)'s standard forms (-I, --iso-8601, --rfc-3339, -R) through the
// real binary: the Gregorian ones against date(1) itself in three zones,
// the solar and lunar ones by their values, and the command lines that
// are mistakes.

#include "harness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

namespace {

using namespace harness;

PipeRun runin(const std::string& zone, std::vector<std::string> args,
              std::vector<std::string> env = {}, std::string_view input = "") {
    return harness::run(std::move(args), std::move(env), input, {.zone = zone});
}

// Each way of asking for a form, long and short, with its words whole and
// shortened, as date(1) takes them.
const std::vector<std::string> forms{
    "-I",
    "--iso-8601",
    "--iso-8601=date",
    "--iso-8601=hours",
    "--iso-8601=minutes",
    "--iso-8601=seconds",
    "--iso-8601=ns",
    "--iso-8601=s",
    "--iso=m",
    "--rfc-3339=date",
    "--rfc-3339=seconds",
    "--rfc-3339=ns",
    "--rfc-3339=n",
    "-R",
    "--rfc-email",
};

TEST(Standard, GregorianFormsAreWhatDateWrites) {
    // A day written as a day (its first moment), times on both sides of
    // midnight and of Nowruz, the hour New York's clocks repeat, and the
    // calendar's first day.
    for (std::string zone : {"UTC", "Asia/Tehran", "America/New_York"})
        for (std::string day : {"2025-03-20 22:00:05", "2025-03-21", "2024-11-03 01:30:00",
                                "1999-12-31 23:59:59", "2026-12-25 18:11:24", "0622-03-22"})
            for (const std::string& form : forms) {
                PipeRun r = runin(zone, {"-G", "-g", "-d", day, form});
                std::string theirs =
                    shell("TZ=" + zone + " LC_ALL=C date -d '" + day + "' " + form);
                EXPECT_EQ(r.exit.code, 0) << day << " " << form << " in " << zone << ": " << r.err;
                EXPECT_EQ(r.out, theirs) << day << " " << form << " in " << zone;
            }
}

TEST(Standard, EmailDatesAreGregorianAndEnglishWhateverElseIsAsked) {
    // 1 Farvardin 1404 was Friday 21 March 2025.
    std::string want = "Fri, 21 Mar 2025 14:05:09 +0330\n";
    for (std::vector<std::string> args : std::initializer_list<std::vector<std::string>>{
             {"-R", "-d", "1404/1/1 14:05:09"},
             {"-R", "-g", "-d", "1404/1/1 14:05:09"},
             {"-p", "-R", "-d", "1404/1/1 14:05:09"},
             {"-R", "-L", "ps", "-d", "1404/1/1 14:05:09"},
             {"--from-lunar", "--rfc-email", "-d", "1446/9/20 14:05:09"},
             {"-G", "-R", "-d", "2025-03-21 14:05:09"},
         }) {
        PipeRun r = runin("Asia/Tehran", args, {"LANG=fa_IR.UTF-8"});
        EXPECT_EQ(r.exit.code, 0) << testing::PrintToString(args) << r.err;
        EXPECT_EQ(r.out, want) << testing::PrintToString(args);
    }
    EXPECT_EQ(runin("Asia/Tehran", {"-R", "-d", "1404/1/1 14:05:09"}).out,
              shell("TZ=Asia/Tehran LC_ALL=C date -R -d '2025-03-21 14:05:09'"));
}

struct Case {
    std::vector<std::string> args;
    std::string out;
};

TEST(Standard, SolarAndLunarFormsInTheCalendarWritten) {
    for (const Case& c : std::initializer_list<Case>{
             {{"-I", "-d", "1404/1/1"}, "1404-01-01\n"},
             {{"-d", "1404/12/29", "--iso-8601=date"}, "1404-12-29\n"},
             {{"--rfc-3339=date", "1405/10/4"}, "1405-10-04\n"},
             {{"-I", "-d", "1/1/1"}, "0001-01-01\n"},
             {{"-I", "-d", "3177/12/29"}, "3177-12-29\n"},
             {{"-G", "-I", "-d", "2025-03-21"}, "1404-01-01\n"},
             {{"--iso-8601=hours", "-d", "1404/1/1 14:05:09"}, "1404-01-01T14+03:30\n"},
             {{"--iso-8601=minutes", "-d", "1404/1/1 14:05:09"}, "1404-01-01T14:05+03:30\n"},
             {{"--iso-8601=seconds", "-d", "1404/1/1 14:05:09"}, "1404-01-01T14:05:09+03:30\n"},
             {{"--iso-8601=ns", "-d", "1404/1/1 14:05:09"},
              "1404-01-01T14:05:09,000000000+03:30\n"},
             {{"--rfc-3339=seconds", "-d", "1404/1/1 14:05:09"}, "1404-01-01 14:05:09+03:30\n"},
             {{"--rfc-3339=ns", "-d", "1404/1/1 14:05:09"},
              "1404-01-01 14:05:09.000000000+03:30\n"},
             // A day written as a day: its first moment.
             {{"--iso-8601=seconds", "-d", "1404/6/31"}, "1404-06-31T00:00:00+03:30\n"},
             {{"-u", "--iso-8601=seconds", "-d", "@1742529600"}, "1404-01-01T04:00:00+00:00\n"},
             // 11 Farvardin 1404 was 1 Shawwal 1446.
             {{"-H", "-I", "-d", "1404/1/11"}, "1446-10-01\n"},
             {{"-H", "--rfc-3339=seconds", "-d", "1404/1/11 08:00"}, "1446-10-01 08:00:00+03:30\n"},
             {{"--from-lunar", "-I", "-d", "1 Shawwal 1446"}, "1404-01-11\n"},
             {{"-g", "-I", "-d", "1404/1/1"}, "2025-03-21\n"},
             // -I takes no argument: it groups, as -d does.
             {{"-Ig", "-d", "1404/1/1"}, "2025-03-21\n"},
             {{"-gId", "1404/1/1"}, "2025-03-21\n"},
             // ASCII digits and no right-to-left mark, whatever the language.
             {{"-p", "-I", "-d", "1404/1/1"}, "1404-01-01\n"},
             {{"-Ip", "-d", "1404/1/1"}, "1404-01-01\n"},
             {{"-L", "ps", "--rfc-3339=seconds", "-d", "1404/1/1 14:05"},
              "1404-01-01 14:05:00+03:30\n"},
         }) {
        PipeRun r = runin("Asia/Tehran", c.args, {"LANG=fa_IR.UTF-8"});
        std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(r.exit.code, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << name;
    }
}

TEST(Standard, ABatchAndAFilesTime) {
    PipeRun batch = runin("Asia/Tehran", {"-f", "-", "--iso-8601=minutes"}, {},
                          "1404/1/1\n\n1404/12/30\n1404/1/1 14:05\n");
    EXPECT_EQ(batch.exit.code, 1);
    EXPECT_EQ(batch.out, "1404-01-01T00:00+03:30\n\n\n1404-01-01T14:05+03:30\n");
    EXPECT_EQ(batch.err, "taqvim: -:3: invalid date '1404/12/30': Esfand 1404 has 29 days\n");
    PipeRun gregorian = runin("UTC", {"-G", "-g", "-f", "-", "-I"}, {}, "2025-03-21\n1999-12-31\n");
    EXPECT_EQ(gregorian.out, "2025-03-21\n1999-12-31\n");

    // The process's own name: two checkouts may run their suites at once.
    std::string path = testing::TempDir() + "taqvim-standard-" + std::to_string(::getpid());
    std::ofstream(path) << "x";
    utimbuf times{1742529600, 1742529600}; // 07:30 on 1 Farvardin 1404 in Tehran
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    EXPECT_EQ(runin("Asia/Tehran", {"-r", path, "--iso-8601=seconds"}).out,
              "1404-01-01T07:30:00+03:30\n");
    for (std::string zone : {"Asia/Tehran", "America/New_York"})
        EXPECT_EQ(runin(zone, {"-r", path, "-R"}).out,
                  shell("TZ=" + zone + " LC_ALL=C date -R -r " + path));
    std::filesystem::remove(path);
}

// Alone, a form is today's date, as +FORMAT alone is; the two runs are
// asked again while a day (or a second) ends between them.
TEST(Standard, AloneItIsToday) {
    struct Same {
        std::vector<std::string> args, as;
    };
    for (const Same& s : std::initializer_list<Same>{
             {{"-I"}, {"+%F"}},
             {{"-g", "-I"}, {"-g", "+%F"}},
             {{"-H", "--iso-8601"}, {"-H", "+%F"}},
             {{"-u", "--rfc-3339=date"}, {"-u", "+%F"}},
             {{"-p", "-I"}, {"+%F"}},
         })
        for (int attempt = 0;; ++attempt) {
            PipeRun ours = runin("Asia/Tehran", s.args), theirs = runin("Asia/Tehran", s.as);
            if (ours.out == theirs.out || attempt == 3) {
                EXPECT_EQ(ours.exit.code, 0) << testing::PrintToString(s.args) << ours.err;
                EXPECT_EQ(ours.out, theirs.out) << testing::PrintToString(s.args);
                break;
            }
        }
    for (std::string zone : {"UTC", "Asia/Tehran", "America/New_York"})
        for (int attempt = 0;; ++attempt) {
            std::string ours = runin(zone, {"-R"}).out;
            std::string theirs = shell("TZ=" + zone + " LC_ALL=C date -R");
            if (ours == theirs || attempt == 3) {
                EXPECT_EQ(ours, theirs) << zone;
                break;
            }
        }
}

TEST(Standard, MistakesOfTheCommandLine) {
    for (auto [args, error] :
         std::initializer_list<std::pair<std::vector<std::string>, std::string>>{
             {{"-I", "+%Y"}, "multiple output formats specified"},
             {{"+%F", "-R"}, "multiple output formats specified"},
             {{"-I", "-R"}, "multiple output formats specified"},
             {{"-I", "-I"}, "multiple output formats specified"},
             {{"--rfc-3339=date", "--iso-8601"}, "multiple output formats specified"},
             {{"-I", "-y"}, "--iso-8601 writes dates, not a calendar view"},
             {{"-m", "10", "-I"}, "--iso-8601 writes dates, not a calendar view"},
             {{"-d", "1404/1/1", "-w", "-I"}, "--iso-8601 writes dates, not a calendar view"},
             {{"--rfc-3339=ns", "-3"}, "--rfc-3339 writes dates, not a calendar view"},
             {{"-R", "-j"}, "--rfc-email writes dates, not a calendar view"},
             {{"-R", "--holidays"}, "--rfc-email writes dates, not a calendar view"},
             {{"-I", "1404"}, "extra operand '1404'"},
             {{"-R", "-H"}, "--rfc-email writes a Gregorian date, not a lunar one"},
             {{"-I", "-g", "-H"},
              "--gregorian and --lunar cannot be given together with a date: a date is written "
              "in one calendar"},
             {{"--iso-8601=week"},
              "invalid argument 'week' for '--iso-8601': use date, hours, minutes, seconds or ns"},
             {{"--iso-8601="},
              "ambiguous argument '' for '--iso-8601': use date, hours, minutes, seconds or ns"},
             {{"--rfc-3339=minutes"},
              "invalid argument 'minutes' for '--rfc-3339': use date, seconds or ns"},
             {{"--rfc-3339"}, "option '--rfc-3339' requires an argument"},
             {{"--rfc-email=x"}, "option '--rfc-email' doesn't allow an argument"},
             {{"-Is"}, "invalid option -- 's'"},
             {{"--r", "x"},
              "option '--r' is ambiguous; possibilities: '--reference' '--rfc-3339' "
              "'--rfc-email'"},
             {{"--rfc"}, "option '--rfc' is ambiguous; possibilities: '--rfc-3339' '--rfc-email'"},
             {{"--i"},
              "option '--i' is ambiguous; possibilities: '--ics' '--iso-8601' '--interactive'"},
             {{"--nowruz", "-R"}, "--nowruz takes a year, +FORMAT and the language options alone"},
         }) {
        PipeRun r = run(args);
        EXPECT_EQ(r.exit.code, 2) << error;
        EXPECT_EQ(r.out, "") << error;
        EXPECT_EQ(r.err, "taqvim: " + error + "\nTry 'taqvim --help'.\n");
    }
    // -i takes no form: what Enter writes is -d's or +FORMAT's.
    PipeRun browse = run({"-i", "-I"});
    EXPECT_EQ(browse.exit.code, 2);
    EXPECT_TRUE(browse.err.starts_with("taqvim: --interactive takes ")) << browse.err;
}

} // namespace
