#include "console/lines.h"

#include "console/readsome.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace console {

Lines::~Lines() {
    if (fd_ > 2)
        ::close(fd_);
}

int Lines::open(std::string_view path) {
    if (path == "-")
        return 0;
    std::string name(path);
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

int Lines::openregular(std::string_view path) {
    std::string name(path);
    auto kind = [](const struct stat& about) {
        return S_ISREG(about.st_mode) ? 0 : S_ISDIR(about.st_mode) ? EISDIR : EINVAL;
    };
    // Looked at before it is opened: opening a FIFO releases the writer
    // waiting on it (which closing it then kills), and opening a device
    // can do something of its own.
    struct stat before {};
    if (::stat(name.c_str(), &before) != 0)
        return -errno;
    if (int error = kind(before); error != 0)
        return -error;
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    // The path may name another file by now.
    struct stat after {};
    int error = 0;
    if (::fstat(fd, &after) != 0)
        error = errno;
    else if ((error = kind(after)) == 0 &&
             (after.st_dev != before.st_dev || after.st_ino != before.st_ino))
        error = EAGAIN;
    if (error == 0)
        return fd;
    ::close(fd);
    return -error;
}

std::size_t Lines::readinto(char* at, std::size_t room) {
    if (ended_)
        return 0;
    ssize_t n = readsome(fd_, at, room);
    if (n > 0)
        return static_cast<std::size_t>(n);
    if (n < 0)
        error_ = errno;
    ended_ = true;
    return 0;
}

bool Lines::nextslow(std::string_view& line) {
    if (started_)
        return fill(line);
    // Editors elsewhere begin a UTF-8 file with a byte-order mark; only
    // there is it no part of the text. The first line always comes this
    // way: the buffer starts empty.
    started_ = true;
    bool got = fill(line);
    if (got && line.starts_with("\xef\xbb\xbf"))
        line.remove_prefix(3);
    return got;
}

bool Lines::fill(std::string_view& line) {
    cut_ = false;
    for (;;) {
        char* start = buf_.data() + pos_;
        std::size_t have = len_ - pos_;
        if (auto* nl = static_cast<char*>(std::memchr(start, '\n', have))) {
            auto n = static_cast<std::size_t>(nl - start);
            cut_ = n > longest;
            line = std::string_view(start, cut_ ? longest : n);
            pos_ += n + 1;
            return true;
        }
        // Exactly as long as the longest is not yet too long: the byte
        // after it, still to come, may be its line feed.
        if (have > longest) {
            // Too long to keep whole: its start is kept, the rest of it is
            // read and dropped, and what follows its line feed is kept.
            std::memmove(buf_.data(), start, longest);
            char* spare = buf_.data() + longest;
            std::size_t room = buf_.size() - longest;
            cut_ = true;
            line = std::string_view(buf_.data(), longest);
            pos_ = len_ = longest;
            for (std::size_t got; (got = readinto(spare, room)) > 0;) {
                if (auto* nl = static_cast<char*>(std::memchr(spare, '\n', got))) {
                    pos_ = static_cast<std::size_t>(nl + 1 - buf_.data());
                    len_ = longest + got;
                    break;
                }
            }
            return true;
        }
        std::memmove(buf_.data(), start, have);
        pos_ = 0;
        len_ = have;
        std::size_t got = readinto(buf_.data() + len_, buf_.size() - len_);
        if (got == 0) {
            if (len_ == 0)
                return false;
            line = std::string_view(buf_.data(), len_); // the last, without its line feed
            pos_ = len_;
            return true;
        }
        len_ += got;
    }
}

} // namespace console
