// A file of lines, read in large chunks into a fixed buffer, so that a
// file of any size takes the same memory: a line longer than the buffer
// is handed out cut, and says so.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // Opens a file of its own to read, without waiting: -errno when it
    // cannot, -EISDIR for a directory and -EINVAL for anything else that is
    // not a regular file (a pipe with no writer would wait for ever, a device
    // such as /dev/zero never end), which is looked at but never opened;
    // -EAGAIN when the path named another file once opened.
    static int openregular(std::string_view path);

    // The next line without its line feed, valid until the next call;
    // false once input has ended. A last line without a line feed is a
    // line all the same; a byte-order mark that begins the input is not
    // part of its first line.
    bool next(std::string_view& line) {
        // Most lines of a batch are short: their line feed is among the
        // next 32 bytes (a date, or a timestamp with its zone), found a
        // word at a time.
        if (len_ - pos_ >= 32) {
            const char* at = buf_.data() + pos_;
            std::size_t n = newline(at);
            if (n == 8) {
                n += newline(at + 8);
                if (n == 16) [[unlikely]] {
                    n += newline(at + 16);
                    if (n == 24)
                        n += newline(at + 24);
                }
            }
            if (n < 32) {
                cut_ = false;
                line = std::string_view(at, n);
                pos_ += n + 1;
                return true;
            }
        }
        return nextslow(line);
    }
    bool cut() const { return cut_; }    // the line was longer than the buffer
    int error() const { return error_; } // the errno that ended reading, or 0

    static constexpr std::size_t longest = 4096; // a longer line is cut

  private:
    bool nextslow(std::string_view& line);
    bool fill(std::string_view& line);
    // Where the first line feed is among the 8 bytes at p; 8 for none.
    static std::size_t newline(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7full;
        std::uint64_t x = w ^ 0x0a0a0a0a0a0a0a0aull; // a line feed is a zero byte
        // The top bit of each byte that is zero, and of no other.
        std::uint64_t zero = ~(((x & low7) + low7) | x | low7);
        if (zero == 0)
            return 8;
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<std::size_t>(std::countr_zero(zero)) / 8;
        else
            return static_cast<std::size_t>(std::countl_zero(zero)) / 8;
    }
    // Bytes read into at, or 0 once input has ended or failed.
    std::size_t readinto(char* at, std::size_t room);
    int fd_;
    std::array<char, 65536> buf_{};
    std::size_t pos_ = 0, len_ = 0;
    bool ended_ = false, cut_ = false, started_ = false;
    int error_ = 0;
};

} // namespace console
