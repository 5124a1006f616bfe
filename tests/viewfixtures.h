// The views whose whole output is checked byte for byte against the files
// tests/data/views/NAME.txt: view_test compares them, and only the
// update-fixtures target (update_fixtures.cpp) writes them anew, so that
// no test can pass by rewriting what it checks.
#pragma once

#include "piped.h"

#include <ostream>
#include <string>
#include <vector>

namespace harness {

struct ViewFixture {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
};

inline const std::vector<ViewFixture>& viewfixtures() {
    static const std::vector<ViewFixture> table{
        {"year_common_friday", {"1404"}, {}},
        {"year_leap", {"1403"}, {}},
        {"year_saturday", {"1405"}, {}},
        {"month", {"12", "1403"}, {}},
        {"month_fa", {"-p", "1", "1404"}, {}},
        {"month_prs", {"--lang=prs", "6", "1404"}, {}},
        {"month_ps", {"-L", "ps", "10", "1404"}, {}},
        {"three_across_a_new_year", {"-3", "1", "1405"}, {}},
        {"gregorian", {"-g", "10", "1404"}, {}},
        {"gregorian_fa_three", {"-pg3", "10", "1404"}, {}},
        {"julian_year", {"-j", "1404"}, {}},
        {"julian_three", {"-3j", "12", "1404"}, {}},
        {"weeks_year", {"-w", "1403"}, {}},
        {"weeks_julian_gregorian", {"-wjg", "-B", "1", "-A", "2", "12", "1403"}, {}},
        {"long_month_gregorian", {"--long", "-g", "12", "1403"}, {}},
        {"visual_fa", {"-p", "--visual", "-g", "1", "1404"}, {}},
        // A title of two lunar years on two lines; Tasua and Ashura on 14 and 15 Tir.
        {"lunar", {"-H", "4", "1404"}, {}},
        {"lunar_gregorian_fa_three", {"-pgH3", "1", "1404"}, {}},
        // Before 1 Muharram 1, empty lunar cells.
        {"lunar_first_year", {"-H3", "4", "1"}, {}},
        {"lines_fa", {"-p", "--bidi=lines", "-3", "1", "1405"}, {}},
        // Bands of months laid out one at a time, padded to the widest of all.
        {"visual_fa_year", {"-p", "--bidi=visual", "1404"}, {}},
        {"lines_fa_two_years",
         {"-p", "--bidi=lines", "-gH", "-B", "2", "-A", "20", "1", "1404"},
         {}},
        // Months of the other calendars, the solar days under them.
        {"gregorian_month", {"-G", "12", "2026"}, {}},
        // Before 1 Farvardin 1 (22 March 622), empty solar cells.
        {"gregorian_first_months", {"-G", "-3", "3", "622"}, {}},
        {"gregorian_lunar_weeks_julian", {"-G", "-wjH", "-3", "3", "2025"}, {}},
        {"lunar_month_fa", {"-p", "--from-lunar", "9", "1446"}, {}},
        {"lunar_year_gregorian", {"--from-lunar", "-g", "1447"}, {}},
        {"holidays", {"--holidays", "1404"}, {}},
        {"holidays_fa", {"--holidays", "-p", "1403"}, {}},
        {"colour_always", {"--color=always", "1", "1404"}, {"TERM=xterm"}},
        {"colour_always_ecma48", {"--color=always", "-g", "1", "1404"}, {"TERM="}},
        // The words and titles of the runs that write sentences, in each
        // right-to-left language, with no settings file to name a place.
        {"times_fa", {"-p", "-t", "1403/3/31", "--city=tehran"}, {"XDG_CONFIG_HOME=/nonexistent"}},
        {"times_month_prs",
         {"-L", "prs", "-t", "-m", "12", "1403", "--city=kabul"},
         {"XDG_CONFIG_HOME=/nonexistent"}},
        // A place taken from the local zone, named so in the title.
        {"times_guessed_ps",
         {"-L", "ps", "-t", "1403/3/31"},
         {"XDG_CONFIG_HOME=/nonexistent", "TZ=Asia/Kabul"}},
        // Nights without an end of twilight, and days without a sunset: both notes.
        {"times_polar_ps",
         {"-L", "ps", "-G", "-t", "-m", "6", "2024", "--at=66.5,25.7"},
         {"XDG_CONFIG_HOME=/nonexistent", "TZ=Europe/Helsinki"}},
        {"crescent_fa",
         {"-p", "--crescent", "1401/2/1", "--city=tehran"},
         {"XDG_CONFIG_HOME=/nonexistent"}},
        {"crescent_polar_prs",
         {"-L", "prs", "--crescent", "--at=78.2N,15.6E", "-G", "2026-06-01"},
         {"XDG_CONFIG_HOME=/nonexistent", "TZ=UTC"}},
        // The calendar and the sky on one day.
        {"crescent_ps",
         {"-L", "ps", "--crescent", "--country=AF", "--city=kabul", "1404/1/1"},
         {"XDG_CONFIG_HOME=/nonexistent"}},
        // Today, tomorrow and days away.
        {"agenda_fa", {"-p", "--agenda=13", "-d", "1405/01/01"}, {"XDG_CONFIG_HOME=/nonexistent"}},
        {"agenda_prs",
         {"-L", "prs", "--agenda=13", "-d", "1405/01/01"},
         {"XDG_CONFIG_HOME=/nonexistent"}},
        {"agenda_ps",
         {"-L", "ps", "--agenda=13", "-d", "1405/01/01"},
         {"XDG_CONFIG_HOME=/nonexistent"}},
        // --help in English, whole: its words are the catalogues' keys, so a key
        // changed by mistake shows here.
        {"help", {"--help"}, {}},
    };
    return table;
}

inline void PrintTo(const ViewFixture& f, std::ostream* os) {
    *os << f.name;
}

inline std::string viewfixturepath(const ViewFixture& f) {
    return std::string(TAQVIM_TESTDATA) + "/views/" + f.name + ".txt";
}

// The view through a pipe, with no locale from the caller's environment.
inline PipeRun runviewfixture(const ViewFixture& f) {
    return run(f.args, f.env, "", {.zone = ""});
}

} // namespace harness
