// A fuzz input as a text and the numbers that go with it: the text is
// what comes before the last NUL byte, the numbers are the bytes after it.
// An input without a NUL is all text, and its numbers all 0; so a seed is
// the text it tests, readable as it stands, and the fuzzer finds the
// numbers by adding a NUL and bytes after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {
        if (std::size_t nul = text_.rfind('\0'); nul != std::string_view::npos) {
            numbers_ = text_.substr(nul + 1);
            text_ = text_.substr(0, nul);
        }
    }
    std::string_view text() const { return text_; }
    // The next `bytes` bytes of the numbers, the first the lowest; those
    // past their end count as 0.
    std::uint64_t take(int bytes) {
        std::uint64_t v = 0;
        for (int k = 0; k < bytes; ++k) {
            if (!numbers_.empty()) {
                v |= std::uint64_t{static_cast<unsigned char>(numbers_.front())} << (8 * k);
                numbers_.remove_prefix(1);
            }
        }
        return v;
    }
    // A number from first to last taken from `bytes` bytes: `start` when
    // they are 0, the ones after it as they grow, wrapping round to first.
    long long within(long long first, long long last, long long start, int bytes = 1) {
        auto span = static_cast<std::uint64_t>(last - first) + 1;
        auto from = static_cast<std::uint64_t>(start - first);
        return first + static_cast<long long>((from + take(bytes) % span) % span);
    }

  private:
    std::string_view text_, numbers_;
};

} // namespace fuzz
