// The real program on an 80 x 25 terminal, as a user sees it.

#include "harness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace harness;

std::string padded(const std::string& s) {
    return s + std::string(cols - s.size(), ' ');
}

// Lays text out as the terminal does: tab stops every 8 columns, trailing
// blanks not shown, one line per row.
std::string expandtabs(const std::string& text) {
    std::string out, line;
    for (char c : text + '\n') {
        if (c == '\t') {
            line.append(8 - line.size() % 8, ' ');
        } else if (c == '\n') {
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    return out;
}

std::string lastlines(const std::string& lines, int n) {
    std::size_t at = lines.size() - 1;
    for (int k = 0; k < n && at != std::string::npos; ++k)
        at = lines.rfind('\n', at - 1);
    return lines.substr(at + 1);
}

// The start screen, with the reply echoed from the field onwards.
void expectstartscreen(const PtyRun& t, const std::string& reply = "") {
    EXPECT_EQ(t.row(1), padded(" " + prompt));
    for (int r = 2; r <= 22; ++r) {
        std::string expect = std::string(25, ' ') + boxrows[r - 2];
        if (r == 21)
            expect.replace(49, reply.size(), reply);
        EXPECT_EQ(t.row(r), padded(expect)) << "row " << r;
    }
    for (int r = 23; r <= rows; ++r)
        EXPECT_EQ(t.row(r), padded("")) << "row " << r;
}

TEST(Terminal, StartScreenLeavesTheCursorInTheField) {
    PtyRun t;
    ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); })) << t.screen();
    expectstartscreen(t);
    t.type("5");
    ASSERT_TRUE(t.waitfor([&] { return t.row(21)[49] == '5'; }));
    EXPECT_EQ(t.row(21).substr(25, 27), "| Enter Number =       [5]|");
}

TEST(Terminal, CalendarEndsWithTheBannerAndWaitsForOneKey) {
    PtyRun t;
    ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
    t.type("4\r");
    ASSERT_TRUE(t.waitfor([&] { return t.row(rows).find("<<  END !!  >>") != std::string::npos; }))
        << t.screen();
    // The screen keeps the last lines of the calendar and its banner: the
    // end of month 10, months 11 and 12, and the banner at the bottom.
    EXPECT_EQ(t.screen(), lastlines(expandtabs(yearstream(4) + endbanner), rows));
    EXPECT_EQ(t.row(rows - 1), padded(""));
    EXPECT_EQ(t.cursorrow(), rows);
    EXPECT_EQ(t.cursorcol(), 39);

    t.settle(); // the Enter that ended the number must not end the wait
    EXPECT_FALSE(t.exited());
    t.type("x");
    EXPECT_TRUE(t.endsclean());
    // The prompt gets a line of its own: the banner moves up one.
    EXPECT_EQ(t.cursorrow(), rows);
    EXPECT_EQ(t.cursorcol(), 1);
    EXPECT_EQ(t.row(rows - 1), padded(endbanner));
}

TEST(Terminal, ZeroEndsAtOnceLeavingTheStartScreen) {
    for (std::string reply : {"0", "-5"}) {
        PtyRun t;
        ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
        t.type(reply + "\r");
        EXPECT_TRUE(t.endsclean()) << reply;
        expectstartscreen(t, reply);
        EXPECT_EQ(t.cursorrow(), 23) << "the prompt would land in the box";
        EXPECT_EQ(t.cursorcol(), 1);
    }
}

TEST(Terminal, NumberAboveSevenShowsTheErrorLineAndWaits) {
    for (const char* reply : {"8\r", "abc\r", "70000\r"}) {
        PtyRun t;
        ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
        t.type(reply);
        ASSERT_TRUE(t.waitfor([&] { return t.row(1).find("Error") != std::string::npos; }));
        t.settle();
        EXPECT_EQ(t.screen(), " Error This Number !!\n" + std::string(rows - 1, '\n')) << reply;
        EXPECT_FALSE(t.exited());
        // Ctrl-C at the wait is a key like any other.
        t.type("\x03");
        EXPECT_TRUE(t.endsclean());
        EXPECT_EQ(t.cursorrow(), 2);
        EXPECT_EQ(t.cursorcol(), 1);
        EXPECT_EQ(t.row(1), padded(errorline)) << "the screen's text changed";
    }
}

TEST(Terminal, KeyTypedAheadEndsTheWait) {
    PtyRun t;
    ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
    t.type("8\rq");
    EXPECT_TRUE(t.endsclean());
}

struct Key {
    const char* name;
    std::string bytes;
};

void PrintTo(const Key& k, std::ostream* os) {
    *os << k.name;
}

class AnyKey : public testing::TestWithParam<Key> {};

// A key of several bytes is one key: all of it is read, so none of it
// reaches the shell, and a key typed right after it is left alone.
TEST_P(AnyKey, EndsTheWaitAndIsReadWhole) {
    PtyRun t;
    ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
    t.type("8\r");
    ASSERT_TRUE(t.waitfor([&] { return t.keywaiting(); }));
    t.type(GetParam().bytes + "z");
    EXPECT_TRUE(t.endsclean());
    EXPECT_EQ(t.pendinginput(), 1) << "the key was read short or the next one eaten";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AnyKey,
    testing::Values(
        // Flow control and literal-next are keys here too.
        Key{"ctrl_s", "\x13"}, Key{"ctrl_q", "\x11"}, Key{"ctrl_v", "\x16"}, Key{"letter", "x"},
        Key{"xterm_up", "\x1b[A"}, Key{"xterm_up_app_mode", "\x1bOA"}, Key{"xterm_f1", "\x1bOP"},
        Key{"xterm_shift_f1", "\x1b[1;2P"}, Key{"old_xterm_shift_f1", "\x1bO2P"},
        Key{"vt220_f5", "\x1b[15~"}, Key{"xterm_ctrl_shift_f12", "\x1b[24;6~"},
        Key{"xterm_ctrl_right", "\x1b[1;5C"}, Key{"linux_f1", "\x1b[[A"},
        Key{"linux_f5", "\x1b[[E"}, Key{"rxvt_shift_insert", "\x1b[2$"},
        Key{"rxvt_ctrl_insert", "\x1b[2^"}, Key{"rxvt_ctrl_up", "\x1bOa"}, Key{"alt_x", "\x1bx"},
        Key{"alt_up", "\x1b\x1b[A"}, Key{"persian_letter", "\xdb\xb4"},
        Key{"euro_sign", "\xe2\x82\xac"}, Key{"emoji", "\xf0\x9f\x98\x80"},
        Key{"alt_persian_letter", "\x1b\xd8\xa7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Terminal, RedirectedOutputGetsTextAndTheTerminalGetsControl) {
    char path[] = "/tmp/taqvim-out-XXXXXX";
    int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        PtyRun::Options options;
        options.stdoutpath = path;
        PtyRun t(options);
        // The terminal is cleared and the cursor put in the field, though
        // the texts themselves went to the file.
        ASSERT_TRUE(t.waitfor([&] { return infield(t); }));
        t.type("4\r");
        t.settle();
        EXPECT_FALSE(t.exited());
        t.type(" ");
        EXPECT_TRUE(t.endsclean());
        EXPECT_EQ(t.row(1).find('*'), std::string::npos);
    }
    std::string file = readfile(path);
    ::unlink(path);
    EXPECT_EQ(file, calendarrun(4));
    EXPECT_EQ(file.find('\x1b'), std::string::npos);
}

TEST(Terminal, UnknownOrMissingTermStillPlacesTheText) {
    for (const char* term : {"", "no-such-terminal"}) {
        PtyRun::Options options;
        options.setup.term = term;
        PtyRun t(options);
        ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); })) << term << "\n" << t.screen();
        expectstartscreen(t);
    }
}

TEST(Terminal, TerminalWithoutCapabilitiesGetsTheTextAlone) {
    PtyRun::Options options;
    options.setup.term = "dumb"; // no clear, no cursor addressing
    PtyRun t(options);
    std::string expect = startscreen();
    expect.replace(expect.find('\n'), 1, "\r\n"); // the terminal driver's ONLCR
    ASSERT_TRUE(t.waitfor([&] { return t.received().size() >= expect.size(); }));
    t.type("0\r");
    ASSERT_TRUE(t.exited(3s));
    EXPECT_EQ(t.received(), expect + "0\r\n"); // and the echo of the reply
}

} // namespace
