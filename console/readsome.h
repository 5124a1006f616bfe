// One read(2) that gives an answer: bytes, the end, or an error. It is
// retried when a signal interrupts it, and on a descriptor someone left
// non-blocking it waits for input instead of spinning.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace console {

// The bytes read (> 0), 0 at the end of input, or -1 with errno set.
ssize_t readsome(int fd, void* at, std::size_t room);

} // namespace console
