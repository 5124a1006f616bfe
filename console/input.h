// Standard input as a stream of bytes, read in chunks into a fixed buffer.
// On a terminal in canonical mode each read returns at most one line, so
// nothing typed after the current line is taken from the terminal early.
#pragma once

#include <array>
#include <cstddef>

namespace console {

class Input {
  public:
    explicit Input(int fd) : fd_(fd) {}

    // The next byte (0..255), or nomorebytes once input has ended or can no
    // longer be read (closed descriptor, a directory, an I/O error).
    int get();

  private:
    int fd_;
    bool ended_ = false;
    std::size_t pos_ = 0, len_ = 0;
    std::array<unsigned char, 4096> buf_{};
};

} // namespace console
