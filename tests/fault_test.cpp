// Faults from outside: signals at the key wait, job control, output that
// cannot be written, and standard input that is odd or enormous. In each
// the terminal comes back as it was and the outcome is the defined one.

#include "harness.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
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

TEST(Wait, ContinuedInTheBackgroundLeavesTheTerminalToTheShell) {
    PtyRun::Options options;
    options.setup.ignored = {SIGTTOU}; // some shells and scripts leave it so
    PtyRun t(options);
    towait(t);
    ::kill(t.pid(), SIGTSTP);
    ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
    t.shelltakesterminal(); // bg: the shell keeps the terminal...
    t.settle(50ms);
    ::kill(t.pid(), SIGCONT); // ...and the job goes on behind it
    t.settle();
    EXPECT_TRUE(sameterminal(t.settings(), t.initial())) << "the shell's echo is gone";
    t.taqvimtakesterminal(); // fg
    t.settle(50ms);
    ::kill(t.pid(), SIGCONT);
    ASSERT_TRUE(t.waitfor([&] { return t.keywaiting(); }, 2s));
    t.type("k");
    EXPECT_TRUE(t.endsclean());
}

TEST(Wait, StopGivesTheTerminalBackAndContinueTakesItAgain) {
    PtyRun t;
    towait(t);
    ::kill(t.pid(), SIGTSTP);
    ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
    EXPECT_TRUE(sameterminal(t.settings(), t.initial())); // echo is back while stopped
    ::kill(t.pid(), SIGCONT);
    ASSERT_TRUE(t.waitfor([&] { return t.keywaiting(); }, 2s));
    t.type("k");
    EXPECT_TRUE(t.endsclean());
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
                    Fault{"vanished_reader", output(std::nullopt, true), "", -1, SIGPIPE}),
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

TEST(Stdin, MegabytesOfInputGiveTheDefinedOutcome) {
    constexpr std::size_t megabytes = 16 << 20;
    for (std::string input :
         {"4" + std::string(megabytes, 'x') + "\nk", std::string(megabytes, '\n') + "4\nk",
          std::string(megabytes, '9') + "\nk"}) {
        PipeOptions o;
        o.limit = 60s;
        PipeRun run = runpiped(input, o);
        EXPECT_FALSE(run.exit.hung);
        EXPECT_EQ(run.exit.code, 0);
        EXPECT_EQ(run.out, input[1] == '9' ? errorrun() : calendarrun(4));
    }
}

TEST(Stdin, MemoryDoesNotFollowTheInput) {
    long small = peakatwait("4\n");
    long big = peakatwait("4" + std::string(32 << 20, 'x') + "\n");
    ASSERT_GT(small, 0);
    EXPECT_LT(big, small + 1024) << "kB at the wait, after 4\\n: " << small;
}

} // namespace
