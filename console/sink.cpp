#include "console/sink.h"

#include <cerrno>
#include <new>
#include <poll.h>
#include <unistd.h>

namespace console {

void Sink::append(std::string_view bytes) {
    if (error_ != 0)
        return;
    try {
        pending_.append(bytes);
    } catch (const std::bad_alloc&) {
        // Text that cannot be held is lost output, and must be reported
        // as such rather than written with a hole in it.
        error_ = ENOMEM;
        pending_.clear();
    }
}

int Sink::flush() {
    std::string_view rest = pending_;
    while (error_ == 0 && !rest.empty()) {
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n > 0) {
            rest.remove_prefix(static_cast<std::size_t>(n));
        } else if (n == 0) {
            // No progress and no reason: retrying would spin for ever.
            error_ = EIO;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Someone left the descriptor non-blocking; wait for room
            // instead of spinning.
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    pending_.clear();
    return error_;
}

} // namespace console
