// Output as a stream: views and formats of any length written as they are
// composed, in flat memory, so that a run under a small address-space
// limit (ulimit -v) either succeeds or says memory is exhausted, never
// dies of a signal; and messages in their place among the output.

#include "harness.h"

#include <gtest/gtest.h>

namespace {

using namespace harness;

// A minute, not the usual ten seconds: the outputs here run to tens of MB.
PipeRun run(std::vector<std::string> args, long addressspace = 0, std::string input = "") {
    return harness::run(std::move(args), {}, input, {.addressspace = addressspace, .limit = 60s});
}

std::string repeated(std::string_view piece, int times) {
    std::string s;
    for (int k = 0; k < times; ++k)
        s += piece;
    return s;
}

// Memory exhausted, said in the run's language: Persian in logical order
// into a pipe, or as FriBidi lays the line out for a terminal that draws
// cells as they come.
const std::string persianexhausted = "\u200F\u2066taqvim\u2069: حافظه تمام شد\n";
const std::string visualexhausted = "ﺪﺷ ﻡﺎﻤﺗ ﻪﻈﻓﺎﺣ :taqvim\n";

struct Big {
    const char* name;
    std::vector<std::string> args;
    std::string exhausted = "taqvim: memory exhausted\n";
};

void PrintTo(const Big& b, std::ostream* os) {
    *os << b.name;
}

class UnderALimit : public testing::TestWithParam<Big> {};

// From a limit the program barely starts in to 64 MB: each run succeeds
// with the whole output, or ends with status 1 and the message, with what
// it wrote before intact; at 64 MB every one of them succeeds.
TEST_P(UnderALimit, SucceedsOrSaysMemoryIsExhausted) {
#ifdef TAQVIM_SANITIZED
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    const Big& b = GetParam();
    PipeRun full = run(b.args);
    ASSERT_EQ(full.exit.code, 0) << full.err.substr(0, 500);
    constexpr long mb = 1 << 20;
    for (long limit : {3 * mb, 4 * mb, 6 * mb, 8 * mb, 16 * mb, 64 * mb}) {
        PipeRun r = run(b.args, limit);
        std::string at = std::to_string(limit / mb) + " MB";
        ASSERT_EQ(r.exit.signal, 0) << at;
        ASSERT_FALSE(r.exit.hung) << at;
        if (r.exit.code == 0) {
            EXPECT_EQ(r.err, "") << at;
            EXPECT_TRUE(r.out == full.out) << at << ": " << r.out.size() << " bytes";
        } else {
            EXPECT_EQ(r.exit.code, 1) << at;
            EXPECT_EQ(r.err, b.exhausted) << at;
            EXPECT_TRUE(full.out.starts_with(r.out)) << at;
            EXPECT_LT(limit, 64 * mb) << "needs more than 64 MB";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnderALimit,
    testing::Values(
        Big{"every_month_with_every_column",
            {"-B", "1000000", "-A", "1000000", "-g", "-w", "-j", "1", "1600"}},
        Big{"every_month_in_visual_order",
            {"-p", "--bidi=visual", "-A", "3000", "1", "1400"},
            visualexhausted},
        Big{"every_month_in_lines_order",
            {"-p", "--bidi=lines", "-gH", "-A", "3000", "1", "1400"},
            visualexhausted},
        Big{"a_20_MB_format_result", {"-d", "1404/1/1", "+" + repeated("%9999Y", 2001)}},
        Big{"a_format_of_many_directives", {"-d", "1404/1/1", "+" + repeated("%Y.", 40000)}},
        // Right to left, in Persian digits.
        Big{"a_20_MB_persian_result",
            {"-p", "-d", "1404/1/1", "+" + repeated("%A %4999Y", 2001)},
            persianexhausted}),
    [](const auto& info) { return std::string(info.param.name); });

// A line too long for one piece of room is written a step at a time, and
// says what the same directives say on a short line, in every language.
TEST(LongLines, SayWhatShortOnesSay) {
    const std::vector<std::string> pieces{"%c|%^A|%#10B|%_9j|%:z|%r|%q|%V;", "%x %X %P %-e %12D;",
                                          "plain text %%, %N %k %10Q %^#p %_9:z %Oq"};
    for (const char* language : {"en", "fa", "ps"})
        for (const std::string& piece : pieces) {
            std::vector<std::string> head{"-L", language, "-d", "1404/12/20 21:07:05"};
            auto with = [&](const std::string& format) {
                std::vector<std::string> args = head;
                args.push_back("+" + format);
                return run(args);
            };
            PipeRun one = with(piece);
            ASSERT_EQ(one.exit.code, 0) << one.err;
            ASSERT_TRUE(one.out.ends_with("\n"));
            PipeRun many = with(repeated(piece, 3000));
            ASSERT_EQ(many.exit.code, 0) << many.err;
            // Into a pipe, a format's line has no mark, however long (on a
            // terminal it has one, once: Drawn.AFormatOnATerminalKeepsItsMark).
            EXPECT_FALSE(one.out.starts_with("\u200F")) << language << " " << piece;
            std::string line = one.out.substr(0, one.out.size() - 1);
            EXPECT_TRUE(many.out == repeated(line, 3000) + "\n")
                << language << " " << piece << ": " << many.out.size() << " bytes";
        }
}

// Memory that cannot be had is said so, and ends the run with status 1.
TEST(UnderALimit, AFormatTooLargeToHoldIsMemoryExhausted) {
#ifdef TAQVIM_SANITIZED
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    // Steps of a 120 kB format take more than the few MB left.
    PipeRun r = run({"-d", "1404/1/1", "+" + repeated("%Y", 60000)}, 4l << 20);
    EXPECT_EQ(r.exit.signal, 0);
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(r.err, "taqvim: memory exhausted\n");
}

// With standard error on standard output (2>&1), each message stands at
// its place among the lines: the warning before the line it is about, the
// error after the empty line that stands for it.
TEST(Messages, StandInTheirPlaceAmongTheOutput) {
    PipeOptions o;
    o.setup.args = {"-f", "-", "+%F"};
    o.setup.env = plainenv();
    o.errtoout = true;
    PipeRun r = runpiped("1404/1/1\n2025/3/21\nnot a date\n1404/1/2\n", o);
    EXPECT_EQ(r.exit.code, 1);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < r.out.size();) {
        std::size_t end = r.out.find('\n', at);
        lines.push_back(r.out.substr(at, end - at));
        at = end == std::string::npos ? r.out.size() : end + 1;
    }
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0], "1404-01-01");
    EXPECT_TRUE(lines[1].starts_with("taqvim: warning: ")) << lines[1];
    EXPECT_EQ(lines[2], "2025-03-21");
    EXPECT_EQ(lines[3], "");
    EXPECT_NE(lines[4].find("invalid date"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "1404-01-02");
}

// A message longer than PIPE_BUF is still one write.
TEST(Messages, ALongOneIsOneWrite) {
    std::string name = "/" + std::string(6000, 'n');
    PipeRun r = run({"-f", name});
    EXPECT_EQ(r.exit.code, 1);
    ASSERT_EQ(r.errwrites.size(), 1u);
    EXPECT_GT(r.err.size(), 6000u);
    EXPECT_NE(r.err.find(name), std::string::npos);
    EXPECT_TRUE(r.err.ends_with(": File name too long\n")) << r.err.substr(r.err.size() - 40);
}

} // namespace
