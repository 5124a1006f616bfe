#include "console/console.h"

#include "console/input.h"
#include "console/keywait.h"
#include "console/reader.h"
#include "console/sink.h"
#include "console/terminfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace console {

namespace {

constexpr int stdinfd = 0, stdoutfd = 1, stderrfd = 2;

struct State {
    Sink text{stdoutfd};
    bool textisterminal = false;
    std::optional<Sink> tty; // the terminal, when it is not standard output
    Sink* control = nullptr; // where screen control goes, if anywhere
    std::optional<Terminfo> terminfo;
    Input input{stdinfd};
    unsigned looks = 0;        // what write() shows
    bool directionset = false; // SCP right-to-left is in force
    Failures failures;
    bool nomemory = false; // nothing more can be made: the messages are the console's own
};

State& state() {
    static State s;
    return s;
}

// Formatted on the stack: output has failed, and this must not. The
// program's words, where it gave them, but once memory has run out.
void reportwritefailed(int err) {
    const State& s = state();
    if (s.failures.writefailed != nullptr && !s.nomemory) {
        s.failures.writefailed(err);
        return;
    }
    char line[256];
    int n = std::snprintf(line, sizeof line, "taqvim: write error: %s\n", std::strerror(err));
    if (n <= 0)
        return;
    std::size_t length = std::min(static_cast<std::size_t>(n), sizeof line - 1); // cut if need be
    [[maybe_unused]] ssize_t written = ::write(stderrfd, line, length);
}

// Returns the errno of a failed write of the text, or 0.
int flushall() {
    State& s = state();
    // A lost control sequence costs only looks; lost text is lost output.
    if (s.tty)
        s.tty->flush();
    return s.text.flush();
}

// Before the program blocks for input, the text so far must be out; if
// it cannot be, there is nothing to wait for.
void flushorend() {
    if (int err = flushall()) {
        reportwritefailed(err);
        std::_Exit(1);
    }
}

// The controlling terminal, on a descriptor above the standard three: were
// standard output closed, the terminal must not quietly take its place.
int opentty() {
    int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || fd > stderrfd)
        return fd;
    int high = ::fcntl(fd, F_DUPFD_CLOEXEC, stderrfd + 1);
    ::close(fd);
    return high;
}

} // namespace

Session::Session(Mode mode) {
    State& s = state();
    int fd = -1;
    if (::isatty(stdoutfd)) {
        fd = stdoutfd;
        s.control = &s.text;
        s.textisterminal = true;
    } else if (mode == Mode::screen && (fd = opentty()) >= 0) {
        s.control = &s.tty.emplace(fd);
    }
    if (s.control != nullptr)
        s.terminfo.emplace(fd);
    if (s.textisterminal)
        s.looks = s.terminfo->looks() & Look::standout;
}

Session::~Session() = default;

Text out;

Text& Text::operator<<(std::string_view s) {
    state().text.append(s);
    return *this;
}

Text& Text::operator<<(long n) {
    char digits[24];
    int k = std::snprintf(digits, sizeof digits, "%ld", n);
    state().text.append({digits, static_cast<std::size_t>(k > 0 ? k : 0)});
    return *this;
}

void clrscr() {
    State& s = state();
    if (s.control != nullptr)
        s.terminfo->clear(*s.control);
}

void gotoxy(short col, short row) {
    State& s = state();
    if (s.control != nullptr)
        s.terminfo->moveto(*s.control, col, row);
}

void freshline() {
    State& s = state();
    if (s.control != nullptr)
        s.terminfo->freshline(*s.control);
}

// ECMA-48 SCP: CSI Ps1 SP k; 2 is right to left, 0 the default.
constexpr std::string_view scprighttoleft = "\x1b[2 k";
constexpr std::string_view scpdefault = "\x1b[0 k";

void setlooks(Colour when) {
    State& s = state();
    s.looks = 0;
    if (when == Colour::never || (when == Colour::automatic && !s.textisterminal))
        return;
    // Into a pipe or a file, plain SGR: the terminal that shows it later
    // is not the one TERM names, if any.
    if (!s.textisterminal)
        s.terminfo.emplace();
    s.looks = s.terminfo->looks();
    const char* nocolour = std::getenv("NO_COLOR");
    if (when == Colour::automatic && nocolour != nullptr && *nocolour != '\0')
        s.looks &= ~static_cast<unsigned>(Look::red | Look::cyan | Look::dim);
}

unsigned looks() {
    return state().looks;
}

void write(std::string_view text, unsigned looks) {
    State& s = state();
    looks &= s.looks;
    if (looks != 0)
        s.terminfo->begin(s.text, looks);
    s.text.append(text);
    if (looks != 0)
        s.terminfo->end(s.text, looks);
}

void righttoleft() {
    State& s = state();
    const char* term = std::getenv("TERM");
    if (s.textisterminal && s.terminfo->described() && term != nullptr &&
        std::string_view(term) != "dumb" && !s.directionset) {
        s.text.append(scprighttoleft);
        s.directionset = true;
    }
}

bool outputisterminal() {
    return state().textisterminal;
}

void complain(std::string_view message) {
    // What was written before the message stands before it, also where
    // both streams go to one file (2>&1). A failed write is reported at
    // the end, as ever.
    flushall();
    // The whole message is offered to one write(2), however long: only a
    // write that the kernel cuts short, or a descriptor left non-blocking,
    // makes more than one.
    while (!message.empty()) {
        ssize_t n = ::write(stderrfd, message.data(), message.size());
        if (n > 0) {
            message.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{stderrfd, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else if (n == 0 || errno != EINTR) {
            return; // nowhere left to say it
        }
    }
}

bool erroristerminal() {
    static const bool terminal = ::isatty(stderrfd) != 0;
    return terminal;
}

std::string framedrighttoleft(std::string_view message) {
    const char* term = std::getenv("TERM");
    if (!erroristerminal() || term == nullptr || *term == '\0' || std::string_view(term) == "dumb")
        return std::string(message);
    std::string framed(scprighttoleft);
    framed += message;
    framed += scpdefault;
    return framed;
}

void sayfailures(const Failures& failures) {
    state().failures = failures;
}

Reading readnumber() {
    flushorend();
    return console::readnumber(state().input);
}

int getch() {
    flushorend();
    if (!::isatty(stdinfd))
        return state().input.get();
    KeyWait wait(stdinfd);
    return wait.readkey();
}

bool drain() {
    State& s = state();
    if (s.textisterminal)
        s.text.flush();
    return s.text.error() == 0;
}

Sink& outputsink() {
    return state().text;
}

void outofmemory() {
    // Nothing here allocates: the sinks' buffers are their own, and the
    // program's words were made before they were needed.
    State& s = state();
    s.nomemory = true;
    int status = finish();
    complain(s.failures.outofmemory.empty() ? "taqvim: memory exhausted\n"
                                            : s.failures.outofmemory);
    std::_Exit(status != 0 ? status : 1);
}

int finish() {
    State& s = state();
    if (s.directionset) {
        s.text.append(scpdefault);
        s.directionset = false;
    }
    int err = flushall();
    if (err != 0) {
        reportwritefailed(err);
        return 1;
    }
    return 0;
}

} // namespace console
