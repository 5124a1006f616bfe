// A byte sink for one file descriptor: it gathers everything written to it
// and hands it to the kernel in one write(2) per flush, so a whole screen
// reaches the terminal at once and a redirected file sees few system calls.
//
// It is also the stream buffer behind std::cout, so text inserted with <<
// and control sequences appended by the console land in one ordered buffer.
#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace console {

class Sink final : public std::streambuf {
  public:
    explicit Sink(int fd) : fd_(fd) { pending_.reserve(4096); } // a screen, with room

    void append(std::string_view bytes);

    // Writes out what has gathered. Returns 0, or the errno of the failed
    // write (EIO for a write that wrote nothing, ENOMEM for text that could
    // not be held); after a failure the sink keeps failing and holds
    // nothing.
    int flush();

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    int fd_;
    int error_ = 0;
    std::string pending_;
};

} // namespace console
