// taqvim on a pseudo-terminal whose output a terminal emulator (libvterm)
// renders, as a user would see it.
#pragma once

#include "spawn.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <termios.h>

struct VTerm;
struct VTermScreen;

namespace harness {

// The terminal's size.
inline constexpr int rows = 25, cols = 80;

// taqvim on a rows x cols pseudo-terminal, as its foreground job: a small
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
    void holdoutput(bool held); // as Ctrl-S and Ctrl-Q do: writes to the terminal block
    // The window becomes r x c (taqvim gets SIGWINCH); row() and screen()
    // read that many.
    void resize(int r, int c);
    // The terminal goes, as when its window is closed.
    void hangup();

    // Renders output until pred holds or the time runs out; returns pred.
    bool waitfor(const std::function<bool()>& pred, Clock::duration limit = 5s);
    // Renders output for a while, for checks that nothing more happens.
    void settle(Clock::duration span = 300ms);

    const std::string& received() const { return received_; } // every byte, as sent
    std::string row(int r) const;                             // 1-based, every column
    std::string screen() const; // all rows, one per line, trailing blanks cut
    // A row's characters in UTF-8 up to its last cell written: blanks
    // written count, cells cleared or never written after them do not. It
    // is the line as a terminal that reorders its rows holds it.
    std::string written(int r) const;
    int cursorcol() const; // 1-based
    int cursorrow() const;
    bool reverse(int r, int c) const; // the cell is shown in reverse video (standout)
    bool red(int r, int c) const;     // its foreground is colour 1
    bool cyan(int r, int c) const;    // its foreground is colour 6
    bool bold(int r, int c) const;
    bool underline(int r, int c) const;

    std::optional<Exit> exited(Clock::duration limit = 0s);
    // taqvim ends within the limit with status 0, and the terminal's
    // settings are those it started with.
    testing::AssertionResult endsclean(Clock::duration limit = 3s);
    bool stopped() const;     // taqvim is stopped by job control
    bool keywaiting() const;  // the terminal is in no-echo, key-at-a-time mode
    termios settings() const; // the terminal's settings, as they are now
    void setsettings(const termios& t);
    int pendinginput() const; // bytes typed that nobody has read
    // Bytes of whole lines typed that nobody has read, looked at without
    // touching the settings: in canonical mode, as line reading has it.
    int pendinglines() const;
    pid_t foreground() const; // the terminal's foreground process group
    int statusflags() const;  // the terminal's open file status flags (O_NONBLOCK...)
    // The shell takes the terminal back, as after `bg`, or gives it to
    // taqvim's process group, as `fg` does before its SIGCONT; each returns
    // once the terminal's foreground is so.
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
    int rows_ = rows, cols_ = cols;
};

bool sameterminal(const termios& a, const termios& b);

// The cursor stands in the menu's field (column 50, row 21), where it is
// left once the start screen is drawn.
bool infield(const PtyRun& t);
// The start screen is drawn on the terminal and the cursor is in its field.
bool startscreenshown(const PtyRun& t);

} // namespace harness
