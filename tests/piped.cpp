/*
 * Starts the program without a terminal, feeds its input and gathers its output, exit and memory
 * use. run() turns its arguments into options for runpiped(), which forks, then writes and reads
 * by turns in one poll loop so that neither side blocks the other on a full pipe, and last waits
 * for the child in the time that is left. A separate path catches the child waiting for input to
 * read its peak memory. The rest are small helpers for commands and text.
 */
#include "piped.h"

#include "proc.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace harness {

PipeRun runpiped(std::string_view input, const PipeOptions& options) {
    ::signal(SIGPIPE, SIG_IGN); // a child that stops reading must not end the test
    // Standard error is a packet socket, so that each write(2) the program
    // makes arrives as a message of its own and can be counted.
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) ||
        ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, err))
        throw std::runtime_error("pipe failed");
    if (options.vanishedreader) {
        ::close(out[0]);
        // Closed before the fork, the read end is held by no process, so the program's writes meet
        // a broken pipe. The -1 keeps the loop and the closing below from using it.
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
        if (::dup2(options.errtoout ? out[1] : err[1], 2) < 0)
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
        // Closing the write end is how the program sees end of input; an empty input closes it on
        // the first pass.
        if (infd >= 0 && sent == input.size()) {
            ::close(infd);
            infd = -1;
        }
        // poll ignores entries with a negative descriptor, so finished streams drop out. The 10 ms
        // limit brings the loop back to its deadline when nothing happens.
        pollfd p[3] = {{outopen ? out[0] : -1, POLLIN, 0},
                       {erropen ? err[0] : -1, POLLIN, 0},
                       {infd, POLLOUT, 0}};
        if (::poll(p, 3, 10) < 0)
            continue;
        char buf[65536];
        for (int k = 0; k < 2; ++k) {
            if (!(p[k].revents & (POLLIN | POLLHUP)))
                continue;
            // One read takes one message from the error socket, which keeps the writes apart in
            // errwrites. A return of 0 or less ends the stream.
            ssize_t n = ::read(p[k].fd, buf, sizeof buf);
            if (n > 0 && k == 1)
                run.errwrites.emplace_back(buf, static_cast<std::size_t>(n));
            if (n > 0)
                (k == 0 ? run.out : run.err).append(buf, static_cast<std::size_t>(n));
            else
                (k == 0 ? outopen : erropen) = false;
        }
        if (p[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            // A full pipe gives EAGAIN and is tried again on a later pass; after other errors the
            // input counts as sent, so the next pass closes the pipe.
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
    // Even when the loop used up the whole limit, the child gets 10 ms to be waited for.
    run.exit = waitexit(pid, left > 0s ? left : 10ms);
    return run;
}

std::vector<std::string> plainenv(const std::string& zone) {
    std::vector<std::string> env{"LC_ALL=", "LC_TIME=", "LANG=", "LC_MESSAGES=", "LANGUAGE="};
    if (!zone.empty())
        env.push_back("TZ=" + zone);
    return env;
}

PipeRun run(std::vector<std::string> args, std::vector<std::string> env, std::string_view input,
            const RunOptions& options) {
    PipeOptions o;
    o.setup.args = std::move(args);
    if (options.plain)
        o.setup.env = plainenv(options.zone);
    o.setup.env.insert(o.setup.env.end(), env.begin(), env.end());
    o.setup.addressspace = options.addressspace;
    o.limit = options.limit;
    return runpiped(input, o);
}

long peakatwait(std::string_view input) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(in[0], 0) < 0 || ::dup2(null, 1) < 0)
            std::_Exit(126);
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
        // The parent keeps its copy of the read end to ask how much is unread. Nothing unread and
        // state S, sleeping, together mean that the input is taken and the program waits. The
        // write end stays open meanwhile, so it does not see end of input. If this does not come
        // within 30 s, the result stays -1.
        if (unread == 0 && procstate(pid) == 'S')
            peak = peakresidentkb(pid);
        else
            std::this_thread::sleep_for(5ms);
    }
    ::close(in[0]);
    ::close(in[1]);
    waitexit(pid, 5s);
    return peak;
}

// Gives an empty string when the command cannot be started; its exit status is dropped.
std::string shell(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr)
        return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

// Blank lines are kept, but a final line feed adds no empty line after it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

int columns(const std::string& s) {
    int n = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        if ((c & 0xC0) == 0x80)
            continue;
        char32_t cp = c;
        // A character is counted at its first byte, decoded here from two or three: d9 94 gives
        // 0x19 << 6 | 0x14 = 0x654, a combining mark, and e2 80 8c gives 0x200C, the zero-width
        // non-joiner; neither takes a column.
        if (c >= 0xC0 && k + 1 < s.size())
            cp = c >= 0xE0 ? (c & 0x0F) << 12 | (s[k + 1] & 0x3F) << 6 | (s[k + 2] & 0x3F)
                           : (c & 0x1F) << 6 | (s[k + 1] & 0x3F);
        bool none = (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
                    (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
                    (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
        n += none ? 0 : 1;
    }
    return n;
}

} // namespace harness
