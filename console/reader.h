// Reading the one whole number a user types: decimal digits with an
// optional sign, after any blanks and empty lines. The rest of its line is
// consumed and ignored, so whatever follows it (the key a pipe supplies)
// is left for the next read.
//
// Digits may be ASCII or, in UTF-8, the Extended Arabic-Indic digits that
// Persian keyboards type (U+06F0..U+06F9) or the Arabic-Indic ones
// (U+0660..U+0669), mixed freely. A number outside the 16-bit range is
// saturated, never wrapped. Memory is constant whatever the input.
#pragma once

#include <array>
#include <cstdint>

namespace console {

struct Reading {
    enum class Status { number, notanumber, endofinput };
    Status status;
    std::int16_t value; // meaningful only for Status::number
};

inline constexpr int endofinput = -1;

namespace detail {

inline bool isspace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// UTF-8 lead byte and continuation range of each non-ASCII digit block.
struct DigitBlock {
    int lead, zero;
};
inline constexpr std::array<DigitBlock, 2> digitblocks{{
    {0xDB, 0xB0}, // U+06F0 EXTENDED ARABIC-INDIC DIGIT ZERO
    {0xD9, 0xA0}, // U+0660 ARABIC-INDIC DIGIT ZERO
}};

// Takes the digit that starts with c, reading a continuation byte if it
// needs one. Returns the digit's value, or -1 with c set to the first byte
// that is not part of a digit.
template <class Source> int takedigit(Source& in, int& c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    for (DigitBlock block : digitblocks) {
        if (c != block.lead)
            continue;
        c = in.get();
        if (c >= block.zero && c <= block.zero + 9)
            return c - block.zero;
        return -1;
    }
    return -1;
}

} // namespace detail

// Source: anything with int get() that returns the next byte (0..255) or
// endofinput.
template <class Source> Reading readnumber(Source& in) {
    constexpr long limit = 32768; // past either bound of int16_t
    int c = in.get();
    while (detail::isspace(c))
        c = in.get();
    if (c == endofinput)
        return {Reading::Status::endofinput, 0};

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.get();
    }
    long magnitude = 0;
    bool anydigit = false;
    for (int d; (d = detail::takedigit(in, c)) >= 0; c = in.get()) {
        anydigit = true;
        magnitude = magnitude * 10 + d;
        if (magnitude > limit)
            magnitude = limit;
    }
    while (c != '\n' && c != endofinput)
        c = in.get();

    if (!anydigit)
        return {Reading::Status::notanumber, 0};
    long value = negative ? -magnitude : magnitude;
    if (value > limit - 1)
        value = limit - 1;
    return {Reading::Status::number, static_cast<std::int16_t>(value)};
}

} // namespace console
