// What /proc tells of a running process.
#pragma once

#include <sys/types.h>

namespace harness {

// The state letter: 'S' sleeping, 'T' stopped, 'R' running...; '?' if gone.
char procstate(pid_t pid);

// Peak resident memory (VmHWM) in kB, or -1.
long peakresidentkb(pid_t pid);

} // namespace harness
