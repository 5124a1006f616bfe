// The command line through the real binary: real years and months, the
// Gregorian view, today, help, version and mistakes. The years' facts come
// from ICU and from the calendar authority, never from our arithmetic.

#include "harness.h"
#include "oracle.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace harness;
using namespace std::chrono;

// In the caller's own locale and zone, as the menu runs compared with these are.
PipeRun run(std::vector<std::string> args, std::vector<std::string> env = {}) {
    // The qualified name is needed. Inside this namespace a plain run finds this wrapper, which
    // hides the harness's function of the same name. With plain = false the harness's plain
    // setting is off, so expected and actual output are both made under the caller's settings and
    // can be compared byte for byte.
    return harness::run(std::move(args), std::move(env), "", {.plain = false});
}

// The calendar the menu writes for a day number, taken from a real menu run.
std::string menucalendar(int day) {
    // The menu's output is taken to be start screen, calendar, end banner, in that order. Both
    // cuts go by length and compare nothing, so a change to either text must reach startscreen()
    // or endbanner too. Output shorter than the start screen makes substr throw std::out_of_range,
    // which ends the calling test as a failure.
    PipeRun menu = runpiped(std::to_string(day) + "\nk");
    std::string cal = menu.out.substr(startscreen().size());
    return cal.substr(0, cal.size() - endbanner.size());
}

// The month blocks of a view: each from its header's line feed to its two
// closing line feeds.
std::vector<std::string> blocks(const std::string& view) {
    std::vector<std::string> out;
    // The blocks lie end to end and together give back the whole view, so a test that compares
    // blocks also compares the blank lines between months. An empty view gives no blocks. Text
    // before the first header would become part of the blocks, which is why callers check the
    // count of 12 first.
    for (std::size_t at = 0; at < view.size();) {
        // The search starts one past the block's own first character. From at itself it would find
        // the header that opens this block, the block would be empty and the loop would not move
        // on.
        std::size_t next = view.find("\n----------Month ", at + 1);
        if (next == std::string::npos)
            next = view.size();
        out.push_back(view.substr(at, next - at));
        at = next;
    }
    return out;
}

// The menu counts weekdays from Saturday as 1 to Friday as 7, hence 7 for 1404 and 1 for 1405. The
// whole year is compared, not just its first month, which works because neither year is leap: the
// menu's calendar ends with Esfand 29.
TEST(Command, CommonYearIsTheMenusCalendarForItsFirstWeekday) {
    // 1 Farvardin 1404 was a Friday and 1405 a Saturday.
    for (auto [year, day] : {std::pair{"1404", 7}, std::pair{"1405", 1}}) {
        PipeRun r = run({"-l", year});
        EXPECT_EQ(r.exit.code, 0) << year;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, menucalendar(day)) << year;
    }
}

TEST(Command, LeapYearEndsWithEsfandThirty) {
    // 1403 began on a Wednesday; 1 Esfand 1403 was a Wednesday too, so day
    // 30 stands on the Thursday of its fifth row.
    PipeRun r = run({"--long", "1403"});
    std::string common = menucalendar(5);
    // The common year ends with day 29's cell and two closing line feeds. Those two characters
    // come off, the cell for day 30 goes on, and the line feeds follow again. No row break comes
    // between: with 1 Esfand on a Wednesday, day 25 is the Saturday that opens the fifth row, 29
    // its Wednesday and 30 its Thursday, and Friday's column stays open.
    EXPECT_EQ(r.out, common.substr(0, common.size() - 2) + "30\t\n\n");
}

TEST(Command, MonthIsItsBlockOfTheYear) {
    // 1403 is leap and 1404 common, so Esfand is compared with 30 days and with 29.
    for (std::string year : {"1403", "1404"}) {
        for (bool g : {false, true}) {
            std::vector<std::string> args{"-l"};
            if (g)
                args.push_back("-g");
            args.push_back(year);
            std::vector<std::string> months = blocks(run(args).out);
            // An assertion that stops the test, since months[m - 1] below would read past the end
            // of a shorter vector.
            ASSERT_EQ(months.size(), 12u);
            for (int m = 1; m <= 12; ++m) {
                std::vector<std::string> margs = args;
                // The month goes in just before the last argument, because two operands are read
                // as MONTH YEAR. For month 5, {"-l", "-g", "1403"} becomes {"-l", "-g", "5",
                // "1403"}. The copy margs keeps args fit for the next month.
                margs.insert(margs.end() - 1, std::to_string(m));
                PipeRun r = run(margs);
                EXPECT_EQ(r.exit.code, 0);
                EXPECT_EQ(r.out, months[m - 1]) << year << " month " << m << (g ? " -g" : "");
            }
        }
    }
}

TEST(Command, PersianAndArabicIndicDigitsNameTheSameYear) {
    std::string plain = run({"12", "1403"}).out;
    EXPECT_EQ(run({"\xdb\xb1\xdb\xb2", "\xdb\xb1\xdb\xb4\xdb\xb0\xdb\xb3"}).out, plain);
    // The month here mixes an ASCII 1 with a digit of another script, so digits must be recognised
    // one by one and not by the script of the whole word.
    EXPECT_EQ(run({"1\xd9\xa2", "\xd9\xa1\xd9\xa4\xd9\xa0\xd9\xa3"}).out, plain);
    // An option's argument goes through the same digit reading as the operands: -A is given its
    // count in other digits and must show the same months as -A 2.
    EXPECT_EQ(run({"-A", "\xdb\xb2", "12", "1403"}).out, run({"-A", "2", "12", "1403"}).out);
}

// Reads a -g view back: every cell "D (G)" must be day D of its month with
// G the day of the month of its Gregorian date, by ICU.
TEST(Command, GregorianDaysAreTheDatesIcuGives) {
    oracle::Icu icu;
    for (int year : {1403, 1404, 1210, 1633}) {
        std::string view = run({"-lg", std::to_string(year)}).out;
        std::vector<std::string> months = blocks(view);
        ASSERT_EQ(months.size(), 12u) << year;
        for (int m = 1; m <= 12; ++m) {
            const std::string& block = months[m - 1];
            // Fry is the last column head, and the four characters skipped are its three letters
            // and the line feed. From there on the block is day cells, each closed by a tab.
            std::size_t body = block.find("Fry\n") + 4;
            // The day the next filled cell must show. Blank cells before the first of the month do
            // not move it, so it ends one past the last day seen.
            int expectday = 1;
            for (std::size_t at = body; at < block.size();) {
                std::size_t tab = block.find('\t', at);
                // What follows the last tab is the block's closing line feeds, not a cell.
                if (tab == std::string::npos)
                    break;
                std::string cell = block.substr(at, tab - at);
                at = tab + 1;
                // A new row's line feed stands before its first cell and so lands at the front of
                // that cell's text. If there is nothing but line feeds, find_first_not_of gives
                // npos, erase removes the whole string, and the cell counts as blank.
                cell.erase(0, cell.find_first_not_of('\n'));
                if (cell.empty())
                    continue; // a blank cell
                // For 1 Farvardin 1404, which is 21 March 2025, the expected cell is "1 (21)".
                // Only the day number of the Gregorian date is written. The cast is there because
                // std::chrono::day converts to unsigned explicitly and std::to_string needs a
                // plain number.
                std::string expect = std::to_string(expectday) + " (" +
                                     std::to_string(static_cast<unsigned>(
                                         year_month_day{icu.gregorian(year, m, expectday)}.day())) +
                                     ")";
                // This stops at the first wrong cell: once one day is missing or doubled, the
                // cells after it would all fail as well and bury the cause.
                ASSERT_EQ(cell, expect) << year << "/" << m;
                ++expectday;
            }
            // Catches a month that is cut short or runs on, which the loop cannot see because it
            // just stops when the tabs run out. After 29 good cells expectday is 30, and 30 - 1
            // must be the month's length by ICU.
            EXPECT_EQ(expectday - 1, icu.monthdays(year, m)) << year << "/" << m;
        }
    }
}

TEST(Command, GregorianHeadersNameTheMonthsTheySpanWithin80Columns) {
    // The plain count check comes first because months[0] and months[9] are read directly below.
    std::vector<std::string> months = blocks(run({"-lg", "1404"}).out);
    ASSERT_EQ(months.size(), 12u);
    // 1 Farvardin 1404 is 21 March 2025; Dey 1404 runs from 22 December
    // 2025 to 20 January 2026.
    EXPECT_EQ(months[0].substr(0, months[0].find('\n', 1)),
              "\n----------Month 1--------------------------------- March-April 2025");
    EXPECT_EQ(months[9].substr(0, months[9].find('\n', 1)),
              "\n----------Month 10--------------------------------- December 2025-January 2026");
    // 1 and 3177 are the two ends of the accepted range and give the shortest and longest solar
    // year numbers, so the headers are measured at both extremes. Dey is the month to watch, as
    // its header can name two months and two years.
    for (int year : {1, 1404, 3177})
        for (const std::string& block : blocks(run({"-lg", std::to_string(year)}).out))
            for (std::size_t at = 0, end; at < block.size(); at = end + 1) {
                end = block.find('\n', at);
                // Text after the last line feed is measured too: its end is the block's size, and
                // at = end + 1 then ends the loop.
                if (end == std::string::npos)
                    end = block.size();
                std::size_t width = 0; // tabs to the next stop of 8
                // A tab moves to the next multiple of 8, even from one: "1 (21)" is 6 wide and its
                // tab takes it to 8, while a tab met at width 8 goes to 16. Every other char
                // counts as one column, which holds for ASCII text.
                for (char c : block.substr(at, end - at))
                    width = c == '\t' ? (width / 8 + 1) * 8 : width + 1;
                EXPECT_LE(width, 80u) << year;
            }
}

// The local date in a zone given as a fixed offset east of UTC, and the
// run of the same command in that zone; again if midnight came between.
struct Local {
    // The Persian date that held in the zone both before and after the run, so expected output can
    // be built from it.
    oracle::PersianDate today;
    PipeRun run;
};
// tz and east must describe the same zone, and their signs are opposite: in a POSIX TZ value the
// offset is what is added to local time to reach UTC, so "UTC-14" lies 14 hours east and goes with
// hours{14}. The arguments are passed to run as a copy, so a repeated run gets the same ones.
Local inzone(const std::string& tz, hours east, std::vector<std::string> args) {
    oracle::Icu icu;
    for (;;) {
        // The offset is added to the UTC clock before rounding down to a day. At 11:00 UTC on 5
        // May, 14 hours east it is 01:00 on 6 May, and 12 hours west it is 23:00 on 4 May.
        auto now = [&] { return floor<days>(system_clock::now() + east); };
        sys_days before = now();
        // The day is read before the run and again after it. If both agree, the program cannot
        // have seen another date in between; if not, the result is dropped and the run repeated,
        // so a caller gets a date and an output that belong together.
        PipeRun r = run(args, {"TZ=" + tz});
        if (now() == before)
            return {icu.date(before), r};
    }
}

TEST(Command, CurrentYearAndMonthFollowTheLocalDate) {
    // 26 hours apart, so the two zones never share a date.
    for (auto [tz, east] : {std::pair{"UTC-14", hours{14}}, std::pair{"UTC+12", hours{-12}}}) {
        // The expected output comes from a run with the month and year spelled out, in the
        // caller's own zone. Such a run does not depend on the clock, so it stays right even where
        // the two zones are in different months.
        Local month = inzone(tz, east, {"-m"});
        EXPECT_EQ(month.run.exit.code, 0);
        EXPECT_EQ(month.run.out.find('\x1b'), std::string::npos) << "today marked in a pipe";
        EXPECT_EQ(month.run.out,
                  run({std::to_string(month.today.month), std::to_string(month.today.year)}).out)
            << tz;
        Local year = inzone(tz, east, {"--year", "-g"});
        EXPECT_EQ(year.run.out, run({"-g", std::to_string(year.today.year)}).out) << tz;
    }
}

// On a terminal, today's cell stands out, and only it; nothing in a pipe
// does (the runs above compare whole outputs without it).
TEST(Command, TodayStandsOutOnATerminal) {
    PtyRun::Options options;
    options.setup.args = {"-m"};
    options.setup.env = {"TZ=UTC"};
    oracle::Icu icu;
    // Read before the program starts, then compared with a second reading after it has ended. Both
    // use UTC, as does the TZ given to the program, so the machine's own zone plays no part.
    oracle::PersianDate today = icu.date(floor<days>(system_clock::now()));
    PtyRun t(options);
    // The wait for the exit must succeed before the status is read on the next line, so this stops
    // the test instead of going on.
    ASSERT_TRUE(t.exited(3s));
    ASSERT_EQ(t.exited()->code, 0);
    if (icu.date(floor<days>(system_clock::now())) != today)
        GTEST_SKIP() << "midnight came during the run";
    std::string day = std::to_string(today.day);
    // Counts stretches of reverse video, not columns: a two-digit day covers two columns and must
    // still give 1. Zero means today was not marked, more than one that something else was.
    int found = 0;
    for (int r = 1; r <= rows; ++r) {
        std::string row = t.row(r);
        for (int c = 1; c <= cols; ++c) {
            if (!t.reverse(r, c))
                continue;
            // Reached at the first reversed column of a stretch. Screen columns count from 1 and
            // string positions from 0, hence c - 1.
            ++found;
            EXPECT_EQ(row.substr(c - 1, day.size()), day) << "row " << r << ", column " << c;
            // Moves c to the last digit of the day, so the loop's own ++c steps past the stretch.
            // For day 25 marked from column 10, c becomes 11, column 12 must be plain, and the
            // scan goes on from 12. For a one-digit day c stays where it is.
            c += static_cast<int>(day.size()) - 1;
            EXPECT_FALSE(t.reverse(r, c + 1)) << "the standout runs on";
        }
    }
    EXPECT_EQ(found, 1) << t.screen();
}

TEST(Command, StandoutUsesTheTerminalsOwnWords) {
    // screen's standout is ESC [ 3 m, not the ECMA-48 stand-in ESC [ 7 m,
    // so this fails if the description is not read.
    for (auto [term, expect] :
         {std::pair{"screen", "\x1b[3m"}, std::pair{"", "\x1b[7m"}, std::pair{"dumb", ""}}) {
        PtyRun::Options options;
        options.setup.term = term;
        // The current year's view holds today whatever the date is, so there is a cell to mark
        // each time the test runs.
        options.setup.args = {"-y"};
        PtyRun t(options);
        ASSERT_TRUE(t.exited(3s));
        // Tests the first character of expect. If there is one, the sequence must occur in what
        // the terminal received; an empty expect turns the check round, and no escape byte at all
        // may be received.
        if (*expect)
            EXPECT_NE(t.received().find(expect), std::string::npos) << term;
        else
            EXPECT_EQ(t.received().find('\x1b'), std::string::npos) << term;
    }
}

// One wrong command line and what must be said about it. The name ends up in the test's own name,
// so it has to be unique in the table and made of letters, digits and underscores, as GoogleTest
// requires.
struct Mistake {
    const char* name;
    // The words after the program's name, one string per word as a shell would pass them, so " 1"
    // keeps its blank and "" is a real, empty operand.
    std::vector<std::string> args;
    // The message without the "taqvim: " before it and the hint line after it. The test adds both,
    // so a row holds just the part that differs.
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Mistake.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Mistake& m, std::ostream* os) {
    *os << m.name;
}

// Empty because it needs no set-up: it ties the test to its parameter type, and each row then runs
// and fails on its own.
class Mistakes : public testing::TestWithParam<Mistake> {};

// Status 2 is for a command line that is wrong; a failed write ends with 1. Nothing may reach
// standard output, so a script that reads it does not take half a calendar for a result.
TEST_P(Mistakes, SayWhatIsWrongAndEndWithStatusTwo) {
    const Mistake& m = GetParam();
    PipeRun r = run(m.args);
    EXPECT_EQ(r.exit.code, 2);
    EXPECT_EQ(r.out, "");
    // The whole of standard error is compared, so a second message or a stray warning fails as
    // well. For the row unknown_short it must be "taqvim: invalid option -- 'x'", a line feed, and
    // the hint line.
    EXPECT_EQ(r.err, "taqvim: " + m.error + "\nTry 'taqvim --help'.\n");
    EXPECT_EQ(r.errwrites.size(), 1u) << "the message is split over several writes";
}

// Several rows hold more than one mistake and fix which is reported. 1404/12/30 does not exist, as
// Esfand 1404 has 29 days, yet with "x" after it the extra operand is named. 1404 and 1405 after
// --holidays are MONTH and YEAR, so 1404 is a bad month. Twenty nines exceed 64 bits and must
// still be out of range, not an overflowed number. "--" ends the options, so -5 arrives as an
// operand.
INSTANTIATE_TEST_SUITE_P(
    Table, Mistakes,
    testing::Values(
        Mistake{"unknown_long", {"--foo"}, "unrecognized option '--foo'"},
        Mistake{"unknown_short", {"-x"}, "invalid option -- 'x'"},
        Mistake{"unknown_in_cluster", {"-gx", "1405"}, "invalid option -- 'x'"},
        Mistake{"argument_to_flag", {"--year=1405"}, "option '--year' doesn't allow an argument"},
        Mistake{"extra_operand", {"1", "2", "1405"}, "extra operand '1405'"},
        Mistake{"year_with_two_years", {"-y", "1404", "1405"}, "extra operand '1405'"},
        Mistake{"month_option_with_three", {"-m", "1", "2", "1405"}, "extra operand '1405'"},
        // Operands that begin with a date: what follows it is the extra one,
        // not a month and a year gone wrong.
        Mistake{"date_and_more", {"1404/1/1", "extra"}, "extra operand 'extra'"},
        Mistake{
            "date_in_words_and_more", {"1", "Farvardin", "1404", "1405"}, "extra operand '1405'"},
        Mistake{"date_shift_and_more", {"1404/1/1", "+1", "day", "x"}, "extra operand 'x'"},
        Mistake{"date_format_and_more", {"1404/1/1", "extra", "+%F"}, "extra operand 'extra'"},
        Mistake{"no_such_day_and_more", {"1404/12/30", "x"}, "extra operand 'x'"},
        Mistake{"gregorian_date_and_more", {"-G", "2025-03-21", "x"}, "extra operand 'x'"},
        Mistake{"lunar_date_and_more",
                {"--from-lunar", "1", "Ramadan", "1446", "x"},
                "extra operand 'x'"},
        Mistake{"view_date_and_more", {"-3", "1404/1/1", "x"}, "extra operand 'x'"},
        Mistake{"month_option_thirteen", {"-m", "13"}, "month '13' is outside 1..12"},
        Mistake{"year_option_bad_year", {"-y", "x"}, "invalid year 'x': not a whole number"},
        Mistake{
            "year_and_month_options", {"-y", "-m"}, "--year and --month cannot be given together"},
        Mistake{"year_zero", {"0"}, "year '0' is outside 1..3177"},
        Mistake{"year_past_range", {"3178"}, "year '3178' is outside 1..3177"},
        Mistake{"year_huge",
                {"99999999999999999999"},
                "year '99999999999999999999' is outside 1..3177"},
        Mistake{"month_zero", {"0", "1405"}, "month '0' is outside 1..12"},
        Mistake{"month_thirteen", {"13", "1405"}, "month '13' is outside 1..12"},
        Mistake{"year_with_letters", {"1405x"}, "invalid year '1405x': not a whole number"},
        Mistake{"year_empty", {""}, "invalid year '': not a whole number"},
        Mistake{"negative_year", {"--", "-5"}, "invalid year '-5': not a whole number"},
        Mistake{"month_with_blank",
                {" 1", "1405"},
                "invalid month ' 1': not a number or a month's name"},
        Mistake{"unknown_month_name",
                {"Farvarding", "1405"},
                "invalid month 'Farvarding': not a number or a month's name"},
        Mistake{"ambiguous_long",
                {"--h"},
                "option '--h' is ambiguous; possibilities: '--holidays' '--help'"},
        Mistake{"missing_short_argument", {"-A"}, "option requires an argument -- 'A'"},
        Mistake{"missing_long_argument", {"--before"}, "option '--before' requires an argument"},
        Mistake{"months_not_a_number", {"-A", "x", "1", "1405"}, "invalid argument 'x' for '-A'"},
        Mistake{"unknown_language",
                {"--lang=de", "1405"},
                "invalid language 'de': use en, fa, prs or ps"},
        Mistake{"unknown_colour",
                {"--color=sometimes", "1405"},
                "invalid argument 'sometimes' for '--color': use always, never or auto"},
        Mistake{"long_with_three", {"--long", "-3"}, "--long cannot be combined with -3"},
        Mistake{"long_with_language", {"-l", "-p", "1405"}, "--long cannot be combined with -p"},
        Mistake{"year_with_three", {"-y", "-3"}, "--year cannot be combined with -3"},
        // Alone, -u makes it a date, which is written in one calendar.
        Mistake{"two_calendars_alone_with_utc",
                {"-g", "-H", "-u"},
                "--gregorian and --lunar cannot be given together with a date: a date is written "
                "in one calendar"},
        Mistake{"three_with_a_year",
                {"-3", "1405"},
                "-3 shows months: give a month, a month and a year, or none"},
        Mistake{"holidays_with_a_view",
                {"--holidays", "-j"},
                "--holidays takes the months of a view (YEAR, MONTH YEAR, -y, -m, -3, -A, -B) "
                "or a DATE, and -g, -H, --country, --lunar-months, --ics, --json and the "
                "language options alone"},
        Mistake{"events_with_a_view",
                {"--events", "-w", "1404"},
                "--events takes the months of a view (YEAR, MONTH YEAR, -y, -m, -3, -A, -B) or "
                "a DATE, and -g, -H, --country, --lunar-months, --ics, --json and the language "
                "options alone"},
        Mistake{"holidays_with_notes",
                {"--holidays", "--notes", "4", "1404"},
                "--holidays takes the months of a view (YEAR, MONTH YEAR, -y, -m, -3, -A, -B) "
                "or a DATE, and -g, -H, --country, --lunar-months, --ics, --json and the "
                "language options alone"},
        // Two numbers are a MONTH and a YEAR, as in a view.
        Mistake{
            "holidays_two_years", {"--holidays", "1404", "1405"}, "month '1404' is outside 1..12"},
        Mistake{"holidays_extra", {"--holidays", "4", "1404", "1405"}, "extra operand '1405'"},
        Mistake{"holidays_three_with_a_year",
                {"--holidays", "-3", "1404"},
                "-3 shows months: give a month, a month and a year, or none"},
        Mistake{"holidays_year_and_month",
                {"--holidays", "-y", "-m"},
                "--year and --month cannot be given together"},
        Mistake{
            "holidays_date_and_more", {"--events", "1404/04/14", "1405"}, "extra operand '1405'"},
        Mistake{"holidays_date_missing", {"--holidays", "-d"}, "--date with a list needs a DATE"},
        Mistake{"unknown_notes",
                {"--notes=sometimes", "4", "1404"},
                "invalid argument 'sometimes' for '--notes': use auto, always or never"},
        Mistake{
            "long_with_notes", {"-l", "--notes", "1404"}, "--long cannot be combined with --notes"},
        Mistake{
            "notes_with_a_format", {"--notes", "+%F"}, "+FORMAT writes dates, not a calendar view"},
        Mistake{
            "notes_with_times", {"-t", "--notes=never"}, "--times cannot be combined with --notes"},
        Mistake{"json_with_a_format", {"--json", "+%F"}, "--json cannot be combined with +FORMAT"},
        Mistake{"json_with_iso", {"--json", "-I"}, "--json cannot be combined with -I"},
        Mistake{"json_with_ics",
                {"--json", "--ics", "--events"},
                "--json cannot be combined with --ics"},
        Mistake{"json_with_a_year_view",
                {"--json", "1404"},
                "--json writes dates, lists and times, not a calendar view"},
        Mistake{"json_with_a_month_view",
                {"--json", "-m"},
                "--json writes dates, lists and times, not a calendar view"},
        Mistake{"json_with_three_months",
                {"--json", "-3"},
                "--json writes dates, lists and times, not a calendar view"},
        Mistake{"diff_without_a_date", {"--diff"}, "--diff needs a DATE: --diff DATE [DATE]"},
        Mistake{"diff_of_three_dates",
                {"--diff", "1404/1/1", "1404/2/1", "1404/3/1"},
                "extra operand '1404/3/1'"},
        Mistake{"diff_in_two_calendars",
                {"--diff", "-gH", "1404/1/1"},
                "--gregorian and --lunar cannot be given together with --diff: a span is counted "
                "in one calendar"},
        Mistake{"diff_with_a_file",
                {"--diff", "-f", "x"},
                "--diff takes one or two DATEs, -G, --from-lunar, -g, -H, --json, --country, "
                "--lunar-months and the language options alone"},
        Mistake{"holidays_and_events",
                {"--holidays", "--events"},
                "--holidays and --events cannot be given together"},
        Mistake{"unknown_country",
                {"--country=US", "--holidays"},
                "invalid country 'US': use IR or AF"},
        // --co could be --color or --country.
        Mistake{"ambiguous_co",
                {"--co=IR", "1404"},
                "option '--co' is ambiguous; possibilities: '--color' '--country'"},
        Mistake{"ics_without_a_list",
                {"--ics", "1404"},
                "--ics writes the list of --holidays or --events"},
        // A date is no list either, however it is given.
        Mistake{"ics_with_a_date",
                {"--ics", "1404/1/1"},
                "--ics writes the list of --holidays or --events"},
        Mistake{"ics_with_d",
                {"--ics", "-d", "1404/1/1"},
                "--ics writes the list of --holidays or --events"},
        // --crescent is a report of its own: no view, format, file or
        // other run goes with it.
        Mistake{"crescent_with_a_view",
                {"--crescent", "-m", "1405/12/1"},
                "--crescent takes a DATE, -d, -G, --from-lunar, -g, -H, -u, --city, --at, "
                "--country, --lunar-months and the language options alone"},
        Mistake{"crescent_with_a_format",
                {"--crescent", "1405/12/1", "+%F"},
                "--crescent takes a DATE, -d, -G, --from-lunar, -g, -H, -u, --city, --at, "
                "--country, --lunar-months and the language options alone"},
        Mistake{"crescent_with_times",
                {"-t", "--crescent", "--city=tehran"},
                "--crescent takes a DATE, -d, -G, --from-lunar, -g, -H, -u, --city, --at, "
                "--country, --lunar-months and the language options alone"},
        Mistake{"crescent_in_two_calendars",
                {"--crescent", "-gH"},
                "--gregorian and --lunar cannot be given together with --crescent: a date is "
                "written in one calendar"},
        Mistake{"crescent_with_a_bad_place",
                {"--crescent", "--city=atlantis"},
                "unknown city 'atlantis': name a province centre of Iran or Afghanistan, or a "
                "zone's city (Europe/London, london)"},
        // A view of -G or --from-lunar has the days of another calendar
        // under its own, never its own again, and no tab layout; its years
        // and names are its calendar's.
        Mistake{"gregorian_view_with_g",
                {"-G", "-g", "12", "2026"},
                "-g cannot be combined with a view of --from-gregorian: its days are Gregorian"},
        Mistake{"gregorian_view_with_long_g",
                {"--from-gregorian", "-y", "--gregorian"},
                "--gregorian cannot be combined with a view of --from-gregorian: its days are "
                "Gregorian"},
        Mistake{"gregorian_view_alone_with_g",
                {"-Ggj"},
                "-g cannot be combined with a view of --from-gregorian: its days are Gregorian"},
        Mistake{"lunar_view_with_h",
                {"--from-lunar", "-H", "9", "1447"},
                "-H cannot be combined with a view of --from-lunar: its days are lunar"},
        Mistake{"lunar_view_with_h_and_a_date",
                {"--from-lunar", "-H", "-m", "-d", "1447/9/1"},
                "-H cannot be combined with a view of --from-lunar: its days are lunar"},
        Mistake{"long_with_gregorian_view",
                {"-l", "-G", "12", "2026"},
                "--long cannot be combined with -G"},
        Mistake{"long_with_lunar_view",
                {"--long", "--from-lunar", "1447"},
                "--long cannot be combined with --from-lunar"},
        Mistake{"gregorian_year_before", {"-G", "621"}, "year '621' is outside 622..3799"},
        Mistake{"gregorian_year_past", {"-G", "-y", "3800"}, "year '3800' is outside 622..3799"},
        Mistake{"gregorian_month_year_past",
                {"-G", "-m", "1", "3800"},
                "year '3800' is outside 622..3799"},
        Mistake{"lunar_year_zero", {"--from-lunar", "1", "0"}, "year '0' is outside 1..3275"},
        Mistake{"lunar_year_past", {"--from-lunar", "3276"}, "year '3276' is outside 1..3275"},
        Mistake{"gregorian_month_thirteen", {"-G", "13", "2026"}, "month '13' is outside 1..12"},
        Mistake{"solar_name_in_a_gregorian_view",
                {"-G", "Dey", "2026"},
                "invalid month 'Dey': not a number or a month's name"},
        Mistake{"gregorian_name_in_a_solar_view",
                {"December", "1405"},
                "invalid month 'December': not a number or a month's name"},
        Mistake{"ambiguous_lunar_month_in_a_view",
                {"--from-lunar", "-m", "Rabi", "1447"},
                "ambiguous lunar month 'Rabi': Rabi\u02bb I or Rabi\u02bb II"},
        Mistake{"lunar_month_and_an_extra",
                {"--from-lunar", "Rabi", "I", "1447", "5"},
                "extra operand '5'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The forms people bring from cal, ncal and date(1), each the same as a
// form taqvim reads otherwise.
TEST(Command, FormsFromCalAndDateMeanTheirPlainForms) {
    // Two argument lists that must print the same thing: form as people type it, plain as the form
    // it stands for.
    struct Same {
        std::vector<std::string> form, plain;
    };
    // Some rows rest on date arithmetic. 1404 is a common year, so 1404/12/29 "+1 day" is 1
    // Farvardin 1405 and -y shows 1405. With -G a month is added in the Gregorian calendar,
    // 2025-03-21 to 2025-04-21, and with --from-lunar in the lunar one, 1446/9/1 to 1446/10/1. The
    // list's type is written out because nested braces have none that a range-for could deduce.
    for (const Same& s : std::initializer_list<Same>{
             {{"-y", "1404"}, {"1404"}},
             {{"-gy", "\xdb\xb1\xdb\xb4\xdb\xb0\xdb\xb4"}, {"-g", "1404"}},
             {{"-yj", "1404"}, {"-j", "1404"}},
             {{"-m", "Dey", "1404"}, {"10", "1404"}},
             {{"-m", "10", "1404"}, {"10", "1404"}},
             {{"-m", "10"}, {"Dey"}}, // after -m a lone number is a month
             {{"-m", "\xdb\xb1\xdb\xb0"}, {"Dey"}},
             {{"-3", "-m", "1", "1404"}, {"-3", "1", "1404"}},
             {{"1", "1404"}, {"Farvardin", "1404"}}, // two numbers stay MONTH YEAR
             {{"1404/1/1"}, {"-d", "1404/1/1"}},
             {{"1404/01/01", "+%F %A"}, {"-d", "1404/1/1", "+%F %A"}},
             {{"1 Farvardin 1404"}, {"-d", "1404/1/1"}},
             {{"1", "Farvardin", "1404", "+%F"}, {"-d", "1404/1/1", "+%F"}},
             // A day and "+N UNIT" after it, in one word or two, as -d reads them.
             {{"1404/1/1", "+1 day"}, {"-d", "1404/1/2"}},
             {{"1404/1/1", "+1", "day", "+%F"}, {"-d", "1404/1/2", "+%F"}},
             {{"1", "Farvardin", "1404", "+2days"}, {"-d", "1404/1/3"}},
             {{"-G", "2025-03-21", "+1", "month"}, {"-G", "-d", "2025-04-21"}},
             {{"-y", "1404/12/29", "+1 day"}, {"1405"}},
             // A lunar month's name of --from-lunar, in the words it has.
             {{"--from-lunar", "1", "Muharram", "1448"}, {"--from-lunar", "-d", "1448/1/1"}},
             {{"--from-lunar", "1", "Rabi", "I", "1447", "+%F"},
              {"--from-lunar", "-d", "1447/3/1", "+%F"}},
             {{"--from-lunar", "1", "Ramadan", "1446", "+1", "month"},
              {"--from-lunar", "-d", "1446/10/1"}},
             {{"-G", "2025-03-21"}, {"-d", "1404/1/1"}},
             {{"-G", "2025/03/21"}, {"-d", "1404/1/1"}},
             {{"--date=1404/1/1"}, {"-d", "1404/1/1"}},
             {{"--date=1404/1/1", "-p"}, {"-p", "-d", "1404/1/1"}},
             {{"-dp", "1404/1/1"}, {"-p", "-d", "1404/1/1"}},
             {{"-m", "1405/10/1"}, {"10", "1405"}}, // a date with a view is its today
             {{"-y", "1405/10/1"}, {"1405"}},
             {{"-3", "1405/10/1"}, {"-3", "10", "1405"}},
             {{"-G", "-3", "2026-12-22"}, {"-G", "-3", "12", "2026"}},
             // With a view option or operands, -G and --from-lunar show
             // their own calendar's months, named as it names them.
             {{"-G", "-m", "12", "2026"}, {"-G", "12", "2026"}},
             {{"-G", "-y", "2026"}, {"-G", "2026"}},
             {{"-G", "December", "2026"}, {"-G", "12", "2026"}},
             {{"-G", "-m", "dec", "2026"}, {"-G", "12", "2026"}},
             {{"-G", "\u062f\u0633\u0627\u0645\u0628\u0631", "2026"}, {"-G", "12", "2026"}},
             {{"-G", "-y", "2025-03-21"}, {"-G", "2025"}},
             {{"--from-gregorian", "-m", "2025-03-21"}, {"-G", "3", "2025"}},
             {{"--from-lunar", "Ramadan", "1447"}, {"--from-lunar", "9", "1447"}},
             {{"--from-lunar", "-m", "Rabi", "I", "1447"}, {"--from-lunar", "3", "1447"}},
             {{"--from-lunar", "Rab.", "II", "1447"}, {"--from-lunar", "4", "1447"}},
             {{"--from-lunar", "\u0631\u0645\u0636\u0627\u0646", "1447"},
              {"--from-lunar", "9", "1447"}},
             {{"--from-lunar", "-y", "1447/9/1"}, {"--from-lunar", "1447"}},
             {{"--from-lunar", "-3", "1447/9/1"},
              {"--from-lunar", "-B", "1", "-A", "1", "9", "1447"}},
             // Options that only say how, given alone, as cal -j and date -u:
             // this month, or today's date when only dates have them.
             {{"-j"}, {"-j", "-m"}},
             {{"-w"}, {"-w", "-m"}},
             {{"-g"}, {"-g", "-m"}},
             {{"-H", "-p"}, {"-H", "-p", "-m"}},
             {{"-L", "prs", "--country=AF", "--color=always"},
              {"-L", "prs", "--country=AF", "--color=always", "-m"}},
             {{"--visual", "-p"}, {"--visual", "-p", "-m"}},
             {{"-l"}, {"-l", "-m"}},
             {{"-u"}, {"-u", "-d"}},
             {{"-G"}, {"-d"}},
             {{"-G", "-g"}, {"-g", "-d"}}, // no view: a date read and written Gregorian
             {{"-G", "-H"}, {"-H", "-d"}},
             {{"--from-lunar", "-H"}, {"-H", "-d"}},
             {{"-u", "-j"}, {"-u", "-j", "-m"}}, // a view says more than -u
         }) {
        PipeRun a = run(s.form), b = run(s.plain);
        // Names the row in a failure by its arguments, since the rows have no names of their own.
        std::string name = testing::PrintToString(s.form);
        EXPECT_EQ(a.exit.code, 0) << name << ": " << a.err;
        EXPECT_EQ(a.err, "") << name;
        // Without this, two runs that both print nothing would pass as equal. It also covers the
        // plain run, whose status is not looked at: its output has to match one that is not empty.
        EXPECT_FALSE(a.out.empty()) << name;
        EXPECT_EQ(a.out, b.out) << name;
    }
}

// A solar YEAR from 1700 on, more likely a Gregorian one typed without -G,
// is the solar year all the same, as -d reads such a date, and says so
// once on standard error; -G and --from-lunar read their own years.
TEST(Command, ALateSolarYearIsReadAsOneAndSaysSo) {
    // Shared by the rows that name 2026. It includes the row typed in other digits, so the warning
    // must quote the year in ASCII digits however it was written.
    const std::string warning =
        "taqvim: warning: '2026' is read as a solar year; for a Gregorian one, use -G\n";
    struct Case {
        std::vector<std::string> args;
        // The whole of standard error, empty where no warning is due. Being compared for equality,
        // it also fails if the warning comes twice.
        std::string err;
    };
    // 1699 and 1700 stand on either side of the limit: the first is silent, the second warns. 2026
    // with -G or --from-lunar is silent too, as the calendar has been named.
    for (const Case& c : std::initializer_list<Case>{
             {{"2026"}, warning},
             {{"-y", "2026"}, warning},
             {{"1", "2026"}, warning},
             {{"-m", "1", "2026"}, warning},
             {{"-3", "-w", "1", "2026"}, warning},
             {{"\xdb\xb2\xdb\xb0\xdb\xb2\xdb\xb6"}, warning},
             {{"1700"},
              "taqvim: warning: '1700' is read as a solar year; for a Gregorian one, use -G\n"},
             {{"1699"}, ""},
             {{"1405"}, ""},
             {{"-G", "2026"}, ""},
             {{"--from-lunar", "2026"}, ""},
         }) {
        PipeRun r = run(c.args);
        std::string name = testing::PrintToString(c.args);
        // A warning is not a mistake: the status stays 0 and the calendar is still written, unlike
        // the rows of Mistakes, which end with 2 and print nothing.
        EXPECT_EQ(r.exit.code, 0) << name;
        EXPECT_EQ(r.err, c.err) << name;
        EXPECT_FALSE(r.out.empty()) << name;
    }
    // The solar year it was, and its Farvardin.
    std::vector<std::string> year = lines(run({"2026"}).out);
    // The two lines read below must exist, so a shorter output stops the test here.
    ASSERT_GE(year.size(), 2u);
    // The title is indented, so its leading blanks are dropped before comparing. Nothing may
    // follow the year on its line, since the rest of the line is compared whole. A title of 2026
    // shows that the year was not converted from the Gregorian one.
    EXPECT_EQ(year[0].substr(year[0].find_first_not_of(' ')), "2026");
    EXPECT_NE(year[1].find("Farvardin"), std::string::npos);
}

// The other side of the rows year_zero and year_past_range in the table above: 0 and 3178 are
// refused, 1 and 3177 must give a full year of twelve months.
TEST(Command, RangeEndsAreAccepted) {
    for (std::string year : {"1", "3177"}) {
        PipeRun r = run({"--long", year});
        EXPECT_EQ(r.exit.code, 0) << year;
        EXPECT_EQ(blocks(r.out).size(), 12u) << year;
    }
}

TEST(Command, HelpAndVersion) {
    PipeRun help = run({"--help"});
    EXPECT_EQ(help.exit.code, 0);
    // rfind with position 0 can match at the very start alone, so this asks whether the help
    // begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: taqvim", 0), 0u);
    // An option added to this list must be mentioned in the help text, or the test fails and names
    // it.
    for (const char* option :
         {"--year",   "--month",  "--gregorian", "--help",     "--version", "-y",
          "-m",       "-g",       "-h",          "-V",         "--three",   "--after",
          "--before", "--julian", "--week",      "--long",     "--lang",    "--persian",
          "--visual", "--bidi",   "--color",     "--holidays", "--date",    "--from-gregorian",
          "--file",   "+FORMAT",  "--events",    "--country",  "--ics"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.ends_with("\n\nFull documentation: man taqvim\n")) << help.out;
    PipeRun version = run({"--version"});
    EXPECT_EQ(version.exit.code, 0);
    // As GNU tools write it: name and version, copyright, licence, warranty.
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')),
              std::string("taqvim ") + TAQVIM_VERSION);
    EXPECT_NE(version.out.find("\nCopyright (C) 2026 "), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("\nLicense MIT: "), std::string::npos) << version.out;
    EXPECT_TRUE(version.out.ends_with("\nThere is NO WARRANTY, to the extent permitted by law.\n"))
        << version.out;
    // Abbreviated, as getopt_long allows, and before a mistake in the operands.
    EXPECT_EQ(run({"--vers", "0"}).out, version.out);
    // The short options must print exactly what the long ones do, compared with the outputs
    // already checked above.
    EXPECT_EQ(run({"-V"}).out, version.out);
    EXPECT_EQ(run({"-h"}).out, help.out);
}

TEST(Command, UnwritableOutputIsReported) {
    // Goes to the harness directly, because the run wrapper of this file has no way to send
    // standard output to a path.
    PipeOptions o;
    o.setup.args = {"1405"};
    // On Linux, writing to this device fails with ENOSPC although opening it succeeds. The error
    // may therefore show up only when buffered output is flushed, and the program has to notice it
    // there too.
    o.stdoutpath = "/dev/full";
    PipeRun r = runpiped("", o);
    EXPECT_EQ(r.exit.code, 1);
    // The end of the message is the system's English text for ENOSPC. No hint about --help
    // follows, as the command line was right and the status is 1, not 2.
    EXPECT_EQ(r.err, "taqvim: write error: No space left on device\n");
}

} // namespace
