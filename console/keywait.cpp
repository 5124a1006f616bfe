#include "console/keywait.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace console {

namespace {

// What key-wait mode changes, and so all that is ever put back. IXON and
// IEXTEN go too, so that Ctrl-S, Ctrl-Q and Ctrl-V are keys like any other.
constexpr tcflag_t changedlocal = ICANON | ECHO | ISIG | IEXTEN;
constexpr tcflag_t changedinput = IXON;

// Shared with the signal handlers, which may only read them.
int heldfd = -1;
termios saved{};
volatile std::sig_atomic_t holding = 0;

constexpr std::array fatalsignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, fatalsignals.size()> previous{};
struct sigaction previouststp {};
bool tstpcaught = false;

// Async-signal-safe: tcgetattr and tcsetattr only. Fields that someone else
// changed meanwhile are left as they are.
void restoremode() {
    termios now{};
    if (::tcgetattr(heldfd, &now) != 0)
        return;
    now.c_lflag = (now.c_lflag & ~changedlocal) | (saved.c_lflag & changedlocal);
    now.c_iflag = (now.c_iflag & ~changedinput) | (saved.c_iflag & changedinput);
    now.c_cc[VMIN] = saved.c_cc[VMIN];
    now.c_cc[VTIME] = saved.c_cc[VTIME];
    ::tcsetattr(heldfd, TCSANOW, &now);
}

// Also async-signal-safe, for SIGCONT. Starts from the settings as they
// are now: whatever the shell did to them while we were stopped stays.
bool entermode() {
    termios raw{};
    if (::tcgetattr(heldfd, &raw) != 0)
        return false;
    raw.c_lflag &= ~changedlocal;
    raw.c_iflag &= ~changedinput;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return ::tcsetattr(heldfd, TCSANOW, &raw) == 0;
}

void onfatal(int sig) {
    // SA_RESETHAND has already put back the default action; the raised
    // signal is delivered as soon as this handler returns.
    int keep = errno;
    if (holding)
        restoremode();
    ::raise(sig);
    errno = keep;
}

void ontstp(int) {
    int keep = errno;
    if (holding)
        restoremode();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    struct sigaction mine {};
    ::sigaction(SIGTSTP, &dfl, &mine);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::raise(SIGTSTP); // stops here until SIGCONT
    ::sigaction(SIGTSTP, &mine, nullptr);
    if (holding)
        entermode();
    errno = keep;
}

bool ignored(int sig) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

void catchsignals() {
    struct sigaction fatal {};
    fatal.sa_handler = onfatal;
    fatal.sa_flags = SA_RESETHAND;
    sigemptyset(&fatal.sa_mask);
    for (std::size_t k = 0; k < fatalsignals.size(); ++k) {
        ::sigaction(fatalsignals[k], nullptr, &previous[k]);
        if (previous[k].sa_handler != SIG_IGN)
            ::sigaction(fatalsignals[k], &fatal, nullptr);
    }
    tstpcaught = !ignored(SIGTSTP);
    if (tstpcaught) {
        struct sigaction tstp {};
        tstp.sa_handler = ontstp;
        sigemptyset(&tstp.sa_mask);
        ::sigaction(SIGTSTP, &tstp, &previouststp);
    }
}

void releasesignals() {
    for (std::size_t k = 0; k < fatalsignals.size(); ++k)
        ::sigaction(fatalsignals[k], &previous[k], nullptr);
    if (tstpcaught)
        ::sigaction(SIGTSTP, &previouststp, nullptr);
}

} // namespace

KeyWait::KeyWait(int fd) : fd_(fd) {
    if (::tcgetattr(fd, &saved) != 0)
        return; // not a terminal after all: read it as it is
    heldfd = fd;
    catchsignals();
    // Holding is set first: a signal that comes as soon as the mode is in
    // force must find it set. One that comes before restores the fields to
    // the values they still have, which is harmless.
    holding = 1;
    if (!entermode())
        holding = 0;
}

KeyWait::~KeyWait() {
    if (heldfd < 0)
        return;
    if (holding)
        restoremode();
    holding = 0;
    releasesignals();
    heldfd = -1;
}

int KeyWait::readbyte(int poll_ms) {
    for (;;) {
        if (poll_ms >= 0) {
            pollfd p{fd_, POLLIN, 0};
            int r = ::poll(&p, 1, poll_ms);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return -1;
        }
        unsigned char c = 0;
        ssize_t n = ::read(fd_, &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && errno == EINTR)
            continue;
        return -1; // end of input, hang-up or error: stop waiting
    }
}

} // namespace console
