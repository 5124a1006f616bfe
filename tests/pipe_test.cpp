// The real program with no terminal at all: standard input and output are
// pipes, and there is no controlling terminal to send control to.

#include "harness.h"

#include <gtest/gtest.h>

namespace {

using namespace harness;

struct Case {
    const char* name;
    std::string input;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Piped : public testing::TestWithParam<Case> {};

// Even the cases that expect errorrun() must exit with 0 and leave standard error empty, so their
// whole result is looked for on standard output.
TEST_P(Piped, WritesTheExactStreamAndEnds) {
    const Case& c = GetParam();
    PipeRun run = runpiped(c.input);
    EXPECT_FALSE(run.exit.hung);
    EXPECT_EQ(run.exit.code, 0);
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.err, "");
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. The bytes db b4 are U+06F4, the Persian four, and must give the same output as 4.
INSTANTIATE_TEST_SUITE_P(Outcomes, Piped,
                         testing::Values(Case{"calendar_then_key", "4\nk", calendarrun(4)},
                                         Case{"calendar_then_end_of_input", "4\n", calendarrun(4)},
                                         Case{"persian_digit", "\xdb\xb4\n", calendarrun(4)},
                                         Case{"exit", "0\n", startscreen()},
                                         Case{"below_one", "-5\n", startscreen()},
                                         Case{"above_seven", "8\n", errorrun()},
                                         Case{"not_a_number", "abc\n", errorrun()},
                                         Case{"no_input", "", startscreen()}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
