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
