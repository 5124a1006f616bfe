// --holidays, --events, --agenda and --ics through the real binary: the
// lists and their columns, the country from --country and the locale, the
// user's events file (its days, its mistakes, its marks in the grid), the
// agenda around a year's end, and the iCalendar file read back by a real
// parser (python3-icalendar).

#include "config.h"
#include "harness.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace harness;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Holidays, TheColumnsOfALine) {
    PipeRun r = run({"--holidays", "-g", "1404"});
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_TRUE(has(r.out, "1404/04/15 2025-07-06 Sunday    Ashura\n")) << r.out;
    PipeRun fa = run({"--holidays", "-p", "-g", "1404"});
    EXPECT_TRUE(has(fa.out, "\u200f\u06f1\u06f4\u06f0\u06f4/\u06f0\u06f4/\u06f1\u06f5 "
                            "\u06f2\u06f0\u06f2\u06f5-\u06f0\u06f7-\u06f0\u06f6 "))
        << fa.out;
    std::vector<std::string> all = lines(r.out);
    EXPECT_EQ(all.size(), 28u);
    std::set<std::string> days;
    for (const std::string& l : all)
        days.insert(l.substr(0, 10));
    EXPECT_EQ(days.size(), 26u);
}

// A date, as an operand or after -d, is that day alone, however it is
// written; with -m or -y its month or year, with -3 the months around it.
TEST(Holidays, ADateIsThatDayAlone) {
    const std::string tasua = "1404/04/14 Saturday  Tasua\n",
                      ashura = "1404/04/15 Sunday    Ashura\n";
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"--holidays", "1404/04/14"}, tasua},
             {{"--holidays", "-d", "1404/04/15"}, ashura},
             {{"--holidays", "--date=1404/04/16"}, ""},
             {{"--events", "1404/04/10"}, "1404/04/10 Tuesday     Tirgan\n"},
             {{"-G", "--holidays", "2025-07-05"}, tasua},
             {{"--holidays", "--from-lunar", "-d", "1447/1/10"}, ashura},
             {{"--holidays", "-m", "1404/04/20"}, tasua + ashura},
             {{"--holidays", "-m", "-d", "1404/04/20"}, tasua + ashura},
         }) {
        PipeRun r = run(c.args);
        std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(r.exit.code, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << name;
    }
    EXPECT_EQ(run({"--holidays", "-y", "-d", "1300/5/5"}).out, run({"--holidays", "1300"}).out);
    EXPECT_EQ(run({"--holidays", "-y", "1404/12/29"}).out, run({"--holidays", "1404"}).out);
    // And so for the calendar file of the list.
    auto events = [](const std::vector<std::string>& args) {
        PipeRun r = run(args, {"SOURCE_DATE_EPOCH=0"});
        EXPECT_EQ(r.exit.code, 0) << testing::PrintToString(args) << ": " << r.err;
        std::size_t n = 0;
        for (std::size_t at = 0; (at = r.out.find("BEGIN:VEVENT", at)) != std::string::npos; ++at)
            ++n;
        return std::pair{n, r.out};
    };
    EXPECT_EQ(events({"--holidays", "--ics", "1404/04/14"}).first, 1u);
    EXPECT_EQ(events({"--holidays", "--ics", "-m", "4", "1404"}).first, 2u);
    EXPECT_EQ(events({"--events", "--ics", "-y", "--date=1390/1/1"}).second,
              events({"--events", "--ics", "1390"}).second);
    PipeRun bad = run({"--holidays", "-d", "1404/13/1"});
    EXPECT_EQ(bad.exit.code, 1);
    EXPECT_EQ(bad.err, "taqvim: invalid date '1404/13/1': no month 13\n");
}

// The months of a view: a list of them is the year's lines of their days.
TEST(Holidays, ListTheMonthsAViewShows) {
    auto within = [](const std::string& list, auto keep) {
        std::string out;
        for (const std::string& line : lines(list))
            if (keep(line))
                out += line + "\n";
        return out;
    };
    auto months = [&](const std::string& list, std::set<std::string> prefixes) {
        return within(
            list, [&](const std::string& line) { return prefixes.count(line.substr(0, 7)) > 0; });
    };
    std::string y1404 = run({"--holidays", "1404"}).out, y1405 = run({"--holidays", "1405"}).out;
    EXPECT_EQ(run({"--holidays", "4", "1404"}).out,
              "1404/04/14 Saturday  Tasua\n1404/04/15 Sunday    Ashura\n");
    EXPECT_EQ(run({"--holidays", "tir", "1404"}).out, months(y1404, {"1404/04"}));
    EXPECT_EQ(run({"--holidays", "-m", "4", "1404"}).out, months(y1404, {"1404/04"}));
    EXPECT_EQ(run({"--holidays", "-y", "1404"}).out, y1404);
    // Across a year's end, and -A and -B as -3.
    std::string three = months(y1404, {"1404/12"}) + months(y1405, {"1405/01", "1405/02"});
    EXPECT_EQ(run({"--holidays", "-3", "1", "1405"}).out, three);
    EXPECT_EQ(run({"--holidays", "-B", "1", "-A", "1", "1", "1405"}).out, three);
    EXPECT_EQ(run({"--events", "-3", "1", "1405"}).out,
              months(run({"--events", "1404"}).out, {"1404/12"}) +
                  months(run({"--events", "1405"}).out, {"1405/01", "1405/02"}));
    // This month, and this year, by today's date.
    std::string today = run({"+%Y/%m"}).out.substr(0, 7);
    std::string thisyear = run({"--holidays", today.substr(0, 4)}).out;
    EXPECT_EQ(run({"--holidays", "-m"}).out, months(thisyear, {today}));
    EXPECT_EQ(run({"--holidays", "-y"}).out, thisyear);
    EXPECT_EQ(run({"--holidays"}).out, thisyear);
    // A Gregorian month, of two solar years: December 2026's days.
    std::string g1405 = run({"--holidays", "-g", "1405"}).out;
    EXPECT_EQ(
        run({"--holidays", "-g", "-G", "12", "2026"}).out,
        within(g1405, [](const std::string& line) { return line.substr(11, 7) == "2026-12"; }));
}

TEST(Holidays, TheCountryFromTheOptionOrTheLocale) {
    struct Case {
        std::vector<std::string> args, env;
        bool afghan;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{}, {}, false},
             {{"--country=AF"}, {}, true},
             {{"--country", "af"}, {}, true},
             {{}, {"LC_ALL=en_AF.UTF-8"}, true},
             {{}, {"LANG=fa_AF.UTF-8"}, true},
             {{}, {"LANG=ps_AF"}, true},
             {{}, {"LANG=fa_IR.UTF-8"}, false},
             {{}, {"LC_TIME=en_US.UTF-8", "LANG=fa_AF"}, false},
             {{"-L", "prs"}, {}, true},
             {{"-L", "prs", "--country=IR"}, {}, false},
             {{"--country=IR"}, {"LANG=ps_AF"}, false},
         }) {
        std::vector<std::string> args = c.args;
        // In the civil months, whose days ICU can tell: the count is of the
        // country's holidays, not of how its months are kept.
        args.insert(args.end(), {"--holidays", "--lunar-months=civil", "1404"});
        PipeRun r = run(args, c.env);
        EXPECT_EQ(r.exit.code, 0);
        // 28 Asad (Sunbula 18 is the other day only Afghanistan keeps).
        bool independence = has(r.out, "1404/05/28") || has(r.out, "\u06f1\u06f4\u06f0\u06f4/"
                                                                   "\u06f0\u06f5/\u06f2\u06f8");
        EXPECT_EQ(independence, c.afghan) << (c.env.empty() ? "" : c.env[0]) << r.out;
        EXPECT_EQ(lines(r.out).size(), c.afghan ? 17u : 29u) << r.out;
    }
}

TEST(Events, HolidaysOccasionsAndTheUsersOwnInDateOrder) {
    Config config("# birthdays and such\n"
                  "04/10 Mine on Tirgan\n"
                  "12/30 the last day\n"
                  "\u06f1\u06f4\u06f0\u06f4/\u06f0\u06f7/\u06f0\u06f1 once, in Persian digits\n"
                  "1405/07/01 not this year\n"
                  "lunar 01/10 mine on Ashura\n"
                  "gregorian 02-29 leap day\n");
    PipeRun r = run({"--events", "1404"}, {config.env()});
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_EQ(r.err, "");
    for (const char* line : {
             "1404/01/01 Friday    * Nowruz\n",
             "1404/04/10 Tuesday     Tirgan\n1404/04/10 Tuesday     Mine on Tirgan\n",
             "1404/04/15 Sunday    * Ashura\n1404/04/15 Sunday      mine on Ashura\n",
             "1404/07/01 Tuesday     once, in Persian digits\n",
             "1404/12/09 Saturday    leap day\n", // 28 February 2026
             "1404/12/26 Tuesday     Chaharshanbe Suri\n",
             "1404/12/29 Friday    * Oil Nationalisation Day\n1404/12/29 Friday      Quds Day\n"
             "1404/12/29 Friday      the last day\n",
         })
        EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    EXPECT_FALSE(has(r.out, "not this year"));
    // --holidays reads no file.
    EXPECT_FALSE(has(run({"--holidays", "1404"}, {config.env()}).out, "Mine"));
    // 1413 ends on a Tuesday: the eve of its last Wednesday is a week before.
    EXPECT_TRUE(has(run({"--events", "1413"}).out, "1413/12/22 Tuesday     Chaharshanbe Suri\n"));
}

TEST(Events, ABadLineIsSaidOnceAndTheOthersCount) {
    Config config("04/20 good\n13/01 no month\n04/20\nlunar 1/31 x\nsomething else\n");
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--events", "1404"}, {"--color=always", "-y"}}) {
        PipeRun r = run(args, {config.env(), "TERM="});
        EXPECT_EQ(r.exit.code, 0);
        const std::string& f = config.file;
        EXPECT_EQ(r.err, "taqvim: " + f + ":2: no month 13\n" +             //
                             "taqvim: " + f + ":3: a date without text\n" + //
                             "taqvim: " + f + ":4: no day 31 in month 1\n" + "taqvim: " + f +
                             ":5: not a day (MM/DD, YYYY/MM/DD, */DD, A..B or 'last friday of "
                             "esfand', after 'lunar' or alone) followed by text\n")
            << args[0];
        EXPECT_EQ(r.errwrites.size(), 1u);
    }
    EXPECT_TRUE(
        has(run({"--events", "1404"}, {config.env()}).out, "1404/04/20 Friday      good\n"));
}

// A number is read whole, whatever its zeros, and refused for what it is.
TEST(Events, ANumberIsReadWhole) {
    Config config("0000001/01 first\n01/0000000000031 last\n1404000/01/01 far\n"
                  "3178/01/01 past\nlunar 3276/01/01 past\ngregorian 0621-12-31 before\n"
                  "00000000000000000000001404/01/02 zeros\n1/99999999999999999999 huge\n");
    PipeRun r = run({"--events", "1404"}, {config.env()});
    EXPECT_EQ(r.exit.code, 0);
    const std::string f = "taqvim: " + config.file;
    EXPECT_EQ(r.err, f + ":3: no year 1404000 (the years are 1 to 3177)\n" + //
                         f + ":4: no year 3178 (the years are 1 to 3177)\n" + f +
                         ":5: no year 3276 (the years are 1 to 3275)\n" + f +
                         ":6: no year 621 (the years are 622 to 3799)\n" + f +
                         ":8: a number of more than 9 digits in '1/99999999999999999999'\n");
    EXPECT_TRUE(has(r.out, "1404/01/01 Friday      first\n")) << r.out;
    EXPECT_TRUE(has(r.out, "1404/01/31 Sunday      last\n")) << r.out;
    EXPECT_TRUE(has(r.out, "1404/01/02 Saturday    zeros\n")) << r.out;
}

// A day's text is shown in lists, notes and -i as it stands: what would
// reorder the rest of its line or show nothing is refused, with its line.
TEST(Events, TextThatReordersOrHidesIsRefused) {
    struct Case {
        std::string text;
        bool kept;
    };
    const std::vector<Case> cases{
        {"a\u202eb", false}, {"\u2067x", false},
        {"x\u202a", false},  {"\ufeff", false},
        {"\u200f", false},   {"\u200b\u200b", false},
        {"a\u2060b", false}, {"\u200c \u200e", false},
        {"\u200fa", true},   {"\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644\u0647", true},
        {"a\u200db", true}};
    std::string file;
    for (const Case& c : cases)
        file += "04/20 " + c.text + "\n";
    Config config(file);
    PipeRun r = run({"--events", "1404"}, {config.env()});
    std::string want;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (!cases[k].kept)
            want += "taqvim: " + config.file + ":" + std::to_string(k + 1) +
                    ": text that is not UTF-8, or has control characters\n";
        EXPECT_EQ(has(r.out, "1404/04/20 Friday      " + cases[k].text + "\n"), cases[k].kept)
            << k + 1;
    }
    EXPECT_EQ(r.err, want);
}

// A 4096-byte line whose last byte is the file's 65,536th is a day.
TEST(Events, TheLongestLineIsWholeAtTheEndOfARead) {
    std::string file;
    while (file.size() + 4096 + 16 < 65536)
        file += "# a comment\n";
    file += "#" + std::string(65536 - 4096 - file.size() - 2, ' ') + "\n";
    std::string text = std::string(4096 - 6, 'x');
    file += "04/20 " + text + "\n03/01 after\n";
    Config config(file);
    PipeRun r = run({"--events", "1404"}, {config.env()});
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, " " + text + "\n")) << r.out.size();
    EXPECT_TRUE(has(r.out, "1404/03/01 Thursday    after\n"));
}

// A FIFO is looked at, not opened: a writer waiting on it stays waiting,
// rather than released and then killed by the close.
TEST(Events, AFifoAtThePathLeavesItsWriterWaiting) {
    Config config("");
    std::remove(config.file.c_str());
    ASSERT_EQ(::mkfifo(config.file.c_str(), 0600), 0);
    pid_t writer = ::fork();
    if (writer == 0) {
        int fd = ::open(config.file.c_str(), O_WRONLY); // waits for a reader
        ::_exit(fd >= 0 && ::write(fd, "04/20 x\n", 8) == 8 ? 0 : 3);
    }
    // The writer is waiting in open once its state says it sleeps there.
    for (int k = 0; k < 1000; ++k) {
        std::ifstream stat("/proc/" + std::to_string(writer) + "/wchan");
        std::string wchan;
        stat >> wchan;
        if (wchan == "wait_for_partner")
            break;
        ::usleep(2000);
    }
    PipeRun r = run({"--events", "1404"}, {config.env()});
    EXPECT_EQ(r.err, "taqvim: " + config.file + ": not a regular file\n");
    int status = 0;
    EXPECT_EQ(::waitpid(writer, &status, WNOHANG), 0) << "the writer was released";
    // Released by a reader of our own, it ends as it meant to.
    int fd = ::open(config.file.c_str(), O_RDONLY);
    char got[16];
    EXPECT_EQ(::read(fd, got, sizeof got), 8);
    ::close(fd);
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::remove(config.file.c_str());
}

TEST(Events, AByteOrderMarkOnlyBeginsTheFile) {
    // As editors on other systems write it: at the very start it is not
    // text; anywhere else it is, and no date.
    const std::string bom = "\xef\xbb\xbf";
    struct Case {
        std::string file;
        int bad; // the line that is no day, or 0
    };
    for (const Case& c : std::initializer_list<Case>{
             {bom + "04/20 mine\n", 0},
             {bom + "# a comment\n04/20 mine\n", 0},
             {bom + bom + "04/21 x\n04/20 mine\n", 1},
             {"04/20 mine\n" + bom + "04/21 x\n", 2},
             {"# a comment\n" + bom + "04/20 x\n04/20 mine\n", 2},
         }) {
        Config config(c.file);
        PipeRun r = run({"--events", "1404"}, {config.env()});
        EXPECT_EQ(r.exit.code, 0);
        EXPECT_EQ(r.err, c.bad == 0 ? ""
                                    : "taqvim: " + config.file + ":" + std::to_string(c.bad) +
                                          ": not a day (MM/DD, YYYY/MM/DD, */DD, A..B or 'last "
                                          "friday of esfand', after 'lunar' or alone) followed "
                                          "by text\n")
            << c.file;
        EXPECT_TRUE(has(r.out, "1404/04/20 Friday      mine\n")) << c.file;
    }
}

TEST(Events, WhatIsNotAFileOfItsOwnIsSaidAndNotRead) {
    // A pipe with no writer and a device without end are not waited on.
    Config config("04/20 x\n");
    struct Case {
        std::string what, err;
        std::function<void(const std::string&)> make;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"a pipe", "not a regular file", [](auto& f) { ::mkfifo(f.c_str(), 0600); }},
             {"/dev/zero", "not a regular file",
              [](auto& f) { ::symlink("/dev/zero", f.c_str()); }},
             {"a directory", "Is a directory", [](auto& f) { ::mkdir(f.c_str(), 0700); }},
         }) {
        std::remove(config.file.c_str());
        c.make(config.file);
        for (std::vector<std::string> args :
             {std::vector<std::string>{"--events", "1404"}, {"--color=always", "-y", "1404"}}) {
            PipeOptions o;
            o.setup.args = args;
            o.setup.env = plainenv();
            o.setup.env.insert(o.setup.env.end(), {config.env(), "TERM="});
            o.limit = 5s;
            PipeRun r = runpiped("", o);
            EXPECT_FALSE(r.exit.hung) << c.what << " " << args[0];
            EXPECT_EQ(r.exit.code, 0) << c.what << " " << args[0];
            EXPECT_EQ(r.err, "taqvim: " + config.file + ": " + c.err + "\n") << c.what;
            EXPECT_TRUE(args[0] != "--events" || has(r.out, "1404/01/01 Friday    * Nowruz\n"))
                << c.what;
        }
        ::rmdir(config.file.c_str());
    }
    std::remove(config.file.c_str());
}

TEST(Events, TheFileFromHomeWithoutXdgConfigHome) {
    Config config("04/20 at home\n");
    // XDG_CONFIG_HOME empty or relative: ~/.config is meant.
    std::string home = config.dir + "/home";
    ::mkdir(home.c_str(), 0700);
    ::mkdir((home + "/.config").c_str(), 0700);
    ::symlink((config.dir + "/taqvim").c_str(), (home + "/.config/taqvim").c_str());
    for (const char* xdg : {"XDG_CONFIG_HOME=", "XDG_CONFIG_HOME=relative"})
        EXPECT_TRUE(has(run({"--events", "1404"}, {xdg, "HOME=" + home}).out, "at home")) << xdg;
    ::unlink((home + "/.config/taqvim").c_str());
    ::rmdir((home + "/.config").c_str());
    ::rmdir(home.c_str());
}

TEST(Events, TheUsersDaysAreUnderlinedInTheGrid) {
    Config config("04/20 x\n04/14 on Tasua\n");
    PipeRun r = run({"--color=always", "4", "1404"}, {config.env(), "TERM="});
    EXPECT_EQ(r.exit.code, 0);
    // ECMA-48: CSI 4 m underlines, CSI 31 m is red.
    EXPECT_TRUE(has(r.out, "\x1b[31m\x1b[4m20\x1b[m")) << r.out; // a Friday, and mine
    EXPECT_TRUE(has(r.out, "\x1b[31m\x1b[4m14\x1b[m")) << r.out; // Tasua, and mine
    EXPECT_TRUE(has(r.out, "\x1b[31m15\x1b[m")) << r.out;        // Ashura
    // Without colour the grid is plain; the notes under it read the file
    // all the same, and without them it is not read.
    Config bad("not a day\n");
    PipeRun plain = run({"4", "1404"}, {bad.env()});
    EXPECT_TRUE(has(plain.err, bad.file + ":1: not a day")) << plain.err;
    EXPECT_FALSE(has(plain.out, "\x1b"));
    PipeRun never = run({"--notes=never", "4", "1404"}, {bad.env()});
    EXPECT_EQ(never.err, "");
}

// In a Gregorian or a lunar month, the user's days of both solar years it
// falls in: March 2025 holds 20 Esfand 1403 (the 10th) and 5 Farvardin
// 1404 (the 25th); 10 Ramadan 1446 is 11 March, a Tuesday.
TEST(Events, TheUsersDaysAreUnderlinedInTheMonthsOfTheOtherCalendars) {
    Config config("12/20 e\n01/05 f\ngregorian 03-07 on a Friday\nlunar 09/10 g\n");
    PipeRun g = run({"--color=always", "-G", "3", "2025"}, {config.env(), "TERM="});
    EXPECT_EQ(g.exit.code, 0);
    EXPECT_TRUE(has(g.out, "\x1b[4m10\x1b[m")) << g.out;
    EXPECT_TRUE(has(g.out, "\x1b[4m25\x1b[m")) << g.out;
    EXPECT_TRUE(has(g.out, "\x1b[31m\x1b[4m7\x1b[m")) << g.out;
    PipeRun l = run({"--color=always", "--from-lunar", "9", "1446"}, {config.env(), "TERM="});
    EXPECT_EQ(l.exit.code, 0);
    EXPECT_TRUE(has(l.out, "\x1b[4m10\x1b[m")) << l.out;
    EXPECT_TRUE(has(l.out, "\x1b[4m9\x1b[m")) << l.out;  // 20 Esfand
    EXPECT_TRUE(has(l.out, "\x1b[4m24\x1b[m")) << l.out; // 5 Farvardin
}

// The calendar read back by python3-icalendar: one line a VEVENT,
// "START END UID STAMP SUMMARY".
std::string parsed(const std::string& ics) {
    char path[] = "/tmp/taqvim-ics-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    ::close(fd);
    std::ofstream(path, std::ios::binary) << ics;
    std::string command =
        std::string(
            "/usr/bin/python3 -c '\n"
            "import sys, icalendar\n"
            "cal = icalendar.Calendar.from_ical(open(sys.argv[1], \"rb\").read())\n"
            "assert cal[\"VERSION\"] == \"2.0\" and cal[\"PRODID\"]\n"
            "for e in cal.walk(\"VEVENT\"):\n"
            "    print(e.decoded(\"DTSTART\").isoformat(), e.decoded(\"DTEND\").isoformat(),\n"
            "          e[\"UID\"], e.decoded(\"DTSTAMP\").isoformat(), e[\"SUMMARY\"])\n"
            "' ") +
        path;
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr)
        throw std::runtime_error("popen failed");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    int status = ::pclose(p);
    std::remove(path);
    EXPECT_EQ(status, 0) << "python3-icalendar could not read it";
    return out;
}

TEST(Ics, ARealParserReadsTheHolidays) {
    PipeRun r = run({"--holidays", "--ics", "1404"}, {"SOURCE_DATE_EPOCH=1700000000"});
    ASSERT_EQ(r.exit.code, 0) << r.err;
    std::vector<std::string> events = lines(parsed(r.out));
    ASSERT_EQ(events.size(), 28u);
    EXPECT_EQ(events[0], "2025-03-21 2025-03-22 20250321-ir-nowruz@taqvim "
                         "2023-11-14T22:13:20+00:00 Nowruz");
    EXPECT_EQ(events[15], "2025-07-06 2025-07-07 20250706-ir-ashura@taqvim "
                          "2023-11-14T22:13:20+00:00 Ashura");
    std::set<std::string> uids;
    for (const std::string& e : events)
        uids.insert(e.substr(22, e.find(' ', 22) - 22));
    EXPECT_EQ(uids.size(), events.size());
    // The same file each time, with SOURCE_DATE_EPOCH.
    EXPECT_EQ(run({"--holidays", "--ics", "1404"}, {"SOURCE_DATE_EPOCH=1700000000"}).out, r.out);
    // Made at another time, it differs only in its DTSTAMP lines: the same
    // UIDs, so that a calendar importing both keeps one of each.
    std::string later = run({"--holidays", "--ics", "1404"}, {"SOURCE_DATE_EPOCH=1800000000"}).out;
    auto unstamped = [](std::string ics) {
        for (std::size_t at; (at = ics.find("DTSTAMP:")) != std::string::npos;)
            ics.erase(at, ics.find("\r\n", at) + 2 - at);
        return ics;
    };
    EXPECT_NE(later, r.out);
    EXPECT_EQ(unstamped(later), unstamped(r.out));
    // Digits alone, one leading - at most (and the moment not before 1970).
    for (const char* value : {"soon", " 5", "+5", "5 ", "", "-", "--5", "-5", "5x", "0x10"}) {
        PipeRun bad =
            run({"--holidays", "--ics", "1404"}, {std::string("SOURCE_DATE_EPOCH=") + value});
        EXPECT_EQ(bad.exit.code, 1) << value;
        EXPECT_EQ(bad.out, "") << value;
        EXPECT_EQ(bad.err, "taqvim: SOURCE_DATE_EPOCH is not seconds since 1970\n") << value;
    }
    EXPECT_TRUE(has(run({"--holidays", "--ics", "1404"}, {"SOURCE_DATE_EPOCH=0005"}).out,
                    "DTSTAMP:19700101T000005Z\r\n"));
}

TEST(Ics, TextIsEscapedAndLongLinesFoldedWholeCharacters) {
    std::string persian; // 2 octets a letter, so that a fold falls mid-letter if it may
    for (int k = 0; k < 60; ++k)
        persian += "\u0634";
    Config config("04/20 a, b; c\\d\n"
                  "04/21 " +
                  persian + "\n");
    PipeRun r =
        run({"--events", "--ics", "-L", "fa", "1404"}, {config.env(), "SOURCE_DATE_EPOCH=0"});
    ASSERT_EQ(r.exit.code, 0) << r.err;
    // Every line ends with CRLF, holds at most 75 octets, and is UTF-8 of
    // its own: no character is cut by a fold.
    std::size_t at = 0;
    int folded = 0;
    while (at < r.out.size()) {
        std::size_t end = r.out.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without CRLF";
        std::string line = r.out.substr(at, end - at);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        if (!line.empty()) {
            EXPECT_NE(static_cast<unsigned char>(line[line[0] == ' ' ? 1 : 0]) & 0xC0, 0x80u)
                << "a fold inside a character: " << line;
        }
        folded += !line.empty() && line[0] == ' ';
        at = end + 2;
    }
    EXPECT_GT(folded, 0);
    std::string events = parsed(r.out);
    EXPECT_TRUE(has(events, "2025-07-11 2025-07-12 ")) << events; // 20 Tir 1404
    EXPECT_TRUE(has(events, "1970-01-01T00:00:00+00:00 a, b; c\\d\n")) << events;
    EXPECT_TRUE(has(events, "1970-01-01T00:00:00+00:00 " + persian + "\n")) << events;
    // Holidays and occasions are named in the language asked for.
    EXPECT_TRUE(has(events, "\u0639\u0627\u0634\u0648\u0631\u0627\u06cc \u062d\u0633\u06cc\u0646"
                            "\u06cc\n"))
        << events;
    EXPECT_TRUE(has(events, "-user-")) << events;
}

// Across the solar year's end, where the lunar Eid al-Fitr falls too:
// each day with something, how far it is, a span of the user's across the
// year's end, every month's 30th on Esfand's 29th, an anniversary's years,
// and a day past the span whose lead reaches into it, alone with its lead.
TEST(Agenda, AroundAYearsEnd) {
    Config config("12/29..01/02 break\n+10 01/12 away\n*/30 rent\n"
                  "yearly 1340/01/01 Maman\n+20 02/01 too far\nnonsense\n");
    PipeRun r = run({"--agenda=3", "-d", "1404/12/28"}, {config.env()});
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_EQ(r.out, "Friday 29 Esfand 1404, tomorrow\n"
                     "  * Oil Nationalisation Day\n"
                     "    Quds Day\n"
                     "    break\n"
                     "    rent\n"
                     "Saturday 1 Farvardin 1405, in 2 days\n"
                     "  * Nowruz\n"
                     "  * Eid al-Fitr\n"
                     "    break\n"
                     "    Maman (65)\n"
                     "Sunday 2 Farvardin 1405, in 3 days\n"
                     "  * Nowruz holiday\n"
                     "  * Eid al-Fitr holiday\n"
                     "    break\n"
                     "Wednesday 12 Farvardin 1405, in 13 days\n"
                     "    away\n");
    EXPECT_EQ(r.err, "taqvim: " + config.file +
                         ":6: not a day (MM/DD, YYYY/MM/DD, */DD, A..B or 'last friday of "
                         "esfand', after 'lunar' or alone) followed by text\n");
    // In Persian, right to left, with its digits and words.
    PipeRun fa = run({"-p", "--agenda=3", "-d", "1404/12/28"}, {config.env()});
    std::vector<std::string> all = lines(fa.out);
    ASSERT_EQ(all.size(), 16u) << fa.out;
    EXPECT_EQ(all[0], "\u200f\u062c\u0645\u0639\u0647 \u06f2\u06f9 \u0627\u0633\u0641\u0646\u062f "
                      "\u06f1\u06f4\u06f0\u06f4\u060c \u0641\u0631\u062f\u0627");
    EXPECT_EQ(all[9], "\u200f    Maman (\u06f6\u06f5)");
    EXPECT_EQ(all[14], "\u200f\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647 \u06f1\u06f2 "
                       "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646 \u06f1\u06f4\u06f0\u06f5\u060c "
                       "\u06f1\u06f3 \u0631\u0648\u0632 \u062f\u06cc\u06af\u0631");
}

// Today alone, a lead across a month's end, and a span with nothing in it:
// no output at all and status 0, for a shell's startup file.
TEST(Agenda, TodayAloneAndAnEmptySpan) {
    Config config("+10 05/05 at the month's turn\n");
    PipeRun lead = run({"--agenda=0", "-d", "1404/04/28"}, {config.env()});
    EXPECT_EQ(lead.exit.code, 0);
    EXPECT_EQ(lead.out, "Sunday 5 Mordad 1404, in 8 days\n    at the month's turn\n");
    PipeRun today = run({"--agenda=0", "1404/04/14"}, {config.env()});
    EXPECT_EQ(today.out, "Saturday 14 Tir 1404, today\n  * Tasua\n");
    for (std::vector<std::string> args :
         {std::vector<std::string>{"-a", "-d", "1404/06/22"}, {"--agenda=0", "-d", "1404/06/21"}}) {
        PipeRun r = run(args, {config.env()});
        EXPECT_EQ(r.exit.code, 0) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, "") << args[0];
    }
    // -a is a week: 7 days after the day, not 8.
    PipeRun week = run({"-a", "-d", "1404/04/03"}, {config.env()});
    EXPECT_EQ(week.out, "Tuesday 10 Tir 1404, in 7 days\n    Tirgan\n");
    PipeRun before = run({"-a", "-d", "1404/04/02"}, {config.env()});
    EXPECT_EQ(before.out, "");
}

TEST(Agenda, ItsMistakes) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"-a", "3"}, "extra operand '3': -a takes no number; use --agenda=N (--agenda=3)"},
             {{"--agenda", "3"},
              "extra operand '3': --agenda takes no number; use --agenda=N (--agenda=3)"},
             {{"--agenda=x"}, "invalid argument 'x' for '--agenda': a number of days"},
             {{"-a", "-y"},
              "--agenda takes a DATE, -d, -G, --from-lunar, -g, -H, --country, "
              "--lunar-months, --json and the language options alone"},
             {{"-a", "-g", "-H"},
              "--gregorian and --lunar cannot be given together with "
              "--agenda: a date is written in one calendar"},
             {{"-a", "1404/01/01", "x"}, "extra operand 'x'"},
         }) {
        PipeRun r = run(c.args);
        EXPECT_EQ(r.exit.code, 2) << c.error;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "taqvim: " + c.error + "\nTry 'taqvim --help'.\n");
    }
}

} // namespace
