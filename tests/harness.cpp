#include "harness.h"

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
#include <thread>
#include <unistd.h>
#include <vterm.h>

namespace harness {

namespace {

constexpr int rows = 25, cols = 80;

[[noreturn]] void execprogram(const std::string& term) {
    ::signal(SIGPIPE, SIG_DFL); // the test runner may ignore it; taqvim must not inherit that
    if (term.empty())
        ::unsetenv("TERM");
    else
        ::setenv("TERM", term.c_str(), 1);
    ::execl(TAQVIM_BINARY, "taqvim", static_cast<char*>(nullptr));
    std::_Exit(127);
}

Exit decode(int status) {
    Exit e;
    if (WIFEXITED(status))
        e.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        e.signal = WTERMSIG(status);
    return e;
}

} // namespace

Exit waitexit(pid_t pid, Clock::duration limit) {
    auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return decode(status);
        if (r < 0)
            return {};
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {-1, -1}; // hung
        }
        std::this_thread::sleep_for(2ms);
    }
}

bool sameterminal(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PtyRun::PtyRun(Options options) {
    winsize size{rows, cols, 0, 0};
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    ::tcgetattr(slave_, &initial_);
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vs_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(vs_, 1);

    pid_ = ::fork();
    if (pid_ == 0) {
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        ::dup2(options.stdinfd >= 0 ? options.stdinfd : slave_, 0);
        int out = slave_;
        if (options.stdoutfile)
            out = ::open(options.stdoutfile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(slave_, 2);
        ::closefrom(3);
        execprogram(options.term);
    }
}

PtyRun::~PtyRun() {
    if (!exit_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    vterm_free(vt_);
    ::close(master_);
    ::close(slave_);
}

void PtyRun::type(std::string_view keys) {
    [[maybe_unused]] ssize_t n = ::write(master_, keys.data(), keys.size());
}

void PtyRun::pump(int timeoutms) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutms) <= 0)
        return;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0)
        vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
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
    for (int c = 0; c < cols; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(vs_, VTermPos{r - 1, c}, &cell);
        uint32_t ch = cell.chars[0];
        s += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return s;
}

std::string PtyRun::screen() const {
    std::string s;
    for (int r = 1; r <= rows; ++r) {
        std::string line = row(r);
        line.erase(line.find_last_not_of(' ') + 1);
        s += line + '\n';
    }
    return s;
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
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exit_ = decode(status);
            settle(50ms);
            return exit_;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        pump(5);
    }
}

termios PtyRun::settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

PipeRun runpiped(std::string_view input, Clock::duration limit) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid(); // no controlling terminal: /dev/tty cannot open
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        execprogram("xterm");
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);

    PipeRun run;
    auto deadline = Clock::now() + limit;
    std::size_t sent = 0;
    int infd = in[1];
    if (input.empty()) {
        ::close(infd);
        infd = -1;
    }
    bool outopen = true, erropen = true;
    while ((outopen || erropen) && Clock::now() < deadline) {
        pollfd p[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {infd, POLLOUT, 0}};
        if (::poll(p, 3, 10) < 0)
            continue;
        char buf[65536];
        for (int k = 0; k < 2; ++k) {
            if (!(p[k].revents & (POLLIN | POLLHUP)))
                continue;
            ssize_t n = ::read(p[k].fd, buf, sizeof buf);
            if (n > 0)
                (k == 0 ? run.out : run.err).append(buf, static_cast<std::size_t>(n));
            else
                (k == 0 ? outopen : erropen) = false;
        }
        if (infd >= 0 && (p[2].revents & (POLLOUT | POLLERR))) {
            ssize_t n = ::write(infd, input.data() + sent, input.size() - sent);
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN) {
                sent = input.size();
            }
            if (sent == input.size()) {
                ::close(infd);
                infd = -1;
            }
        }
    }
    if (infd >= 0)
        ::close(infd);
    ::close(out[0]);
    ::close(err[0]);
    auto left = deadline - Clock::now();
    run.exit = waitexit(pid, left > 0s ? left : 10ms);
    run.hung = run.exit.signal == -1 || outopen;
    return run;
}

} // namespace harness
