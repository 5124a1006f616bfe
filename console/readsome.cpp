#include "console/readsome.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace console {

ssize_t readsome(int fd, void* at, std::size_t room) {
    for (;;) {
        ssize_t n = ::read(fd, at, room);
        if (n >= 0)
            return n;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, -1);
        } else if (errno != EINTR) {
            return -1;
        }
    }
}

} // namespace console
