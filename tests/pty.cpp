#include "pty.h"

#include "proc.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

namespace harness {

namespace {

// The output path given could not be opened: the child must not run.
constexpr int failedopen = -2;

// The session leader on the terminal: starts taqvim as the foreground
// process group, tells the test its pid, and ends as taqvim ended. Like a
// job-control shell it can take the terminal back (a byte 'b' on
// `control`, as for `bg`) and give it to taqvim again ('f', as for `fg`).
[[noreturn]] void shell(int slave, int stdinfd, int stdoutfd, const Setup& setup, int report,
                        int control) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::signal(SIGTTOU, SIG_IGN);
    pid_t child = ::fork();
    if (child == 0) {
        if (setup.nocontrollingterminal) {
            if (::setsid() < 0)
                std::_Exit(126);
        } else {
            ::setpgid(0, 0);
            ::tcsetpgrp(slave, ::getpid());
        }
        if (stdoutfd == failedopen || ::dup2(stdinfd >= 0 ? stdinfd : slave, 0) < 0 ||
            ::dup2(stdoutfd >= 0 ? stdoutfd : slave, 1) < 0 || ::dup2(slave, 2) < 0)
            std::_Exit(126);
        ::closefrom(3);
        exectaqvim(setup);
    }
    if (!setup.nocontrollingterminal) { // else the child's setsid would fail
        ::setpgid(child, child);
        ::tcsetpgrp(slave, child);
    }
    [[maybe_unused]] ssize_t n = ::write(report, &child, sizeof child);
    ::close(report);
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            std::_Exit(127);
        pollfd p{control, POLLIN, 0};
        if (::poll(&p, 1, 5) == 1) {
            char c = 0;
            if (::read(control, &c, 1) == 1)
                ::tcsetpgrp(slave, c == 'b' ? ::getpgrp() : child);
            else
                control = -1; // the test has gone; poll just waits now
        }
    }
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::kill(::getpid(), WTERMSIG(status));
    }
    std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

} // namespace

bool sameterminal(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PtyRun::PtyRun(const Options& options) {
    winsize size{rows, cols, 0, 0};
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    ::tcgetattr(slave_, &initial_);
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vs_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(vs_, 1);
    vterm_screen_reset(vs_, 1);

    int outfd = -1;
    if (options.stdoutpath) {
        outfd = ::open(options.stdoutpath->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outfd < 0)
            outfd = failedopen;
    }
    if (options.nonblocking)
        ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);
    int report[2], control[2];
    if (::pipe(report) != 0 || ::pipe(control) != 0)
        throw std::runtime_error("pipe failed");
    shell_ = ::fork();
    if (shell_ == 0) {
        ::close(report[0]);
        ::close(control[1]);
        ::close(master_);
        shell(slave_, options.stdinfd, outfd, options.setup, report[1], control[0]);
    }
    ::close(report[1]);
    ::close(control[0]);
    control_ = control[1];
    if (outfd >= 0)
        ::close(outfd);
    if (::read(report[0], &pid_, sizeof pid_) != sizeof pid_)
        throw std::runtime_error("taqvim did not start");
    ::close(report[0]);
}

PtyRun::~PtyRun() {
    if (!exit_) {
        ::kill(pid_, SIGKILL);
        waitexit(shell_, 5s);
    }
    vterm_free(vt_);
    ::close(control_);
    if (master_ >= 0)
        ::close(master_);
    ::close(slave_);
}

void PtyRun::resize(int r, int c) {
    rows_ = r;
    cols_ = c;
    pump(50); // what was drawn at the old size is rendered at it
    vterm_set_size(vt_, r, c);
    winsize size{static_cast<unsigned short>(r), static_cast<unsigned short>(c), 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyRun::hangup() {
    ::close(master_);
    master_ = -1;
}

void PtyRun::jobcontrol(char command) {
    if (::write(control_, &command, 1) != 1)
        throw std::runtime_error("the shell has gone");
    // The session leader's process group is its pid, as setsid made it.
    pid_t wanted = command == 'b' ? shell_ : pid_;
    if (!waitfor([&] { return foreground() == wanted; }))
        throw std::runtime_error("the shell did not hand the terminal over");
}

pid_t PtyRun::foreground() const {
    return ::tcgetpgrp(master_); // the slave's, as the master sees it
}

int PtyRun::statusflags() const {
    return ::fcntl(slave_, F_GETFL);
}

void PtyRun::holdoutput(bool held) {
    ::tcflow(slave_, held ? TCOOFF : TCOON);
}

void PtyRun::type(std::string_view keys) {
    if (master_ < 0)
        return;
    [[maybe_unused]] ssize_t n = ::write(master_, keys.data(), keys.size());
}

void PtyRun::pump(int timeoutms) {
    pollfd p{master_, POLLIN, 0}; // none after a hangup: poll only waits
    if (::poll(&p, 1, timeoutms) <= 0)
        return;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
        received_.append(buf, static_cast<std::size_t>(n));
    }
}

bool PtyRun::waitfor(const std::function<bool()>& pred, Clock::duration limit) {
    auto deadline = Clock::now() + limit;
    while (!pred()) {
        if (Clock::now() >= deadline)
            return false;
        pump(10);
    }
    return true;
}

void PtyRun::settle(Clock::duration span) {
    auto deadline = Clock::now() + span;
    while (Clock::now() < deadline)
        pump(10);
}

std::string PtyRun::row(int r) const {
    std::string s;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(vs_, VTermPos{r - 1, c}, &cell);
        uint32_t ch = cell.chars[0];
        s += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return s;
}

std::string PtyRun::written(int r) const {
    std::string s, blanks;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(vs_, VTermPos{r - 1, c}, &cell);
        if (cell.chars[0] == 0) {
            blanks += ' '; // kept only if something written follows
            continue;
        }
        s += blanks;
        blanks.clear();
        for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) {
            uint32_t ch = cell.chars[k];
            if (ch < 0x80) {
                s += static_cast<char>(ch);
            } else if (ch < 0x800) {
                s += static_cast<char>(0xC0 | ch >> 6);
                s += static_cast<char>(0x80 | (ch & 0x3F));
            } else if (ch < 0x10000) {
                s += static_cast<char>(0xE0 | ch >> 12);
                s += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
                s += static_cast<char>(0x80 | (ch & 0x3F));
            } else {
                s += static_cast<char>(0xF0 | ch >> 18);
                s += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
                s += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
                s += static_cast<char>(0x80 | (ch & 0x3F));
            }
        }
        // A wide character's second cell holds nothing of its own.
        c += cell.width > 1 ? cell.width - 1 : 0;
    }
    return s;
}

std::string PtyRun::screen() const {
    std::string s;
    for (int r = 1; r <= rows_; ++r) {
        std::string line = row(r);
        line.erase(line.find_last_not_of(' ') + 1);
        s += line + '\n';
    }
    return s;
}

bool PtyRun::reverse(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vs_, VTermPos{r - 1, c - 1}, &cell);
    return cell.attrs.reverse != 0;
}

bool PtyRun::red(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vs_, VTermPos{r - 1, c - 1}, &cell);
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 1;
}

bool PtyRun::cyan(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vs_, VTermPos{r - 1, c - 1}, &cell);
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 6;
}

bool PtyRun::bold(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vs_, VTermPos{r - 1, c - 1}, &cell);
    return cell.attrs.bold != 0;
}

bool PtyRun::underline(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vs_, VTermPos{r - 1, c - 1}, &cell);
    return cell.attrs.underline != 0;
}

int PtyRun::cursorcol() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

int PtyRun::cursorrow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

std::optional<Exit> PtyRun::exited(Clock::duration limit) {
    if (exit_)
        return exit_;
    auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(shell_, &status, WNOHANG) == shell_) {
            exit_ = decode(status);
            settle(50ms);
            return exit_;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        pump(5);
    }
}

testing::AssertionResult PtyRun::endsclean(Clock::duration limit) {
    auto e = exited(limit);
    if (!e)
        return testing::AssertionFailure() << "still running";
    if (e->code != 0)
        return testing::AssertionFailure()
               << "ended with status " << e->code << ", signal " << e->signal;
    if (!sameterminal(settings(), initial_))
        return testing::AssertionFailure() << "terminal settings changed";
    return testing::AssertionSuccess();
}

bool PtyRun::stopped() const {
    return procstate(pid_) == 'T';
}

bool PtyRun::keywaiting() const {
    termios t = settings();
    return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

termios PtyRun::settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

int PtyRun::pendinginput() const {
    // In canonical mode FIONREAD counts only whole lines; look without it.
    termios now = settings(), raw = now;
    raw.c_lflag &= ~ICANON;
    ::tcsetattr(slave_, TCSANOW, &raw);
    int n = 0;
    ::ioctl(slave_, FIONREAD, &n);
    ::tcsetattr(slave_, TCSANOW, &now);
    return n;
}

int PtyRun::pendinglines() const {
    int n = 0;
    ::ioctl(slave_, FIONREAD, &n);
    return n;
}

void PtyRun::setsettings(const termios& t) {
    ::tcsetattr(slave_, TCSANOW, &t);
}

bool infield(const PtyRun& t) {
    return t.cursorrow() == 21 && t.cursorcol() == 50;
}

bool startscreenshown(const PtyRun& t) {
    return t.row(22).find("|-------------------------|") != std::string::npos && infield(t);
}

} // namespace harness
