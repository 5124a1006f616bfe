// A byte sink for one file descriptor: it gathers everything written to it
// and hands it to the kernel in one write(2) per flush, so a whole screen
// reaches the terminal at once and a redirected file sees few system calls.
//
// Text and the console's control sequences land in it in the order they
// are written.
#pragma once

#include <string>
#include <string_view>

namespace console {

class Sink final {
  public:
    explicit Sink(int fd) : fd_(fd) { pending_.reserve(4096); } // a screen, with room

    void append(std::string_view bytes);

    // Writes out what has gathered. Returns 0, or the errno of the failed
    // write (EIO for a write that wrote nothing, ENOMEM for text that could
    // not be held); after a failure the sink keeps failing and holds
    // nothing.
    int flush();
    std::size_t pending() const { return pending_.size(); }

  private:
    int fd_;
    int error_ = 0;
    std::string pending_;
};

} // namespace console
