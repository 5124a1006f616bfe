// A file of lines, read in large chunks into a fixed buffer, so that a
// file of any size takes the same memory: a line longer than the buffer
// is handed out cut, and says so.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console {

class Lines {
  public:
    explicit Lines(int fd) : fd_(fd) {}
    ~Lines();
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    // Opens a file to read ("-" is standard input); -errno when it cannot.
    static int open(std::string_view path);

    // The next line without its line feed, valid until the next call;
    // false once input has ended. A last line without a line feed is a
    // line all the same.
    bool next(std::string_view& line);
    bool cut() const { return cut_; }    // the line was longer than the buffer
    int error() const { return error_; } // the errno that ended reading, or 0

    static constexpr std::size_t longest = 4096; // a longer line is cut

  private:
    // Bytes read into at, or 0 once input has ended or failed.
    std::size_t readinto(char* at, std::size_t room);
    int fd_;
    std::array<char, 65536> buf_{};
    std::size_t pos_ = 0, len_ = 0;
    bool ended_ = false, cut_ = false;
    int error_ = 0;
};

} // namespace console
