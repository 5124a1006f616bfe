// Running the real taqvim binary for tests: in a pseudo-terminal whose
// output a terminal emulator (libvterm) renders, or with plain pipes and
// files and no terminal at all.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <termios.h>

#include "expected.h"

struct VTerm;
struct VTermScreen;

namespace harness {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How a child exited: a status or a signal; nullopt while it runs.
struct Exit {
    int code = -1;   // exit status, or -1
    int signal = 0;  // the signal that ended it, or 0
};

// A child in a new session, on an 80 x 25 pseudo-terminal (TERM=xterm).
class PtyRun {
  public:
    struct Options {
        std::optional<std::string> stdoutfile; // redirect standard output
        int stdinfd = -1;                      // replace the terminal as stdin
        std::string term = "xterm";
    };
    PtyRun() : PtyRun(Options{}) {}
    explicit PtyRun(Options options);
    ~PtyRun();

    pid_t pid() const { return pid_; }
    void type(std::string_view keys);

    // Renders output until pred holds or the time runs out; returns pred.
    bool waitfor(const std::function<bool()>& pred, Clock::duration limit = 5s);
    // Renders output for a while, for checks that nothing more happens.
    void settle(Clock::duration span = 300ms);

    std::string row(int r) const; // 1-based, all 80 columns
    std::string screen() const;   // all rows, one per line, trailing blanks cut
    int cursorcol() const;        // 1-based
    int cursorrow() const;

    std::optional<Exit> exited(Clock::duration limit = 0s);
    termios settings() const; // the terminal's settings, as they are now
    termios initial() const { return initial_; }

  private:
    void pump(int timeoutms);
    pid_t pid_ = -1;
    int master_ = -1, slave_ = -1;
    VTerm* vt_ = nullptr;
    VTermScreen* vs_ = nullptr;
    termios initial_{};
    std::optional<Exit> exit_;
};

// A child with no controlling terminal, standard input a pipe fed input,
// standard output a pipe read to the end.
struct PipeRun {
    std::string out;
    std::string err;
    Exit exit;
    bool hung = false; // had to be killed
};
PipeRun runpiped(std::string_view input, Clock::duration limit = 10s);

bool sameterminal(const termios& a, const termios& b);
Exit waitexit(pid_t pid, Clock::duration limit);

} // namespace harness
