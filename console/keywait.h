// Holding a terminal in key-wait mode: no canonical line editing, no echo,
// no signal or flow-control keys, one byte per read. The guard puts back exactly the
// settings it changed when it goes, and so do the handlers it installs for
// the time it lives:
//  - a termination or fatal signal restores the terminal, then ends the
//    program by that same signal, so the parent sees the true cause;
//  - SIGTSTP restores and stops; on SIGCONT the key-wait mode returns.
// Signals the parent set to be ignored stay ignored.
#pragma once

namespace console {

class KeyWait {
  public:
    explicit KeyWait(int fd);
    ~KeyWait();
    KeyWait(const KeyWait&) = delete;
    KeyWait& operator=(const KeyWait&) = delete;

    // The next byte from the terminal, or -1 when it can no longer be read.
    // poll_ms < 0 waits for ever; otherwise -1 also means nothing came.
    int readbyte(int poll_ms = -1);

  private:
    int fd_;
};

} // namespace console
