// Faults from outside: signals at the key wait, job control, output that
// cannot be written, and standard input that is odd or enormous. In each
// the terminal comes back as it was and the outcome is the defined one.

#include "harness.h"
#include "proc.h"
#include "terminfo.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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
    // Ignored, it is dropped as it is sent; caught, it would end the program.
    ASSERT_TRUE(t.waitfor([&] { return signalshandled(t.pid(), {SIGTERM}); }));
    EXPECT_EQ(procstate(t.pid()), 'S') << "not at its wait";
    EXPECT_TRUE(t.keywaiting());
    t.type("k");
    EXPECT_TRUE(t.endsclean());
}

TEST(Wait, NonBlockingTerminalStillWaitsForAKey) {
    PtyRun::Options options;
    options.nonblocking = true;
    PtyRun t(options);
    towait(t);
    // Asleep, it waits for input; a read that failed with EAGAIN would
    // have ended the wait without ever sleeping.
    ASSERT_TRUE(t.waitfor([&] { return procstate(t.pid()) == 'S' || t.exited(); }));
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

TEST(Wait, StopBurstsInItsOwnSessionLeaveTheTerminalAsItWas) {
    // In a session of its own (as under setsid(1)) the process group is
    // orphaned: the kernel discards every stop, and each SIGTSTP gives the
    // mode back and takes it up again at once, with SIGCONTs arriving in
    // between. The terminal must end as it began, every time.
    PtyRun::Options options;
    options.setup.nocontrollingterminal = true;
    options.setup.env = {"ASAN_OPTIONS=detect_leaks=0"};
    for (int run = 0; run < 50; ++run) {
        PtyRun t(options);
        towait(t);
        for (int k = 0; k < 100; ++k) {
            ::kill(t.pid(), SIGTSTP);
            ::kill(t.pid(), SIGCONT);
        }
        ASSERT_TRUE(t.waitfor([&] {
            return signalshandled(t.pid(), {SIGTSTP, SIGCONT});
        })) << "run "
            << run;
        ASSERT_TRUE(t.keywaiting()) << "run " << run << ": no shell waits, so the wait goes on";
        t.type("k");
        ASSERT_TRUE(t.endsclean()) << "run " << run;
    }
}

// taqvim, stopped: `bg` continues it behind the shell, whose terminal must
// stay as it was (`behind` runs just after the continue), and `fg` brings
// it back to its wait, which a key ends cleanly.
// `atwait` says when taqvim, continued, is at its wait.
void backgroundthenforeground(PtyRun& t, const std::function<void()>& behind = {},
                              const std::function<bool()>& atwait = {}) {
    t.shelltakesterminal();   // bg: the shell keeps the terminal...
    ::kill(t.pid(), SIGCONT); // ...and the job goes on behind it
    if (behind)
        behind();
    ASSERT_TRUE(t.waitfor([&] {
        // Asleep at its read, or stopped there by SIGTTIN.
        return signalshandled(t.pid(), {SIGCONT, SIGTTIN}) && (!atwait || atwait());
    }));
    EXPECT_TRUE(sameterminal(t.settings(), t.initial())) << "the shell's echo is gone";
    t.taqvimtakesterminal(); // fg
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
        ASSERT_TRUE(t.waitfor([&] { return signalshandled(t.pid(), {SIGTSTP}); }, 2s));
        EXPECT_TRUE(t.keywaiting()) << "no shell waits for the terminal: the wait goes on";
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
    // The number read, taqvim's next sleep is in that write.
    ASSERT_TRUE(t.waitfor([&] { return t.pendinglines() == 0 && procstate(t.pid()) == 'S'; }));
    ASSERT_EQ(t.received().find(errorline), std::string::npos);
    ::kill(t.pid(), SIGTSTP); // ...and Ctrl-Z stops it there, before the wait
    ASSERT_TRUE(t.waitfor([&] { return t.stopped(); }, 2s));
    // Ctrl-Q: the write ends and the wait begins, behind the shell.
    backgroundthenforeground(
        t, [&] { t.holdoutput(false); },
        [&] { return t.received().find(errorline) != std::string::npos; });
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

// Outside text repeated by a message. Whatever it holds, standard error
// must not act on the terminal it reaches: it is UTF-8 with no control
// but the line feed, no C1 control and no control of text direction.
testing::AssertionResult inert(const std::string& err) {
    for (std::size_t at = 0; at < err.size();) {
        auto b = static_cast<unsigned char>(err[at]);
        std::size_t size = b < 0x80                ? 1
                           : b >= 0xC2 && b < 0xE0 ? 2
                           : b >= 0xE0 && b < 0xF0 ? 3
                           : b >= 0xF0 && b < 0xF5 ? 4
                                                   : 0;
        if (size == 0 || at + size > err.size())
            return testing::AssertionFailure() << "not UTF-8 at byte " << at;
        char32_t c = size == 1 ? b : b & (0x7F >> size);
        for (std::size_t i = 1; i < size; ++i) {
            auto next = static_cast<unsigned char>(err[at + i]);
            if ((next & 0xC0) != 0x80)
                return testing::AssertionFailure() << "not UTF-8 at byte " << at;
            c = c << 6 | (next & 0x3F);
        }
        bool control = (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F);
        bool direction = c == 0x061C || c == 0x200E || c == 0x200F ||
                         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (control || direction)
            return testing::AssertionFailure()
                   << "U+" << std::hex << static_cast<unsigned>(c) << " at byte " << std::dec << at;
        at += size;
    }
    return testing::AssertionSuccess();
}

struct Echoed {
    const char* name;
    std::vector<std::string> args;
    std::string input; // standard input, for -f -
    std::string err;   // what standard error holds
};

void PrintTo(const Echoed& c, std::ostream* os) {
    *os << c.name;
}

class OutsideText : public testing::TestWithParam<Echoed> {};

TEST_P(OutsideText, IsQuotedInMessagesWithNothingThatActsOnTheTerminal) {
    const Echoed& c = GetParam();
    PipeRun run = harness::run(c.args, {}, c.input);
    EXPECT_FALSE(run.exit.hung);
    EXPECT_NE(run.exit.code, 0);
    EXPECT_TRUE(inert(run.err)) << run.err;
    EXPECT_EQ(run.err, c.err);
}

const std::string tryhelp = "Try 'taqvim --help'.\n";
const std::string retitle = "\x1b]0;owned\a";
INSTANTIATE_TEST_SUITE_P(
    Messages, OutsideText,
    testing::Values(
        Echoed{"year",
               {retitle},
               "",
               "taqvim: invalid year $'\\033]0;owned\\a': not a whole number\n" + tryhelp},
        Echoed{"month_and_year",
               {"1", retitle},
               "",
               "taqvim: invalid year $'\\033]0;owned\\a': not a whole number\n" + tryhelp},
        Echoed{"language",
               {"-L", "\x1b]0;x\a"},
               "",
               "taqvim: invalid language $'\\033]0;x\\a': use en, fa, prs or ps\n" + tryhelp},
        Echoed{"date", {"-d", "\x1b[6n"}, "", "taqvim: invalid date $'\\033[6n'\n"},
        Echoed{"date_of_a_view", {"-m", "-d", "\x1b[6n"}, "", "taqvim: invalid date $'\\033[6n'\n"},
        Echoed{"csi_character",
               {"\u009b6n"},
               "",
               "taqvim: invalid year $'\\302\\2336n': not a whole number\n" + tryhelp},
        Echoed{"csi_byte",
               {"1", "\2336n"},
               "",
               "taqvim: invalid year $'\\2336n': not a whole number\n" + tryhelp},
        Echoed{"csi_character_in_a_line",
               {"-f", "-"},
               "1404/1/1\n\u009b6n\n",
               "taqvim: -:2: invalid date $'\\302\\2336n'\n"},
        Echoed{"csi_byte_in_a_line",
               {"-f", "-"},
               "\2336n\n",
               "taqvim: -:1: invalid date $'\\2336n'\n"},
        Echoed{"direction_in_a_line",
               {"-f", "-"},
               "\u202e1404/1/1\n",
               "taqvim: -:1: invalid date $'\\u202E1404/1/1'\n"},
        Echoed{"file_name",
               {"-f", "/nonexistent/" + retitle + std::string(100, 'x')},
               "",
               "taqvim: $'/nonexistent/\\033]0;owned\\a" + std::string(100, 'x') +
                   "': No such file or directory\n"},
        Echoed{"long_argument",
               {"-d", std::string(100, 'x') + "\x1b[6n"},
               "",
               "taqvim: invalid date '" + std::string(64, 'x') + "\u2026'\n"},
        Echoed{"short_option", {"-\x1b"}, "", "taqvim: invalid option -- $'\\033'\n" + tryhelp},
        Echoed{"long_option",
               {"--" + retitle},
               "",
               "taqvim: unrecognized option $'--\\033]0;owned\\a'\n" + tryhelp},
        Echoed{"option_argument",
               {"-A", retitle},
               "",
               "taqvim: invalid argument $'\\033]0;owned\\a' for '-A'\n" + tryhelp}),
    [](const auto& info) { return std::string(info.param.name); });

// A TZif file (version 1) of one zone with one time type, written byte by
// byte as RFC 8536 lays it out: anyone can write one and name it in TZ.
class ZoneFile {
  public:
    ZoneFile(std::int32_t utcoffset, const std::string& abbreviation) {
        char pattern[] = "/tmp/taqvim-zone-XXXXXX";
        int fd = ::mkstemp(pattern);
        if (fd < 0)
            throw std::runtime_error("mkstemp failed");
        path_ = pattern;
        std::string bytes = "TZif";
        bytes += std::string(16, '\0'); // version 1, and the reserved bytes
        auto be32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>(v >> shift & 0xFF);
        };
        // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
        for (std::uint32_t count :
             {0u, 0u, 0u, 0u, 1u, static_cast<std::uint32_t>(abbreviation.size() + 1)})
            be32(count);
        be32(static_cast<std::uint32_t>(utcoffset)); // the one type: its offset,
        bytes += '\0';                               // not daylight time,
        bytes += '\0';                               // its abbreviation's index
        bytes += abbreviation;
        bytes += '\0';
        bool written =
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        if (!written)
            throw std::runtime_error("write failed");
    }
    ~ZoneFile() { std::filesystem::remove(path_); }
    std::string setting() const { return "TZ=" + path_; }

  private:
    std::string path_;
};

PipeRun inzone(const std::string& tz, std::vector<std::string> args) {
    return run(std::move(args), {tz}, "", {.zone = ""});
}

TEST(Zone, AnAbbreviationThatIsNoneIsWrittenAsTheOffset) {
    struct Abbreviation {
        std::string text;
        bool shown;
    };
    for (const Abbreviation& a : {Abbreviation{"\x1b]0;owned\a", false},
                                  {"\u009b6n", false},
                                  {"IR", false},
                                  {"IRSTIRST", false},
                                  {"I.S", false},
                                  {"IRST", true},
                                  {"+0330", true},
                                  {"-03", true}}) {
        ZoneFile zone(16200, a.text); // not Iran's, which --nowruz gives anyway
        PipeRun date = inzone(zone.setting(), {"-d", "1404/1/1", "+%Z %z"});
        EXPECT_EQ(date.out, (a.shown ? a.text : "+0430") + " +0430\n") << a.text;
        PipeRun nowruz = inzone(zone.setting(), {"--nowruz", "1405"});
        EXPECT_NE(nowruz.out.find(" " + (a.shown ? a.text : "+0430") + ", local time\n"),
                  std::string::npos)
            << nowruz.out;
        for (const PipeRun& r : {date, nowruz}) {
            EXPECT_EQ(r.exit.code, 0);
            EXPECT_TRUE(inert(r.out + r.err)) << r.out;
        }
    }
}

TEST(Zone, AHugeTZIsNotWrittenWhole) {
    std::string tz = "TZ=" + std::string(120 << 10, 'a');
    for (std::vector<std::string> args :
         {std::vector<std::string>{"-d", "1404/1/1", "+%Z"}, {"--nowruz", "1405"}}) {
        PipeRun r = inzone(tz, args);
        EXPECT_EQ(r.exit.code, 0);
        EXPECT_EQ(r.out.find("aaaaaaa"), std::string::npos) << r.out;
        EXPECT_LT(r.out.size() + r.err.size(), 1024u);
    }
}

TEST(Stdin, MemoryDoesNotFollowTheInput) {
    long small = peakatwait("4\n");
    long big = peakatwait("4" + std::string(32 << 20, 'x') + "\n");
    ASSERT_GT(small, 0);
    EXPECT_LT(big, small + 1024) << "kB at the wait, after 4\\n: " << small;
}

} // namespace
