// Running the real taqvim binary for tests: in a pseudo-terminal whose
// output a terminal emulator (libvterm) renders, or with plain pipes and
// files and no terminal at all.
#pragma once

#include "expected.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace harness {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How a child ended.
struct Exit {
    int code = -1;     // exit status, or -1 when a signal ended it
    int signal = 0;    // the signal that ended it, or 0
    bool hung = false; // still running at the time limit, and killed
    long maxrsskb = 0; // peak resident memory
};

// What the child starts with, besides the terminal or the pipes.
struct Setup {
    std::string term = "xterm";    // "" leaves TERM unset
    std::vector<int> ignored;      // signals the parent leaves ignored
    std::vector<std::string> args; // the command line after the name
    std::vector<std::string> env;  // more NAME=VALUE settings
};

// taqvim on an 80 x 25 pseudo-terminal, as its foreground job: a small
// shell-like parent holds the session, so job control works as in real
// life, and reports taqvim's end as its own.
class PtyRun {
  public:
    struct Options {
        Setup setup;
        std::optional<std::string> stdoutpath; // redirect standard output
        int stdinfd = -1;                      // replace the terminal as stdin
        bool nonblocking = false;              // the terminal left O_NONBLOCK, as crashes leave it
    };
    PtyRun() : PtyRun(Options{}) {}
    explicit PtyRun(const Options& options);
    ~PtyRun();
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    pid_t pid() const { return pid_; } // taqvim itself
    void type(std::string_view keys);

    // Renders output until pred holds or the time runs out; returns pred.
    bool waitfor(const std::function<bool()>& pred, Clock::duration limit = 5s);
    // Renders output for a while, for checks that nothing more happens.
    void settle(Clock::duration span = 300ms);

    const std::string& received() const { return received_; } // every byte, as sent
    std::string row(int r) const;                             // 1-based, all 80 columns
    std::string screen() const; // all rows, one per line, trailing blanks cut
    int cursorcol() const;      // 1-based
    int cursorrow() const;
    bool reverse(int r, int c) const; // the cell is shown in reverse video (standout)

    std::optional<Exit> exited(Clock::duration limit = 0s);
    // taqvim ends within the limit with status 0, and the terminal's
    // settings are those it started with.
    testing::AssertionResult endsclean(Clock::duration limit = 3s);
    bool stopped() const;     // taqvim is stopped by job control
    bool keywaiting() const;  // the terminal is in no-echo, key-at-a-time mode
    termios settings() const; // the terminal's settings, as they are now
    void setsettings(const termios& t);
    int pendinginput() const; // bytes typed that nobody has read
    int statusflags() const;  // the terminal's open file status flags (O_NONBLOCK...)
    // The shell takes the terminal back, as after `bg`, or gives it to
    // taqvim's process group, as `fg` does before its SIGCONT.
    void shelltakesterminal() { jobcontrol('b'); }
    void taqvimtakesterminal() { jobcontrol('f'); }
    termios initial() const { return initial_; }

  private:
    void pump(int timeoutms);
    void jobcontrol(char command);
    pid_t shell_ = -1, pid_ = -1;
    int master_ = -1, slave_ = -1, control_ = -1;
    VTerm* vt_ = nullptr;
    VTermScreen* vs_ = nullptr;
    termios initial_{};
    std::optional<Exit> exit_;
    std::string received_;
};

// taqvim with no controlling terminal. Standard input is a pipe fed
// `input` unless stdinpath names a file to open instead ("" = closed);
// standard output is a pipe read to the end unless stdoutpath names a file
// ("" = closed) or the reader has vanished before the start.
struct PipeOptions {
    Setup setup;
    std::optional<std::string> stdinpath;
    std::optional<std::string> stdoutpath;
    bool vanishedreader = false;
    Clock::duration limit = 10s;
};
struct PipeRun {
    std::string out;
    std::string err;
    Exit exit;
};
PipeRun runpiped(std::string_view input, const PipeOptions& options = {});

// Peak resident memory (kB) of taqvim once it has read all of `input` and
// waits for its key, with no terminal and standard output to /dev/null.
long peakatwait(std::string_view input);

bool sameterminal(const termios& a, const termios& b);

} // namespace harness
