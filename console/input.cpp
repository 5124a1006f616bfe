#include "console/input.h"

#include "console/digits.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace console {

int Input::get() {
    while (pos_ == len_) {
        if (ended_)
            return nomorebytes;
        ssize_t n = ::read(fd_, buf_.data(), buf_.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A descriptor left non-blocking: wait for input, don't spin.
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        if (n <= 0) {
            ended_ = true;
            return nomorebytes;
        }
        pos_ = 0;
        len_ = static_cast<std::size_t>(n);
    }
    return buf_[pos_++];
}

} // namespace console
