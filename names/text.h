// Text as a terminal lays it out: the display width of UTF-8 text, and
// numbers in a language's digits.
#pragma once

#include <string>
#include <string_view>

namespace names {

// Columns that UTF-8 text takes: one a character, none for combining
// marks (the Arabic harakat, hamza above...), the joiners and the
// direction marks. Every script taqvim writes has no wide characters.
int displaywidth(std::string_view text);

// The decimal digits of n >= 0, ASCII or Persian (U+06F0..U+06F9),
// appended to out; at least `mindigits` of them, with leading zeros.
void appendnumber(std::string& out, long n, bool persian, int mindigits = 1);
std::string number(long n, bool persian, int mindigits = 1);

// Appends `width - displaywidth(text)` blanks (none if text is wider).
void pad(std::string& out, std::string_view text, int width);

inline constexpr std::string_view rlm = "\u200F"; // RIGHT-TO-LEFT MARK

} // namespace names
