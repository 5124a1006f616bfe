// taqvim -i on an 80 x 25 terminal: the keys move the chosen day as the
// key table says, the dates shown are ICU's, the day's holidays, occasions
// and the user's own days are named under them, the picked date goes to
// standard output, and every way out leaves the terminal as it was; in a
// window as small as a month, the month and its keys, the panel beside it
// or left out, and below that a note with the size needed.

#include "config.h"
#include "harness.h"
#include "oracle.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace harness;
using namespace std::chrono;

// Where the screen puts things at 80 x 25: three months of six weeks,
// a blank, then the day in the solar and the Gregorian calendar.
constexpr int solarrow = 10, gregorianrow = 11;

// xterm's smcup and rmcup: the alternate screen, entered and left.
// The help's last row.
constexpr std::string_view helpend = "Any key goes back.";

constexpr std::string_view enteraltscreen = "\x1b[?1049h", leavealtscreen = "\x1b[?1049l";

// A day written as -d and -g -d write it in English, from ICU's calendar
// and CLDR's names.
class Told {
  public:
    Told()
        : solarmonths_(oracle::icunames("en@calendar=persian", oracle::Names::months)),
          weekdays_(oracle::icunames("en@calendar=persian", oracle::Names::weekdays)),
          gregorianmonths_(oracle::icunames("en@calendar=gregorian", oracle::Names::months)) {}
    std::string solar(sys_days d) {
        oracle::PersianDate p = icu_.date(d);
        return weekday(d) + " " + std::to_string(p.day) + " " +
               solarmonths_[static_cast<std::size_t>(p.month - 1)] + " " + std::to_string(p.year);
    }
    std::string gregorian(sys_days d) {
        year_month_day g{d};
        return weekday(d) + " " + std::to_string(static_cast<unsigned>(g.day())) + " " +
               gregorianmonths_[static_cast<unsigned>(g.month()) - 1] + " " +
               std::to_string(static_cast<int>(g.year()));
    }
    sys_days day(int y, int m, int d) { return icu_.gregorian(y, m, d); }
    // The same day of a month away, or that month's last.
    sys_days clamped(int y, int m, int d) { return day(y, m, std::min(d, icu_.monthdays(y, m))); }
    oracle::PersianDate persian(sys_days d) { return icu_.date(d); }
    std::string solarmonth(int m) { return solarmonths_[static_cast<std::size_t>(m - 1)]; }

  private:
    std::string weekday(sys_days d) {
        return weekdays_[(weekday_t{d}.c_encoding() + 1) % 7]; // from Saturday
    }
    using weekday_t = std::chrono::weekday;
    oracle::Icu icu_;
    std::vector<std::string> solarmonths_, weekdays_, gregorianmonths_;
};

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

PtyRun::Options browsing(std::vector<std::string> args) {
    PtyRun::Options options;
    options.setup.args = {"-i"};
    options.setup.args.insert(options.setup.args.end(), args.begin(), args.end());
    // The terminal the tests run in does not choose how right to left is
    // drawn.
    options.setup.env = {"TZ=UTC", "LC_ALL=C", "KONSOLE_VERSION=", "TAQVIM_BIDI="};
    return options;
}

// The cells in reverse video: where the chosen day is drawn, and what it says.
struct Chosen {
    int row = 0, col = 0;
    std::string text;
};
Chosen chosencell(const PtyRun& t, int lastrow = 8) {
    Chosen found;
    for (int r = 1; r <= lastrow; ++r)
        for (int c = 1; c <= cols; ++c)
            if (t.reverse(r, c)) {
                if (found.text.empty()) {
                    found.row = r;
                    found.col = c;
                }
                found.text += t.row(r)[static_cast<std::size_t>(c - 1)];
            }
    return found;
}

bool showing(const PtyRun& t, const std::string& solar) {
    return trimmed(t.row(solarrow)) == solar;
}

// The bytes since the alternate screen was last entered leave it: the
// terminal shows what it showed before.
bool leftscreen(const PtyRun& t) {
    std::size_t entered = t.received().rfind(enteraltscreen);
    std::size_t left = t.received().rfind(leavealtscreen);
    return entered != std::string::npos && left != std::string::npos && left > entered;
}

struct Move {
    const char* name;
    std::string keys;
    // The day chosen after the keys, from 31 Shahrivar 1404.
    sys_days (*expected)(Told&);
};

void PrintTo(const Move& m, std::ostream* os) {
    *os << m.name;
}

class Keys : public testing::TestWithParam<Move> {};

TEST_P(Keys, MoveTheChosenDayAsTheTableSays) {
    Told told;
    PtyRun t(browsing({"1404/6/31"}));
    sys_days start = told.day(1404, 6, 31);
    ASSERT_TRUE(t.waitfor([&] { return showing(t, told.solar(start)); })) << t.screen();
    t.type(GetParam().keys);
    sys_days want = GetParam().expected(told);
    ASSERT_TRUE(t.waitfor([&] { return showing(t, told.solar(want)); }))
        << "want " << told.solar(want) << "\n"
        << t.screen();
    EXPECT_EQ(trimmed(t.row(gregorianrow)), told.gregorian(want));
    // The chosen day is the one cell in reverse video, and holds its number.
    Chosen c = chosencell(t);
    EXPECT_EQ(c.text, std::to_string(told.persian(want).day));
    t.settle(100ms); // else an Esc just before would make it Alt-q
    t.type("q");
    auto e = t.exited(3s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 1);
}

sys_days from(Told& t) {
    return t.day(1404, 6, 31);
}

INSTANTIATE_TEST_SUITE_P(
    Browse, Keys,
    testing::Values(
        Move{"right", "\x1b[C", [](Told& t) { return from(t) + days{1}; }},
        Move{"l", "l", [](Told& t) { return from(t) + days{1}; }},
        Move{"left_app_mode", "\x1bOD", [](Told& t) { return from(t) - days{1}; }},
        Move{"h", "h", [](Told& t) { return from(t) - days{1}; }},
        Move{"down", "\x1b[B", [](Told& t) { return from(t) + days{7}; }},
        Move{"j", "j", [](Told& t) { return from(t) + days{7}; }},
        Move{"up", "\x1b[A", [](Told& t) { return from(t) - days{7}; }},
        Move{"k_twice", "kk", [](Told& t) { return from(t) - days{14}; }},
        Move{"pgdn_to_a_shorter_month", "\x1b[6~", [](Told& t) { return t.clamped(1404, 7, 31); }},
        Move{"pgup", "\x1b[5~", [](Told& t) { return t.day(1404, 5, 31); }},
        Move{"home", "\x1b[H", [](Told& t) { return t.day(1404, 6, 1); }},
        Move{"vt220_home", "\x1b[1~", [](Told& t) { return t.day(1404, 6, 1); }},
        Move{"end_after_home", "\x1b[H\x1b[F", [](Told& t) { return t.day(1404, 6, 31); }},
        Move{"rxvt_end", "\x1b[H\x1b[8~", [](Told& t) { return t.day(1404, 6, 31); }},
        Move{"year_on", "]", [](Told& t) { return t.day(1405, 6, 31); }},
        Move{"year_back", "[", [](Told& t) { return t.day(1403, 6, 31); }},
        Move{"esfand_of_a_leap_year_a_year_on",
             "\x1b[6~\x1b[6~\x1b[6~\x1b[6~\x1b[6~\x1b[6~[\x1b[F]",
             [](Told& t) { return t.clamped(1404, 12, 30); }},
        Move{"unbound_keys_do_nothing", "x\x1b[15~\x1bOP\x1bx", from},
        Move{"today", "]]t", [](Told&) { return floor<days>(system_clock::now()); }},
        Move{"go_to_a_date", "g1403/12/30\r", [](Told& t) { return t.day(1403, 12, 30); }},
        Move{"go_to_a_named_date", "g7 Mehr 1390\r", [](Told& t) { return t.day(1390, 7, 7); }},
        Move{"go_a_week_on_from_the_chosen_day", "g+1 week\r",
             [](Told& t) { return from(t) + days{7}; }},
        Move{"go_to_the_next_friday_after_the_chosen_day", "gnext friday\r",
             [](Told& t) { return from(t) + days{4}; }},
        Move{"go_to_tomorrow_of_the_chosen_day", "gtomorrow\r",
             [](Told& t) { return from(t) + days{1}; }},
        Move{"backspace_on_the_prompt", "g1403/12/309\x7f\r",
             [](Told& t) { return t.day(1403, 12, 30); }},
        Move{"esc_leaves_the_prompt_unmoved", "g1390/1/1\x1b", from},
        Move{"help_then_any_key", "?x", from}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Browse, LeftIsTheNextDayInARightToLeftGrid) {
    // From a Sunday, mid-week in both directions: the reverse-video cell
    // moves one cell left on the same row either way.
    for (bool persian : {false, true}) {
        std::vector<std::string> args{"1404/1/3"};
        if (persian)
            args.push_back("-p");
        PtyRun t(browsing(args));
        ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
        Chosen before = chosencell(t);
        t.type("\x1b[D");
        ASSERT_TRUE(t.waitfor([&] { return chosencell(t).col != before.col; })) << t.screen();
        Chosen after = chosencell(t);
        EXPECT_EQ(after.row, before.row) << persian;
        EXPECT_EQ(after.col, before.col - 3) << persian;
        t.type("\r");
        auto e = t.exited(3s);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code, 0);
        // Drawn in visual order, the grid must not be reordered again by a
        // terminal's own bidi (ECMA-48 BDSM), which comes back at the end.
        std::size_t off = t.received().find("\x1b[8l"), on = t.received().rfind("\x1b[8h");
        EXPECT_EQ(off != std::string::npos, persian);
        EXPECT_EQ(on != std::string::npos && on > off, persian);
    }
}

TEST(Browse, TheDayIsToldInThreeCalendars) {
    PtyRun t(browsing({"1404/1/1"}));
    ASSERT_TRUE(t.waitfor([&] { return showing(t, "Friday 1 Farvardin 1404"); })) << t.screen();
    EXPECT_EQ(trimmed(t.row(gregorianrow)), "Friday 21 March 2025");
    EXPECT_EQ(trimmed(t.row(gregorianrow + 1)), "Friday 20 Ramadan 1446");
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

// What is under the three dates: the lines --events writes for the day,
// holidays in red, the user's own underlined; and the chosen cell marked
// as the grid marks the day.
enum class As { holiday, occasion, mine };
struct Note {
    std::string text;
    As as;
};
struct Noted {
    const char* name;
    std::vector<std::string> args;
    std::vector<Note> notes;
    bool red;                     // the chosen cell
    std::vector<std::string> env; // besides browsing()'s
};

void PrintTo(const Noted& n, std::ostream* os) {
    *os << n.name;
}

class Notes : public testing::TestWithParam<Noted> {};

TEST_P(Notes, TheDaysHolidaysOccasionsAndOwnDaysUnderItsDates) {
    const Noted& n = GetParam();
    Config config("04/15 my Ashura\n09/30 my Yalda\n1404/02/08 mine once\n"
                  "lunar 1446/09/20 my lunar day\ngregorian 12-31 not these days\n");
    PtyRun::Options options = browsing(n.args);
    options.setup.env.push_back(config.env());
    options.setup.env.insert(options.setup.env.end(), n.env.begin(), n.env.end());
    PtyRun t(options);
    int first = gregorianrow + 2; // after the lunar date
    ASSERT_TRUE(t.waitfor([&] {
        return !chosencell(t).text.empty() && (n.notes.empty() || !trimmed(t.row(first)).empty());
    })) << t.screen();
    t.settle(100ms);
    for (std::size_t k = 0; k <= n.notes.size(); ++k) {
        int row = first + static_cast<int>(k);
        if (k == n.notes.size()) {
            EXPECT_EQ(trimmed(t.row(row)), "") << "a line too many\n" << t.screen();
            break;
        }
        EXPECT_EQ(trimmed(t.row(row)), n.notes[k].text) << t.screen();
        EXPECT_EQ(t.red(row, 1), n.notes[k].as == As::holiday) << n.notes[k].text;
        EXPECT_EQ(t.underline(row, 1), n.notes[k].as == As::mine) << n.notes[k].text;
    }
    Chosen c = chosencell(t);
    bool mine = std::ranges::any_of(n.notes, [](const Note& note) { return note.as == As::mine; });
    EXPECT_EQ(t.red(c.row, c.col), n.red) << t.screen();
    EXPECT_EQ(t.underline(c.row, c.col), mine) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

INSTANTIATE_TEST_SUITE_P(
    Browse, Notes,
    testing::Values(
        // 21 Ramadan 1446: Ali's martyrdom on a Nowruz holiday, and a Qadr night.
        Noted{"nowruz",
              {"1404/1/1"},
              {{"Nowruz", As::holiday}, {"my lunar day", As::mine}},
              true,
              {}},
        Noted{"two_holidays_and_an_occasion",
              {"1404/1/2"},
              {{"Nowruz holiday", As::holiday},
               {"Martyrdom of Imam Ali", As::holiday},
               {"Night of Qadr", As::occasion}},
              true,
              {}},
        Noted{"ashura_and_mine",
              {"1404/4/15"},
              {{"Ashura", As::holiday}, {"my Ashura", As::mine}},
              true,
              {}},
        Noted{"yalda_is_no_holiday",
              {"1404/9/30"},
              {{"Yalda night", As::occasion}, {"my Yalda", As::mine}},
              false,
              {}},
        Noted{"a_plain_day", {"1404/9/29"}, {}, false, {}},
        Noted{"mine_alone", {"1404/2/8"}, {{"mine once", As::mine}}, false, {}},
        Noted{"afghanistan_keeps_8_sawr",
              {"--country=AF", "1404/2/8"},
              {{"Victory of the Mujahideen", As::holiday}, {"mine once", As::mine}},
              true,
              {}},
        Noted{"afghanistan_keeps_no_14_khordad", {"--country=AF", "1404/3/14"}, {}, false, {}},
        Noted{"the_locale_says_afghanistan",
              {"1404/5/28"},
              {{"Independence Day", As::holiday}},
              true,
              {"LC_ALL=en_AF.UTF-8"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Browse, TodayIsBoldAndABadEventsFileIsSaidOnceBeforeTheScreen) {
    Config config("nonsense\n");
    PtyRun::Options options = browsing({});
    options.setup.env.push_back(config.env());
    PtyRun t(options);
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    Chosen today = chosencell(t);
    EXPECT_TRUE(t.bold(today.row, today.col));
    // Elsewhere in the month, so that the grid stays where it is.
    t.type(today.text == "1" ? "\x1b[F" : "\x1b[H");
    ASSERT_TRUE(t.waitfor([&] { return chosencell(t).text != today.text; })) << t.screen();
    EXPECT_TRUE(t.bold(today.row, today.col));
    EXPECT_FALSE(t.reverse(today.row, today.col));
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
    std::string said = "taqvim: " + config.file + ":1: not a day";
    std::size_t at = t.received().find(said);
    ASSERT_NE(at, std::string::npos) << t.received();
    EXPECT_LT(at, t.received().find(enteraltscreen));
    EXPECT_EQ(t.received().find(said, at + 1), std::string::npos);
    EXPECT_EQ(t.row(1).rfind(said, 0), 0u) << t.screen();
}

TEST(Browse, TitlesFollowTheMonthAndTheGridFitsTheWindow) {
    Told told;
    PtyRun t(browsing({"Shahrivar", "1404"}));
    ASSERT_TRUE(t.waitfor([&] { return showing(t, told.solar(told.day(1404, 6, 1))); }))
        << t.screen();
    // The month before, the month and the month after.
    EXPECT_EQ(t.row(1).substr(0, 66),
              "    Mordad 1404           Shahrivar 1404           Mehr 1404      ")
        << t.screen();
    t.type("\x1b[6~");
    ASSERT_TRUE(t.waitfor([&] { return t.row(1).find("Aban 1404") != std::string::npos; }))
        << t.screen();
    EXPECT_NE(t.row(1).find("Shahrivar 1404"), std::string::npos);
    EXPECT_NE(t.row(1).find("Mehr 1404"), std::string::npos);
    // Narrower than three months: the month alone. Too small: a note, and
    // the grid again once the window grows.
    t.resize(25, 40);
    ASSERT_TRUE(t.waitfor([&] { return trimmed(t.row(1)) == "     Mehr 1404"; })) << t.screen();
    t.resize(8, 40);
    ASSERT_TRUE(t.waitfor([&] { return t.row(1).find("too small") != std::string::npos; }))
        << t.screen();
    t.type("l"); // keys still work while it is too small
    t.resize(25, 80);
    sys_days want = told.day(1404, 7, 2);
    ASSERT_TRUE(t.waitfor([&] { return showing(t, told.solar(want)); })) << t.screen();
    EXPECT_NE(t.row(1).find("Shahrivar 1404"), std::string::npos);
    t.type("\x1b");
    auto e = t.exited(3s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 1);
}

// A window of a month's size: each row as written, up to the window's
// rows.
std::vector<std::string> shown(const PtyRun& t, int rows) {
    std::vector<std::string> lines;
    for (int r = 1; r <= rows; ++r)
        lines.push_back(trimmed(t.written(r)));
    return lines;
}

// The chosen cell's number, in a window `cols` wide.
std::string chosenin(const PtyRun& t, int rows, int cols) {
    std::string text;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if (t.reverse(r, c))
                text += t.row(r)[static_cast<std::size_t>(c - 1)];
    text.erase(0, text.find_first_not_of(' '));
    return trimmed(text);
}

struct Window {
    const char* name;
    int rows, cols;
    std::vector<std::string> args;
    std::vector<std::string> screen;    // every row, as written
    int holidayrow = 0, holidaycol = 0; // a note in red, where the panel has one
    std::string out = "1404-01-03\n";   // Enter's, a day on
};

void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name;
}

// A file for the browser's standard output, as in d=$(taqvim -i): what
// Enter wrote is read back once the run has ended; gone with the test.
class OutputFile {
  public:
    OutputFile() {
        int fd = ::mkstemp(path_);
        EXPECT_GE(fd, 0);
        ::close(fd);
    }
    ~OutputFile() { ::unlink(path_); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    std::string path() const { return path_; }
    std::string text() const { return readfile(path_); }

  private:
    char path_[32] = "/tmp/taqvim-output-XXXXXX";
};

class Small : public testing::TestWithParam<Window> {};

// As small as a month's grid, the month is whole and the keys work; the
// panel stands beside the grid where its dates have room there, its
// lines broken at their blanks, else it is left out.
TEST_P(Small, AWindowOfAMonthsSizeShowsTheMonthAndItsKeysWork) {
    const Window& w = GetParam();
    OutputFile file;
    PtyRun::Options options = browsing(w.args);
    options.stdoutpath = file.path();
    std::optional<Exit> e;
    {
        PtyRun t(options);
        ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
        t.resize(w.rows, w.cols);
        ASSERT_TRUE(t.waitfor([&] { return shown(t, w.rows) == w.screen; })) << t.screen();
        EXPECT_EQ(chosenin(t, w.rows, w.cols), "2") << t.screen();
        if (w.holidayrow > 0) {
            EXPECT_TRUE(t.red(w.holidayrow, w.holidaycol)) << t.screen();
        }
        t.type("l");
        ASSERT_TRUE(t.waitfor([&] { return chosenin(t, w.rows, w.cols) == "3"; })) << t.screen();
        t.type("\r");
        e = t.exited(3s);
        ASSERT_TRUE(e);
    }
    std::string out = file.text();
    EXPECT_EQ(e->code, 0);
    EXPECT_EQ(out, w.out);
}

INSTANTIATE_TEST_SUITE_P(
    Browse, Small,
    testing::Values(
        Window{"panel_beside_at_40x10",
               10,
               40,
               {"1404/1/2", "+%F"},
               {"   Farvardin 1404      Saturday 2", "Sa Su Mo Tu We Th Fr   Farvardin 1404",
                "                   1   Saturday 22 March", " 2  3  4  5  6  7  8   2025",
                " 9 10 11 12 13 14 15   Saturday 21", "16 17 18 19 20 21 22   Ramadan 1446",
                "23 24 25 26 27 28 29   Nowruz holiday", "30 31                  Martyrdom of Imam",
                "                       Ali", "? help  Enter pick  q quit"},
               7,
               24},
        Window{"no_panel_at_22x9",
               9,
               22,
               {"1404/1/2", "+%F"},
               {"   Farvardin 1404", "Sa Su Mo Tu We Th Fr", "                   1",
                " 2  3  4  5  6  7  8", " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
                "23 24 25 26 27 28 29", "30 31", "? help  Enter pick"}},
        Window{"no_panel_at_20x9_the_months_own_width",
               9,
               20,
               {"1404/1/2", "+%F"},
               {"   Farvardin 1404", "Sa Su Mo Tu We Th Fr", "                   1",
                " 2  3  4  5  6  7  8", " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
                "23 24 25 26 27 28 29", "30 31", "? help  Enter pick"}},
        // One month and the panel beside it, rather than three months
        // without it; the panel's lines as wide as they are.
        Window{"one_month_and_the_panel_at_80x10",
               10,
               80,
               {"1404/1/2", "+%F"},
               {"   Farvardin 1404      Saturday 2 Farvardin 1404",
                "Sa Su Mo Tu We Th Fr   Saturday 22 March 2025",
                "                   1   Saturday 21 Ramadan 1446",
                " 2  3  4  5  6  7  8   Nowruz holiday",
                " 9 10 11 12 13 14 15   Martyrdom of Imam Ali",
                "16 17 18 19 20 21 22   Night of Qadr", "23 24 25 26 27 28 29", "30 31", "",
                "? help  Enter pick  q quit  arrows day/week  PgUp PgDn month  [ ] year  t today"},
               4,
               24},
        // A line a week more for the second row, and the second title.
        Window{"gregorian_rows_at_20x16",
               16,
               20,
               {"-g", "1404/1/2", "+%F"},
               {"   Farvardin 1404", "    Mar-Apr 2025", "Sa Su Mo Tu We Th Fr",
                "                   1", "                  21", " 2  3  4  5  6  7  8",
                "22 23 24 25 26 27 28", " 9 10 11 12 13 14 15", "29 30 31  1  2  3  4",
                "16 17 18 19 20 21 22", " 5  6  7  8  9 10 11", "23 24 25 26 27 28 29",
                "12 13 14 15 16 17 18", "30 31", "19 20", "? help  Enter pick"},
               0,
               0,
               "2025-03-23\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Tight {
    const char* name;
    int rows, cols;
    std::vector<std::string> args;
    std::vector<std::string> note; // its first rows
};

void PrintTo(const Tight& t, std::ostream* os) {
    *os << t.name;
}

class TooSmall : public testing::TestWithParam<Tight> {};

// Smaller than a month's grid in either way, the note says the window's
// size and the size it needs, in the lines the window has; grown to that
// size, the month is back.
TEST_P(TooSmall, TheNoteSaysTheSizeTheMonthNeeds) {
    const Tight& w = GetParam();
    PtyRun t(browsing(w.args));
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    t.resize(w.rows, w.cols);
    ASSERT_TRUE(t.waitfor([&] {
        std::vector<std::string> rows = shown(t, w.rows);
        rows.resize(w.note.size());
        return rows == w.note;
    })) << t.screen();
    std::vector<std::string> rest = shown(t, w.rows);
    rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(w.note.size()));
    EXPECT_EQ(rest, std::vector<std::string>(rest.size(), "")) << t.screen();
    const std::string& last = w.note.back();
    std::size_t by = last.rfind("\u00D7");
    int cols = std::stoi(last.substr(last.rfind(' ', by) + 1));
    int rows = std::stoi(last.substr(by + 2));
    t.resize(rows, cols);
    ASSERT_TRUE(t.waitfor([&] { return !chosenin(t, rows, cols).empty(); })) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

INSTANTIATE_TEST_SUITE_P(
    Browse, TooSmall,
    testing::Values(
        Tight{"a_column_short",
              9,
              19,
              {"1404/1/2"},
              {"The window, 19\u00D79,", "is too small for a", "month, which needs", "20\u00D79."}},
        Tight{"a_row_short",
              8,
              20,
              {"1404/1/2"},
              {"The window, 20\u00D78, is", "too small for a", "month, which needs", "20\u00D79."}},
        Tight{"a_row_short_of_the_gregorian_rows",
              15,
              40,
              {"-g", "1404/1/2"},
              {"The window, 40\u00D715, is too small for a", "month, which needs 20\u00D716."}},
        // Tir's lunar months take two lines of its title.
        Tight{"a_row_short_of_the_lunar_rows_and_two_titles",
              16,
              40,
              {"-H", "1404/4/2"},
              {"The window, 40\u00D716, is too small for a", "month, which needs 20\u00D717."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Browse, ARightToLeftTerminalOfItsOwnKeepsThePanelUnderTheGridOnly) {
    // A terminal that reorders each row by itself would take the panel
    // beside the grid for part of its row: at 40 x 10 it is left out.
    PtyRun t(browsing({"-p", "--bidi=lines", "1404/1/2"}));
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    t.resize(10, 40);
    ASSERT_TRUE(t.waitfor([&] { return !chosenin(t, 10, 40).empty(); })) << t.screen();
    t.settle(100ms);
    for (int r = 1; r < 10; ++r)
        EXPECT_EQ(trimmed(t.row(r).substr(22)), "") << r << "\n" << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

TEST(Browse, HelpListsEveryKey) {
    PtyRun t(browsing({}));
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    t.type("?");
    ASSERT_TRUE(t.waitfor([&] { return t.row(1).find("keys") != std::string::npos; }));
    std::string help = t.screen();
    for (const char* key :
         {"Left, h", "Right, l", "Up, k", "Down, j", "PgUp", "PgDn", "Home", "End", "[", "]", "t ",
          "g ", "?", "Enter", "q, Esc", "Ctrl-C", "Ctrl-Z"})
        EXPECT_NE(help.find(key), std::string::npos) << key << "\n" << help;
    t.type(" ");
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

TEST(Browse, HelpInAShortWindowKeepsItsTitleAndEndsWithTheWayBack) {
    // Windows shorter than the help, and narrower than its lines: the keys
    // that fit stand between the title and the last row, in their order,
    // and nothing runs on to scroll the screen.
    for (std::pair<int, int> size : {std::pair{14, 40}, {10, 20}, {4, 12}}) {
        int r = size.first, c = size.second;
        PtyRun t(browsing({"1404/1/1"}));
        ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
        t.resize(r, c);
        t.type("?");
        std::string back = std::string(helpend).substr(0, static_cast<std::size_t>(c));
        ASSERT_TRUE(t.waitfor([&] { return t.row(r).rfind(back, 0) == 0; })) << t.screen();
        t.settle(100ms);
        EXPECT_EQ(t.row(1).rfind(std::string("taqvim -i: the keys").substr(0, c), 0), 0u)
            << r << "x" << c << "\n"
            << t.screen();
        if (r > 4) {
            EXPECT_EQ(t.row(3).rfind("  Left, h", 0), 0u) << t.screen();
            EXPECT_EQ(t.row(4).rfind("  Right, l", 0), 0u) << t.screen();
        }
        t.type(" ");
        ASSERT_TRUE(t.waitfor([&] { return t.row(r).rfind(back, 0) != 0; })) << t.screen();
        t.type("q");
        ASSERT_TRUE(t.exited(3s));
    }
}

TEST(Browse, ABadDateOnThePromptIsSaidThereAndNothingMoves) {
    Told told;
    PtyRun t(browsing({"1404/6/31"}));
    std::string start = told.solar(told.day(1404, 6, 31));
    ASSERT_TRUE(t.waitfor([&] { return showing(t, start); })) << t.screen();
    t.type("g1404/13/1\r");
    ASSERT_TRUE(t.waitfor([&] {
        return t.row(rows).find("invalid date '1404/13/1'") != std::string::npos;
    })) << t.screen();
    EXPECT_EQ(t.row(rows).rfind("Go to: 1404/13/1", 0), 0u);
    EXPECT_TRUE(showing(t, start));
    // The line is still there to be put right.
    t.type("\x7f\x7f\x7f\x7f"
           "1/1\r");
    ASSERT_TRUE(t.waitfor([&] { return showing(t, told.solar(told.day(1404, 1, 1))); }))
        << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

TEST(Browse, ALongTextOnThePromptShowsItsEndAndWhyItIsRefused) {
    Told told;
    PtyRun t(browsing({"1404/6/31"}));
    std::string start = told.solar(told.day(1404, 6, 31));
    ASSERT_TRUE(t.waitfor([&] { return showing(t, start); })) << t.screen();
    // Wider than the line: what is typed last, and the cell after it where
    // the next character goes, are on the screen.
    t.type("g" + std::string(150, '9') + "end");
    ASSERT_TRUE(t.waitfor([&] { return trimmed(t.row(rows)).ends_with("9end"); })) << t.screen();
    EXPECT_EQ(t.row(rows).rfind("Go to: 9", 0), 0u);
    EXPECT_TRUE(t.reverse(rows, static_cast<int>(trimmed(t.row(rows)).size()) + 1));
    t.type("\r");
    ASSERT_TRUE(t.waitfor([&] {
        return t.row(rows).find("   invalid date '999") != std::string::npos;
    })) << t.screen();
    std::string line = t.row(rows);
    EXPECT_NE(line.find("9end   invalid date"), std::string::npos) << line;
    EXPECT_TRUE(showing(t, start));
    t.type("\x1b");
    t.settle(100ms); // else Esc and q would be Alt-q
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

struct Pick {
    const char* name;
    std::vector<std::string> args;
    std::string keys;
    int status;
    std::string out;
};

void PrintTo(const Pick& p, std::ostream* os) {
    *os << p.name;
}

class Picker : public testing::TestWithParam<Pick> {};

// Standard output is a file, as in d=$(taqvim -i): the screen is the
// terminal's, the date the file's; the terminal ends as it began, back on
// its own screen.
TEST_P(Picker, WritesTheChosenDateOrNothing) {
    const Pick& p = GetParam();
    OutputFile file;
    PtyRun::Options options = browsing(p.args);
    options.stdoutpath = file.path();
    std::optional<Exit> e;
    {
        PtyRun t(options);
        // With -G and --from-lunar each week takes two rows.
        ASSERT_TRUE(t.waitfor([&] { return !chosencell(t, 16).text.empty(); })) << t.screen();
        t.type(p.keys);
        e = t.exited(3s);
        ASSERT_TRUE(e);
        EXPECT_TRUE(sameterminal(t.settings(), t.initial()));
        EXPECT_TRUE(leftscreen(t));
        EXPECT_EQ(t.screen(), std::string(rows, '\n')) << "the screen from before is not back";
    }
    std::string out = file.text();
    EXPECT_EQ(e->code, p.status);
    EXPECT_EQ(e->signal, 0);
    EXPECT_EQ(out, p.out);
}

INSTANTIATE_TEST_SUITE_P(
    Browse, Picker,
    testing::Values(
        Pick{"enter", {"1404/1/1"}, "l\r", 0, "Saturday 2 Farvardin 1404\n"},
        Pick{"enter_format", {"1404/1/1", "+%F"}, "\x1b[B\n", 0, "1404-01-08\n"},
        Pick{"enter_gregorian", {"-g", "1404/1/1"}, "\r", 0, "Friday 21 March 2025\n"},
        Pick{"enter_lunar", {"-H", "1404/1/1"}, "\r", 0, "Friday 20 Ramadan 1446\n"},
        Pick{"enter_from_lunar", {"--from-lunar", "1447/1/1", "+%F"}, "\r", 0, "1404-04-06\n"},
        Pick{"enter_from_gregorian", {"-G", "2025-03-21", "+%Y/%m/%d"}, "\r", 0, "1404/01/01\n"},
        Pick{"month_year", {"Mehr", "1390"}, "\r", 0, "Friday 1 Mehr 1390\n"},
        Pick{"year", {"1390"}, "\x1b[F\r", 0, "Wednesday 31 Farvardin 1390\n"},
        // -d's DATE, as everywhere: the operands after it, or attached to
        // --date=, read as -G and --from-lunar say.
        Pick{"after_d", {"-d", "1404/1/1"}, "\r", 0, "Friday 1 Farvardin 1404\n"},
        Pick{"after_d_in_words", {"-d", "7", "Mehr", "1390", "+%F"}, "\r", 0, "1390-07-07\n"},
        Pick{"after_d_a_day_on", {"-d", "1404/1/1", "+1", "day", "+%F"}, "\r", 0, "1404-01-02\n"},
        Pick{"after_long_date", {"--date=1404/6/31", "+%F"}, "l\r", 0, "1404-07-01\n"},
        Pick{"after_d_from_gregorian", {"-G", "-d", "2025-03-21", "+%F"}, "\r", 0, "1404-01-01\n"},
        Pick{"after_long_date_from_lunar",
             {"--date=1447/1/1", "--from-lunar", "+%F"},
             "\r",
             0,
             "1404-04-06\n"},
        Pick{"q", {"1404/1/1"}, "lq", 1, ""}, Pick{"esc", {}, "\x1b", 1, ""},
        Pick{"ctrl_c", {}, "\x03", 130, ""}, Pick{"ctrl_c_on_the_prompt", {}, "g12\x03", 130, ""},
        Pick{"ctrl_c_in_help", {}, "?\x03", 130, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Under -G and --from-lunar the months drawn are that calendar's, each
// day over its solar day, as the views draw them, in rows 1 to 16 at
// 80 x 25 (six weeks of two rows, the titles and weekdays).

// The number standing right under the chosen cell, right-aligned in its
// two columns as the grid has it: its solar day.
std::string underchosen(const PtyRun& t, const Chosen& c) {
    std::size_t end = static_cast<std::size_t>(c.col - 1) + c.text.size();
    std::string below = t.row(c.row + 1).substr(end - 2, 2);
    below.erase(0, below.find_first_not_of(' '));
    return trimmed(below);
}

std::string spaced(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

TEST(Browse, AGregorianDateShowsGregorianMonthsWithTheSolarDayUnderEach) {
    Told told;
    PtyRun t(browsing({"-G", "-d", "2026-12-25"}));
    sys_days christmas = sys_days{2026y / 12 / 25};
    // The whole screen, its panel too, which may come after the grid.
    ASSERT_TRUE(t.waitfor([&] {
        return spaced(chosencell(t, 16).text) == "25" &&
               t.screen().find(told.gregorian(christmas)) != std::string::npos;
    })) << t.screen();
    // The month before, the month and the month after, in Gregorian names.
    std::string top = t.row(1);
    EXPECT_LT(top.find("November 2026"), top.find("December 2026")) << t.screen();
    EXPECT_LT(top.find("December 2026"), top.find("January 2027")) << t.screen();
    Chosen c = chosencell(t, 16);
    EXPECT_EQ(underchosen(t, c), std::to_string(told.persian(christmas).day)) << t.screen();
    EXPECT_EQ(underchosen(t, c), "4");
    // The panel tells the day as ever.
    EXPECT_NE(t.screen().find(told.solar(christmas)), std::string::npos) << t.screen();
    EXPECT_NE(t.screen().find(told.gregorian(christmas)), std::string::npos) << t.screen();
    EXPECT_TRUE(t.red(c.row, c.col)) << "a Friday";

    t.type("\x1b[6~"); // a Gregorian month on
    sys_days on = sys_days{2027y / 1 / 25};
    // The whole screen, its panel too, which may come after the titles.
    ASSERT_TRUE(t.waitfor([&] {
        return t.row(1).find("February 2027") != std::string::npos &&
               t.screen().find(told.gregorian(on)) != std::string::npos;
    })) << t.screen();
    c = chosencell(t, 16);
    EXPECT_EQ(spaced(c.text), "25");
    EXPECT_EQ(underchosen(t, c), std::to_string(told.persian(on).day)) << t.screen();
    EXPECT_NE(t.screen().find(told.gregorian(on)), std::string::npos) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

TEST(Browse, UnderHTheLunarDayStandsUnderAGregorianOne) {
    PtyRun t(browsing({"-G", "-H", "-d", "2026-12-25"}));
    // The grid whole, the row under the chosen day too.
    ASSERT_TRUE(t.waitfor([&] {
        return spaced(chosencell(t, 16).text) == "25" && !underchosen(t, chosencell(t, 16)).empty();
    })) << t.screen();
    EXPECT_NE(t.row(1).find("December 2026"), std::string::npos) << t.screen();
    PipeOptions d;
    d.setup.args = {"-G", "-H", "-d", "2026-12-25", "+%-d"};
    d.setup.env = plainenv();
    std::string lunarday = runpiped("", d).out;
    ASSERT_FALSE(lunarday.empty());
    lunarday.pop_back();
    EXPECT_EQ(underchosen(t, chosencell(t, 16)), lunarday) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

TEST(Browse, ALunarDateShowsLunarMonths) {
    PtyRun t(browsing({"--from-lunar", "-d", "1447/9/1"}));
    // The grid whole, the row under the chosen day too.
    ASSERT_TRUE(t.waitfor([&] {
        return spaced(chosencell(t, 16).text) == "1" && !underchosen(t, chosencell(t, 16)).empty();
    })) << t.screen();
    std::string top = t.row(1);
    EXPECT_LT(top.find("1447"), top.find("Ramadan 1447")) << t.screen();
    EXPECT_LT(top.find("Ramadan 1447"), top.find("Shawwal 1447")) << t.screen();
    // Its solar day, as -d tells it.
    PipeOptions d;
    d.setup.args = {"--from-lunar", "-d", "1447/9/1", "+%-d"};
    d.setup.env = plainenv();
    std::string solarday = runpiped("", d).out;
    ASSERT_FALSE(solarday.empty());
    solarday.pop_back();
    EXPECT_EQ(underchosen(t, chosencell(t, 16)), solarday) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
}

struct Stepped {
    const char* name;
    std::string calendar; // the option it is read with
    std::vector<std::string> start;
    std::string keys;
    std::string want; // the day chosen, written as the start is
};

void PrintTo(const Stepped& s, std::ostream* os) {
    *os << s.name;
}

class OtherMonths : public testing::TestWithParam<Stepped> {};

// The keys step through the months of the calendar the day is read in:
// Enter writes the day they come to as -d writes it.
TEST_P(OtherMonths, TheKeysStepThroughTheCalendarsOwnMonths) {
    const Stepped& s = GetParam();
    OutputFile file;
    std::vector<std::string> args{s.calendar};
    args.insert(args.end(), s.start.begin(), s.start.end());
    args.push_back("+%F");
    PtyRun::Options options = browsing(args);
    options.stdoutpath = file.path();
    std::optional<Exit> e;
    {
        PtyRun t(options);
        ASSERT_TRUE(t.waitfor([&] { return !chosencell(t, 16).text.empty(); })) << t.screen();
        t.type(s.keys);
        t.type("\r");
        e = t.exited(3s);
        ASSERT_TRUE(e);
    }
    std::string out = file.text();
    EXPECT_EQ(e->code, 0);
    PipeOptions d;
    d.setup.args = {s.calendar, "-d", s.want, "+%F"};
    d.setup.env = plainenv();
    PipeRun written = runpiped("", d);
    ASSERT_EQ(written.exit.code, 0) << written.err;
    EXPECT_EQ(out, written.out);
}

INSTANTIATE_TEST_SUITE_P(
    Browse, OtherMonths,
    testing::Values(
        Stepped{"gregorian_pgdn", "-G", {"2026-12-25"}, "\x1b[6~", "2027-01-25"},
        Stepped{"gregorian_pgup", "-G", {"2026-12-25"}, "\x1b[5~", "2026-11-25"},
        Stepped{"gregorian_to_a_shorter_month", "-G", {"2026-01-31"}, "\x1b[6~", "2026-02-28"},
        Stepped{"gregorian_year_on", "-G", {"2026-12-25"}, "]", "2027-12-25"},
        Stepped{"gregorian_year_back_from_a_leap_day", "-G", {"2028-02-29"}, "[", "2027-02-28"},
        Stepped{"gregorian_home", "-G", {"2026-12-25"}, "\x1b[H", "2026-12-01"},
        Stepped{"gregorian_end", "-G", {"2026-02-05"}, "\x1b[F", "2026-02-28"},
        Stepped{"gregorian_go_to", "-G", {"2026-12-25"}, "g21 March 2025\r", "2025-03-21"},
        Stepped{"gregorian_after_d", "-G", {"-d", "2026-12-25"}, "\x1b[6~", "2027-01-25"},
        Stepped{"gregorian_month_year", "-G", {"3", "2026"}, "", "2026-03-01"},
        Stepped{"gregorian_year", "-G", {"2026"}, "\x1b[F", "2026-01-31"},
        Stepped{"gregorian_month_named", "-G", {"november", "2026"}, "", "2026-11-01"},
        Stepped{"gregorian_month_past_the_solar_years", "-G", {"1", "3500"}, "", "3500-01-01"},
        // Where its month begins before the solar calendar, or a year on
        // would end after it, nothing moves.
        Stepped{"gregorian_home_before_the_first_day", "-G", {"622-03-25"}, "\x1b[H", "622-03-25"},
        Stepped{
            "gregorian_pgup_before_the_first_day", "-G", {"622-04-05"}, "\x1b[5~l", "622-04-06"},
        Stepped{"gregorian_year_on_after_the_last_day", "-G", {"3798-12-25"}, "]l", "3798-12-26"},
        Stepped{"lunar_pgdn", "--from-lunar", {"1447/9/1"}, "\x1b[6~", "1447/10/1"},
        Stepped{"lunar_year_back", "--from-lunar", {"1447/9/1"}, "[", "1446/9/1"},
        Stepped{"lunar_end", "--from-lunar", {"-d", "1447/9/1"}, "\x1b[F", "1447/9/30"},
        Stepped{"lunar_month_year", "--from-lunar", {"9", "1447"}, "l", "1447/9/2"},
        Stepped{"lunar_month_named", "--from-lunar", {"ramadan", "1447"}, "", "1447/9/1"},
        Stepped{"lunar_go_to", "--from-lunar", {"1447/9/1"}, "g1440/1/10\r", "1440/1/10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Browse, TheSecondRowOfAnotherCalendarIsTheViewsMistake) {
    for (std::vector<std::string> args : {std::vector<std::string>{"-G", "-g"},
                                          {"--from-lunar", "-H"},
                                          {"-G", "-g", "-d", "2026-12-25"}}) {
        PipeOptions view;
        view.setup.args = {args[0], args[1], "12", "2026"};
        PipeRun shown = runpiped("", view);
        PipeOptions browse;
        browse.setup.args = {"-i"};
        browse.setup.args.insert(browse.setup.args.end(), args.begin(), args.end());
        PipeRun browsed = runpiped("", browse);
        std::string said = testing::PrintToString(args);
        EXPECT_EQ(shown.exit.code, 2) << said;
        EXPECT_EQ(browsed.exit.code, 2) << said;
        EXPECT_EQ(browsed.err, shown.err) << said;
        EXPECT_EQ(browsed.out, "") << said;
    }
}

class Ending : public testing::TestWithParam<int> {};

// A signal ends it by that signal, the screen and the settings given back.
TEST_P(Ending, BySignalGivesTheTerminalBack) {
    PtyRun t(browsing({}));
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    ::kill(t.pid(), GetParam());
    auto e = t.exited(3s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->signal, GetParam());
    EXPECT_TRUE(sameterminal(t.settings(), t.initial()));
    EXPECT_TRUE(leftscreen(t));
}

INSTANTIATE_TEST_SUITE_P(Browse, Ending, testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(Browse, StopGivesTheTerminalBackAndContinueDrawsAgain) {
    Told told;
    PtyRun t(browsing({"1404/6/31"}));
    std::string start = told.solar(told.day(1404, 6, 31));
    ASSERT_TRUE(t.waitfor([&] { return showing(t, start); })) << t.screen();
    for (int round = 0; round < 3; ++round) {
        if (round == 0)
            t.type("\x1a"); // Ctrl-Z, a key in key-wait mode, stops it as the terminal would
        else
            ::kill(t.pid(), SIGTSTP);
        ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
        t.settle(50ms);
        EXPECT_TRUE(sameterminal(t.settings(), t.initial()));
        EXPECT_TRUE(leftscreen(t));
        EXPECT_EQ(t.screen(), std::string(rows, '\n'));
        ::kill(t.pid(), SIGCONT);
        ASSERT_TRUE(t.waitfor([&] { return t.keywaiting() && showing(t, start); }, 2s))
            << t.screen();
    }
    t.type("l");
    ASSERT_TRUE(t.waitfor([&] { return showing(t, told.solar(told.day(1404, 7, 1))); }));
    t.type("q");
    auto e = t.exited(3s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 1);
    EXPECT_TRUE(sameterminal(t.settings(), t.initial()));
    EXPECT_TRUE(leftscreen(t));
}

TEST(Browse, TheTerminalClosingEndsIt) {
    PtyRun t(browsing({}));
    ASSERT_TRUE(t.waitfor([&] { return !chosencell(t).text.empty(); })) << t.screen();
    t.hangup();
    auto e = t.exited(3s);
    ASSERT_TRUE(e) << "still running without a terminal";
    EXPECT_TRUE(e->code == 1 || e->signal == SIGHUP) << e->code << " " << e->signal;
}

TEST(Browse, WithoutATerminalSaysSo) {
    PipeOptions options;
    options.setup.args = {"-i"};
    PipeRun run = runpiped("", options);
    EXPECT_EQ(run.exit.code, 2);
    EXPECT_EQ(run.err, "taqvim: -i needs a terminal\n");
    EXPECT_EQ(run.out, "");
}

TEST(Browse, AMonthAndAYearOutOfRangeAreTheViewsMistake) {
    // A month and a year are one at -i as in a view, so what is wrong with
    // them is said there as the view says it, a usage error.
    for (std::vector<std::string> args : {std::vector<std::string>{"13", "1404"},
                                          {"0", "1404"},
                                          {"1", "3178"},
                                          {"Mehr", "4000"},
                                          {"Mehr", "0"},
                                          {"1404", "1"}}) {
        PipeOptions view;
        view.setup.args = args;
        PipeRun shown = runpiped("", view);
        PipeOptions browse;
        browse.setup.args = {"-i"};
        browse.setup.args.insert(browse.setup.args.end(), args.begin(), args.end());
        PipeRun browsed = runpiped("", browse);
        EXPECT_EQ(browsed.exit.code, 2) << args[0] << " " << args[1];
        EXPECT_EQ(browsed.err, shown.err) << args[0] << " " << args[1];
        EXPECT_EQ(shown.exit.code, 2) << args[0] << " " << args[1];
        EXPECT_EQ(browsed.out, "");
    }
}

TEST(Browse, ABadStartingPointIsAMistake) {
    for (std::vector<std::string> args : {std::vector<std::string>{"1404/13/1"},
                                          {"Mehr", "4000"},
                                          {"-y"},
                                          {"--date=1404/1/1", "1404/1/2"},
                                          {"-g", "-H"}}) {
        PipeOptions options;
        options.setup.args = {"-i"};
        options.setup.args.insert(options.setup.args.end(), args.begin(), args.end());
        PipeRun run = runpiped("", options);
        EXPECT_NE(run.exit.code, 0) << args[0];
        EXPECT_EQ(run.err.rfind("taqvim: ", 0), 0u) << args[0];
        EXPECT_EQ(run.out, "");
    }
}

TEST(Browse, AfterDTheDateIsWhatDMakesOfIt) {
    // -i -d DATE is refused as -d DATE is, with the same words and status,
    // before any terminal is needed: an invalid date (1), or --date= with
    // an operand besides (a usage error, 2).
    for (std::vector<std::string> args : {std::vector<std::string>{"-d", "x"},
                                          {"--date=x"},
                                          {"-d", "1404/13/1"},
                                          {"-d", "1404/12/30"},
                                          {"-d", "1404/1/1", "1404/1/2"},
                                          {"--date=1404/1/1", "1404/1/2"},
                                          {"-G", "-d", "2025-02-29"},
                                          {"--from-lunar", "--date=1447/13/1"}}) {
        PipeOptions dates;
        dates.setup.args = args;
        PipeRun written = runpiped("", dates);
        PipeOptions browse;
        browse.setup.args = {"-i"};
        browse.setup.args.insert(browse.setup.args.end(), args.begin(), args.end());
        PipeRun browsed = runpiped("", browse);
        std::string said = testing::PrintToString(args);
        EXPECT_NE(written.exit.code, 0) << said;
        EXPECT_EQ(browsed.exit.code, written.exit.code) << said;
        EXPECT_EQ(browsed.err, written.err) << said;
        EXPECT_EQ(browsed.out, "") << said;
    }
    PipeOptions bad;
    bad.setup.args = {"-i", "-d", "x"};
    EXPECT_EQ(runpiped("", bad).err, "taqvim: invalid date 'x'\n");
}

TEST(Browse, TheMistakeOfAnOptionItDoesNotTakeListsThoseItDoes) {
    PipeOptions options;
    options.setup.args = {"-i", "-d", "1404/1/1", "-y"};
    PipeRun run = runpiped("", options);
    EXPECT_EQ(run.exit.code, 2);
    EXPECT_EQ(run.err, "taqvim: --interactive takes a DATE or a MONTH and YEAR, +FORMAT and the "
                       "options -d, -g, -H, -G, --from-lunar, -u, -L, -p, --country, "
                       "--lunar-months, --color, --bidi, --city, --at, --method and --asr "
                       "alone\nTry 'taqvim --help'.\n");
}

// The row a line of the panel stands on that begins with `name`, with
// what follows it; nothing where none does.
std::optional<std::pair<int, std::string>> timerow(const PtyRun& t, int rows,
                                                   std::string_view name) {
    for (int r = 1; r <= rows; ++r) {
        std::string line = trimmed(t.row(r));
        std::size_t at = line.find(std::string(name) + " ");
        if (at == std::string::npos)
            continue;
        std::string rest = line.substr(at + name.size());
        rest.erase(0, rest.find_first_not_of(' '));
        return std::pair{r, rest.substr(0, rest.find(' '))};
    }
    return std::nullopt;
}

// With a place named, the chosen day's eight times stand in its panel, as
// -t writes them (Tehran's published times of 20 June 2024), and are the
// next day's a key on; with none there are none.
TEST(Browse, ThePanelHasTheDaysTimesAtAPlaceNamed) {
    constexpr std::array<std::string_view, 8> names{"Fajr",   "Sunrise", "Dhuhr", "Asr",
                                                    "Sunset", "Maghrib", "Isha",  "Midnight"};
    PtyRun::Options options = browsing({"-d", "1403/3/31", "--at=35.6892N,51.3890E"});
    options.setup.env.push_back("TZ=Asia/Tehran");
    PtyRun t(options);
    t.resize(24, 80);
    ASSERT_TRUE(t.waitfor([&] { return timerow(t, 24, "Midnight").has_value(); })) << t.screen();
    t.settle(100ms);
    EXPECT_EQ(timerow(t, 24, "Fajr")->second, "03:02") << t.screen();
    EXPECT_EQ(timerow(t, 24, "Midnight")->second, "23:13") << t.screen();
    // The panel's times, in order on rows one after another, as -t's own
    // lines for the day have them.
    auto panel = [&] {
        std::vector<std::string> times;
        int first = timerow(t, 24, "Fajr")->first;
        for (std::size_t k = 0; k < names.size(); ++k) {
            auto row = timerow(t, 24, names[k]);
            if (!row || row->first != first + static_cast<int>(k))
                return std::vector<std::string>{};
            times.push_back(row->second);
        }
        return times;
    };
    auto told = [&](const std::string& date) {
        PipeOptions piped;
        piped.setup.args = {"-t", date, "--at=35.6892N,51.3890E"};
        piped.setup.env = {"TZ=Asia/Tehran", "LC_ALL=C"};
        PipeRun run = runpiped("", piped);
        std::vector<std::string> times;
        for (std::string_view name : names) {
            std::size_t at = run.out.find("\n" + std::string(name) + " ");
            if (at == std::string::npos)
                return std::vector<std::string>{};
            std::size_t from = run.out.find_first_not_of(' ', at + 1 + name.size());
            times.push_back(run.out.substr(from, run.out.find('\n', from) - from));
        }
        return times;
    };
    std::vector<std::string> first = told("1403/3/31"), next = told("1403/4/1");
    ASSERT_EQ(first.size(), names.size());
    EXPECT_EQ(panel(), first) << t.screen();
    EXPECT_NE(first, next);
    t.type("l");
    ASSERT_TRUE(t.waitfor([&] { return panel() == next; })) << t.screen();
    t.type("q");
    ASSERT_TRUE(t.exited(3s));

    PtyRun::Options noplace = browsing({"-d", "1403/3/31"});
    noplace.setup.env.push_back("TZ=Asia/Tehran");
    PtyRun u(noplace);
    u.resize(24, 80);
    ASSERT_TRUE(u.waitfor([&] { return !chosencell(u).text.empty(); })) << u.screen();
    u.settle(200ms);
    for (std::string_view name : names)
        EXPECT_FALSE(timerow(u, 24, name)) << name << "\n" << u.screen();
    u.type("q");
    ASSERT_TRUE(u.exited(3s));
}

// The settings file's place is one named: its times stand in the panel,
// as -t gives them there.
TEST(Browse, TheSettingsFilesPlaceHasItsTimesInThePanel) {
    Config config("");
    std::string settings = config.dir + "/taqvim/config";
    std::ofstream(settings) << "place = mashhad\n";
    PtyRun::Options options = browsing({"-d", "1403/3/31"});
    options.setup.env.push_back(config.env());
    PtyRun t(options);
    t.resize(24, 80);
    ASSERT_TRUE(t.waitfor([&] { return timerow(t, 24, "Midnight").has_value(); })) << t.screen();
    t.settle(100ms);
    std::string fajr = timerow(t, 24, "Fajr")->second;
    t.type("q");
    ASSERT_TRUE(t.exited(3s));
    PipeOptions piped;
    piped.setup.args = {"-t", "1403/3/31"};
    piped.setup.env = {config.env(), "TZ=UTC", "LC_ALL=C"};
    PipeRun run = runpiped("", piped);
    std::remove(settings.c_str());
    EXPECT_NE(run.out.find("Mashhad"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nFajr      " + fajr + "\n"), std::string::npos) << fajr << "\n"
                                                                             << run.out;
    EXPECT_NE(fajr, "03:02"); // Tehran's
}

TEST(Browse, ABadPlaceIsTheMistakeItIsWithT) {
    for (std::string_view place : {"--city=nowhere", "--at=95,0", "--at=abc"}) {
        PipeOptions options;
        options.setup.args = {"-i", std::string(place)};
        PipeRun browse = runpiped("", options);
        options.setup.args = {"-t", std::string(place)};
        PipeRun times = runpiped("", options);
        EXPECT_EQ(browse.exit.code, 2) << place;
        EXPECT_EQ(browse.err, times.err) << place;
        EXPECT_NE(browse.err.find(place.substr(place.find('=') + 1)), std::string::npos)
            << browse.err;
        EXPECT_EQ(browse.out, "");
    }
}

} // namespace
