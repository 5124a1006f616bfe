// Reading the one whole number a user types: decimal digits with an
// optional sign, after any blanks and empty lines. The rest of its line is
// consumed and ignored, so whatever follows it (the key a pipe supplies)
// is left for the next read.
//
// Digits are those of digits.h. A number outside the 16-bit range is
// saturated, never wrapped. Memory is constant whatever the input.
#pragma once

#include "console/digits.h"
#include "console/reading.h"

namespace console {

namespace detail {

inline bool isspace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace detail

// Source: anything with int get() that returns the next byte (0..255) or
// nomorebytes.
template <class Source> Reading readnumber(Source& in) {
    constexpr long limit = 32768; // past either bound of int16_t
    int c = in.get();
    while (detail::isspace(c))
        c = in.get();
    if (c == nomorebytes)
        return {Reading::Status::endofinput, 0};

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.get();
    }
    long magnitude = 0;
    bool anydigit = false;
    for (int d; (d = takedigit(in, c)) >= 0; c = in.get()) {
        anydigit = true;
        magnitude = magnitude * 10 + d;
        if (magnitude > limit)
            magnitude = limit;
    }
    while (c != '\n' && c != nomorebytes)
        c = in.get();

    if (!anydigit)
        return {Reading::Status::notanumber, 0};
    long value = negative ? -magnitude : magnitude;
    if (value > limit - 1)
        value = limit - 1;
    return {Reading::Status::number, static_cast<std::int16_t>(value)};
}

} // namespace console
