// Faults from outside: signals at the key wait, job control, output that
// cannot be written, and standard input that is odd or enormous. In each
// the terminal comes back as it was and the outcome is the defined one.

#include "harness.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using namespace harness;

// taqvim on a terminal, at its final wait (after the error line).
void towait(PtyRun& t) {
    ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
    t.type("8\r");
    ASSERT_TRUE(t.waitfor([&] { return t.keywaiting(); }));
}

class AtTheWait : public testing::TestWithParam<int> {};

TEST_P(AtTheWait, SignalRestoresTheTerminalAndEndsTheProgramByIt) {
    int sig = GetParam();
    PtyRun t;
    towait(t);
    ::kill(t.pid(), sig);
    auto e = t.exited(1s);
    ASSERT_TRUE(e) << strsignal(sig);
    EXPECT_EQ(e->signal, sig);
    EXPECT_TRUE(sameterminal(t.settings(), t.initial()));
}

// Every signal whose default action ends a process, real-time ones too.
INSTANTIATE_TEST_SUITE_P(Signals, AtTheWait,
                         testing::Values(SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS,
                                         SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,
                                         SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                         SIGIO, SIGPWR, SIGSYS, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX),
                         [](const auto& info) {
                             const char* name = sigabbrev_np(info.param);
                             return name ? std::string(name) : "RT" + std::to_string(info.param);
                         });

TEST(Wait, SignalTheParentIgnoredStaysIgnored) {
    PtyRun::Options options;
    options.setup.ignored = {SIGTERM};
    PtyRun t(options);
    towait(t);
    ::kill(t.pid(), SIGTERM);
    t.settle();
    EXPECT_FALSE(t.exited());
    EXPECT_TRUE(t.keywaiting());
    t.type("k");
    EXPECT_TRUE(t.endsclean());
}

TEST(Wait, NonBlockingTerminalStillWaitsForAKey) {
    PtyRun::Options options;
    options.nonblocking = true;
    PtyRun t(options);
    towait(t);
    t.settle();
    EXPECT_FALSE(t.exited()) << "the wait ended without a key";
    t.type("k");
    EXPECT_TRUE(t.endsclean());
    // The flag belongs to the open file that the parent shares.
    EXPECT_TRUE(t.statusflags() & O_NONBLOCK);
}

TEST(Wait, StopsAndContinuesAsTheKeyArrivesLeaveTheTerminalAsItWas) {
    // The wait ends while stops and continues rain on it; however they fall,
    // the terminal must end as it began. The rain is bounded, and then
    // continues alone follow, so the program can always finish.
    PtyRun::Options options;
    // Under the sanitizers the leak checker stops the program at its end
    // to scan it, and stops and continues sent then wedge that scan.
    options.setup.env = {"ASAN_OPTIONS=detect_leaks=0"};
    for (int run = 0; run < 60; ++run) {
        PtyRun t(options);
        towait(t);
        t.type("k");
        for (int burst = 0; burst < 200 && !t.exited(); ++burst) {
            ::kill(t.pid(), SIGTSTP);
            ::kill(t.pid(), SIGCONT);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        auto deadline = Clock::now() + 3s;
        while (!t.exited(5ms) && Clock::now() < deadline)
            ::kill(t.pid(), SIGCONT);
        ASSERT_TRUE(t.exited()) << "run " << run;
        ASSERT_TRUE(sameterminal(t.settings(), t.initial())) << "run " << run;
    }
}

// taqvim, stopped: `bg` continues it behind the shell, whose terminal must
// stay as it was (`behind` runs just after the continue), and `fg` brings
// it back to its wait, which a key ends cleanly.
void backgroundthenforeground(PtyRun& t, const std::function<void()>& behind = {}) {
    t.shelltakesterminal(); // bg: the shell keeps the terminal...
    t.settle(50ms);
    ::kill(t.pid(), SIGCONT); // ...and the job goes on behind it
    if (behind)
        behind();
    t.settle();
    EXPECT_TRUE(sameterminal(t.settings(), t.initial())) << "the shell's echo is gone";
    t.taqvimtakesterminal(); // fg
    t.settle(50ms);
    ::kill(t.pid(), SIGCONT);
    ASSERT_TRUE(t.waitfor([&] { return t.keywaiting(); }, 2s));
    t.type("k");
    EXPECT_TRUE(t.endsclean());
}

TEST(Wait, ContinuedInTheBackgroundLeavesTheTerminalToTheShell) {
    PtyRun::Options options;
    options.setup.ignored = {SIGTTOU}; // some shells and scripts leave it so
    PtyRun t(options);
    towait(t);
    ::kill(t.pid(), SIGTSTP);
    ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
    backgroundthenforeground(t);
}

class StopAndContinue : public testing::TestWithParam<bool> {};

// With a controlling terminal the stop is a real one. Without one (its own
// session, as under setsid(1)) the process group is orphaned, so the kernel
// does not stop it, and no shell is waiting for the terminal: the wait
// goes on in key-wait mode.
TEST_P(StopAndContinue, GiveTheTerminalBackAndTakeItAgain) {
    bool controlling = GetParam();
    PtyRun::Options options;
    options.setup.nocontrollingterminal = !controlling;
    PtyRun t(options);
    towait(t);
    ::kill(t.pid(), SIGTSTP);
    if (controlling) {
        ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
        EXPECT_TRUE(sameterminal(t.settings(), t.initial())); // echo is back while stopped
    } else {
        t.settle(100ms);
    }
    ::kill(t.pid(), SIGCONT);
    ASSERT_TRUE(t.waitfor([&] { return t.keywaiting(); }, 2s));
    t.type("k");
    EXPECT_TRUE(t.endsclean());
}

INSTANTIATE_TEST_SUITE_P(Wait, StopAndContinue, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "controlling_terminal" : "no_controlling_terminal");
});

TEST(Wait, StoppedBeforeItAndContinuedInTheBackgroundLeavesTheShellsTerminal) {
    PtyRun t;
    ASSERT_TRUE(t.waitfor([&] { return startscreenshown(t); }));
    t.holdoutput(true); // Ctrl-S: the error screen's write blocks...
    t.type("8\r");
    t.settle(200ms);
    ::kill(t.pid(), SIGTSTP); // ...and Ctrl-Z stops it there, before the wait
    ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
    // Ctrl-Q: the write ends and the wait begins, behind the shell.
    backgroundthenforeground(t, [&] { t.holdoutput(false); });
}

TEST(Wait, ReaderDownstreamKeepsTheModeItSet) {
    int feed[2];
    ASSERT_EQ(::pipe(feed), 0);
    PtyRun::Options options;
    options.stdinfd = feed[0];
    PtyRun t(options);
    ::close(feed[0]);

    termios reader = t.initial(); // the mode a pager downstream would set
    reader.c_lflag &= ~(ICANON | ECHO);
    t.setsettings(reader);
    ASSERT_EQ(::write(feed[1], "4\n", 2), 2);
    ASSERT_TRUE(t.waitfor([&] { return t.row(rows).find("END") != std::string::npos; }));
    reader.c_cc[VMIN] = 0; // the reader changes its mode while taqvim waits
    t.setsettings(reader);
    ASSERT_EQ(::write(feed[1], "k", 1), 1);
    auto e = t.exited(3s);
    ::close(feed[1]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 0);
    EXPECT_TRUE(sameterminal(t.settings(), reader));
}

TEST(Wait, UnwritableOutputOnATerminalIsReportedWithTheTerminalIntact) {
    PtyRun::Options options;
    options.stdoutpath = "/dev/full";
    PtyRun t(options);
    auto e = t.exited(3s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 1);
    std::string shown; // rows joined: the line may wrap where the cursor was
    for (int r = 1; r <= rows; ++r)
        shown += t.row(r);
    EXPECT_NE(shown.find("taqvim: write error: No space left on device"), std::string::npos)
        << t.screen();
    EXPECT_TRUE(sameterminal(t.settings(), t.initial()));
}

// A terminfo description compiled with tic into a directory of its own,
// for TERMINFO: outside input, which anyone can craft.
class CompiledTerminfo {
  public:
    CompiledTerminfo(const std::string& name, const std::string& caps) {
        char pattern[] = "/tmp/taqvim-terminfo-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        std::string source = dir_ + "/source";
        std::ofstream(source) << name << "|crafted for a test,\n\t" << caps << ",\n";
        std::string command = "tic -o " + dir_ + " " + source + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("tic failed on " + caps);
    }
    ~CompiledTerminfo() { std::filesystem::remove_all(dir_); }
    std::string setting() const { return "TERMINFO=" + dir_; }

  private:
    std::string dir_;
};

// The menu on a terminal so described, answered with Exit: every byte the
// terminal got, and how the program ended.
std::pair<std::string, std::optional<Exit>> menuonterminal(const std::string& caps) {
    const std::string name = "taqvim-crafted";
    CompiledTerminfo terminfo(name, caps);
    PtyRun::Options options;
    options.setup.term = name;
    options.setup.env = {terminfo.setting()};
    PtyRun t(options);
    const std::string lastrow = "| Enter Number =       [ ]||-------------------------|";
    EXPECT_TRUE(t.waitfor([&] { return t.received().ends_with(lastrow); })) << t.received();
    t.type("0\r");
    auto e = t.exited(3s);
    return {t.received(), e};
}

class HostileTerminfo : public testing::TestWithParam<const char*> {};

// A cursor_address that asks for parameters the program does not pass
// (%p3 and beyond, %s, which would read a pointer) is treated as absent:
// the terminal gets exactly what it would without one.
TEST_P(HostileTerminfo, CursorAddressIsRefusedAsIfAbsent) {
    const std::string plain = "clear=\\E[H\\E[2J, cr=\\r, ind=\\n";
    auto [expected, e0] = menuonterminal(plain);
    ASSERT_TRUE(e0 && e0->code == 0);
    auto [got, e] = menuonterminal(plain + ", cup=" + GetParam());
    ASSERT_TRUE(e) << "still running";
    EXPECT_EQ(e->signal, 0) << strsignal(e->signal);
    EXPECT_EQ(e->code, 0);
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Crafted, HostileTerminfo,
                         testing::Values("\\E[%i%p1%d;%p2%dH%p3%s", "\\E[%p1%s;%p2%dH",
                                         "\\E[%i%p1%d;%p2%dH%p5%s", "\\E[%p1%d;%p2%d;%p9%dH",
                                         "\\E[%p1%d;%p2%d%p3%:-9sH"),
                         [](const auto& info) { return "cup_" + std::to_string(info.index); });

struct Fault {
    const char* name;
    PipeOptions options;
    std::string err;
    int code;
    int signal;
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

PipeOptions output(std::optional<std::string> path, bool vanished = false,
                   std::vector<int> ignored = {}) {
    PipeOptions o;
    o.stdoutpath = std::move(path);
    o.vanishedreader = vanished;
    o.setup.ignored = std::move(ignored);
    return o;
}

PipeOptions stalled(std::vector<std::string> args) {
    PipeOptions o;
    o.setup.args = std::move(args);
    o.setup.writesmakenoprogress = true;
    o.limit = 5s;
    return o;
}

class LostOutput : public testing::TestWithParam<Fault> {};

TEST_P(LostOutput, IsNeverReportedAsSuccess) {
    const Fault& f = GetParam();
    PipeRun run = runpiped("4\nk", f.options);
    EXPECT_FALSE(run.exit.hung);
    EXPECT_EQ(run.err, f.err);
    EXPECT_EQ(run.exit.code, f.code);
    EXPECT_EQ(run.exit.signal, f.signal);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LostOutput,
    testing::Values(Fault{"full_device", output("/dev/full"),
                          "taqvim: write error: No space left on device\n", 1, 0},
                    Fault{"closed_stdout", output(""), "taqvim: write error: Bad file descriptor\n",
                          1, 0},
                    Fault{"vanished_reader_sigpipe_ignored", output(std::nullopt, true, {SIGPIPE}),
                          "taqvim: write error: Broken pipe\n", 1, 0},
                    Fault{"vanished_reader", output(std::nullopt, true), "", -1, SIGPIPE},
                    Fault{"write_makes_no_progress", stalled({}),
                          "taqvim: write error: Input/output error\n", 1, 0},
                    Fault{"write_makes_no_progress_year_view", stalled({"1404"}),
                          "taqvim: write error: Input/output error\n", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct OddInput {
    const char* name;
    std::optional<std::string> stdinpath;
};

void PrintTo(const OddInput& c, std::ostream* os) {
    *os << c.name;
}

class Stdin : public testing::TestWithParam<OddInput> {};

TEST_P(Stdin, WithoutANumberMeansExit) {
    PipeOptions o;
    o.stdinpath = GetParam().stdinpath;
    PipeRun run = runpiped("", o);
    EXPECT_FALSE(run.exit.hung);
    EXPECT_EQ(run.exit.code, 0);
    EXPECT_EQ(run.out, startscreen());
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Odd, Stdin,
                         testing::Values(OddInput{"dev_null", "/dev/null"}, OddInput{"closed", ""},
                                         OddInput{"directory", "/"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HugeInput {
    const char* name;
    std::string input;
    bool refused; // the error screen, else the calendar for Tuesday
};

void PrintTo(const HugeInput& c, std::ostream* os) {
    *os << c.name;
}

class Megabytes : public testing::TestWithParam<HugeInput> {};

TEST_P(Megabytes, OfInputGiveTheDefinedOutcome) {
    PipeOptions o;
    o.limit = 60s;
    PipeRun run = runpiped(GetParam().input, o);
    EXPECT_FALSE(run.exit.hung);
    EXPECT_EQ(run.exit.code, 0);
    EXPECT_EQ(run.out, GetParam().refused ? errorrun() : calendarrun(4));
}

constexpr std::size_t megabytes = 16 << 20;
INSTANTIATE_TEST_SUITE_P(
    Stdin, Megabytes,
    testing::Values(
        HugeInput{"long_line_after_the_number", "4" + std::string(megabytes, 'x') + "\nk", false},
        HugeInput{"empty_lines_before_it", std::string(megabytes, '\n') + "4\nk", false},
        HugeInput{"a_number_of_megabytes", std::string(megabytes, '9') + "\nk", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stdin, MemoryDoesNotFollowTheInput) {
    long small = peakatwait("4\n");
    long big = peakatwait("4" + std::string(32 << 20, 'x') + "\n");
    ASSERT_GT(small, 0);
    EXPECT_LT(big, small + 1024) << "kB at the wait, after 4\\n: " << small;
}

} // namespace
