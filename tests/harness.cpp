#include "harness.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vterm.h>

namespace harness {

namespace {

constexpr int rows = 25, cols = 80;

// The runner may start with a standard descriptor closed (CI gives no
// standard input). A pipe would then take its number, and dup2 onto it
// would leave it close-on-exec: fill the gaps first.
const bool standardopen = [] {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0)
            ::open("/dev/null", O_RDWR);
    return true;
}();

// In the child, just before exec: a clean signal state (the test runner
// may ignore SIGPIPE; taqvim must not inherit that by accident), no core
// files from the fatal-signal tests.
[[noreturn]] void exectaqvim(const Setup& setup) {
    for (int sig = 1; sig < NSIG; ++sig)
        ::signal(sig, SIG_DFL);
    for (int sig : setup.ignored)
        ::signal(sig, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    rlimit nocore{0, 0};
    ::setrlimit(RLIMIT_CORE, &nocore);
    if (setup.term.empty())
        ::unsetenv("TERM");
    else
        ::setenv("TERM", setup.term.c_str(), 1);
    for (const std::string& setting : setup.env)
        ::putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv{const_cast<char*>("taqvim")};
    for (const std::string& arg : setup.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(TAQVIM_BINARY, argv.data());
    std::_Exit(127);
}

Exit decode(int status, const rusage& usage) {
    Exit e;
    if (WIFEXITED(status))
        e.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        e.signal = WTERMSIG(status);
    e.maxrsskb = usage.ru_maxrss;
    return e;
}

// Waits for pid to end; kills it at the limit.
Exit waitexit(pid_t pid, Clock::duration limit) {
    auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, WNOHANG, &usage) == pid)
            return decode(status, usage);
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            Exit e;
            e.hung = true;
            return e;
        }
        std::this_thread::sleep_for(2ms);
    }
}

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
        ::setpgid(0, 0);
        ::tcsetpgrp(slave, ::getpid());
        if (::dup2(stdinfd >= 0 ? stdinfd : slave, 0) < 0 ||
            ::dup2(stdoutfd >= 0 ? stdoutfd : slave, 1) < 0 || ::dup2(slave, 2) < 0)
            std::_Exit(126);
        ::closefrom(3);
        exectaqvim(setup);
    }
    ::setpgid(child, child);
    ::tcsetpgrp(slave, child);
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

// The state letter of a process, from /proc: 'S' sleeping, 'T' stopped...
char procstate(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t paren = line.rfind(')'); // the name in parentheses may hold anything
    return paren != std::string::npos && line.size() > paren + 2 ? line[paren + 2] : '?';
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
    vterm_screen_reset(vs_, 1);

    int outfd = -1;
    if (options.stdoutpath)
        outfd = ::open(options.stdoutpath->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    ::close(master_);
    ::close(slave_);
}

void PtyRun::jobcontrol(char command) {
    if (::write(control_, &command, 1) != 1)
        throw std::runtime_error("the shell has gone");
}

int PtyRun::statusflags() const {
    return ::fcntl(slave_, F_GETFL);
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

bool PtyRun::reverse(int r, int c) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vs_, VTermPos{r - 1, c - 1}, &cell);
    return cell.attrs.reverse != 0;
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
        rusage usage{};
        if (::wait4(shell_, &status, WNOHANG, &usage) == shell_) {
            exit_ = decode(status, usage);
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

void PtyRun::setsettings(const termios& t) {
    ::tcsetattr(slave_, TCSANOW, &t);
}

PipeRun runpiped(std::string_view input, const PipeOptions& options) {
    ::signal(SIGPIPE, SIG_IGN); // a child that stops reading must not end the test
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    if (options.vanishedreader) {
        ::close(out[0]);
        out[0] = -1;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid(); // no controlling terminal: /dev/tty cannot open
        // A scene that cannot be set must not run the program on another.
        auto place = [](const std::optional<std::string>& path, int pipefd, int target, int flags) {
            if (!path) {
                if (::dup2(pipefd, target) < 0)
                    std::_Exit(126);
            } else if (path->empty()) {
                ::close(target);
            } else {
                int fd = ::open(path->c_str(), flags);
                if (fd < 0 || ::dup2(fd, target) < 0)
                    std::_Exit(126);
            }
        };
        place(options.stdinpath, in[0], 0, O_RDONLY);
        place(options.stdoutpath, out[1], 1, O_WRONLY);
        if (::dup2(err[1], 2) < 0)
            std::_Exit(126);
        exectaqvim(options.setup);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);

    PipeRun run;
    auto deadline = Clock::now() + options.limit;
    std::size_t sent = 0;
    int infd = in[1];
    ::fcntl(infd, F_SETFL, O_NONBLOCK);
    bool outopen = out[0] >= 0, erropen = true;
    while ((outopen || erropen || infd >= 0) && Clock::now() < deadline) {
        if (infd >= 0 && sent == input.size()) {
            ::close(infd);
            infd = -1;
        }
        pollfd p[3] = {{outopen ? out[0] : -1, POLLIN, 0},
                       {erropen ? err[0] : -1, POLLIN, 0},
                       {infd, POLLOUT, 0}};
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
        if (p[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            ssize_t n = ::write(infd, input.data() + sent, input.size() - sent);
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            else if (errno != EAGAIN)
                sent = input.size(); // the reader has gone
        }
    }
    for (int fd : {infd, out[0], err[0]})
        if (fd >= 0)
            ::close(fd);
    auto left = deadline - Clock::now();
    run.exit = waitexit(pid, left > 0s ? left : 10ms);
    return run;
}

long peakatwait(std::string_view input) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::dup2(in[0], 0);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        exectaqvim(Setup{});
    }
    // Peak memory is read from /proc while taqvim waits, not from wait4:
    // a forked child's peak includes the test's own pages from before exec.
    std::size_t sent = 0;
    while (sent < input.size()) {
        ssize_t n = ::write(in[1], input.data() + sent, input.size() - sent);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    long peak = -1;
    auto deadline = Clock::now() + 30s;
    while (peak < 0 && Clock::now() < deadline) {
        int unread = 0;
        ::ioctl(in[0], FIONREAD, &unread);
        bool sleeping = procstate(pid) == 'S';
        if (unread == 0 && sleeping) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string field; status >> field;)
                if (field == "VmHWM:")
                    status >> peak;
        } else {
            std::this_thread::sleep_for(5ms);
        }
    }
    ::close(in[0]);
    ::close(in[1]);
    waitexit(pid, 5s);
    return peak;
}

} // namespace harness
