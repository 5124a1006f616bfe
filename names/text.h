// Text as a terminal lays it out: the display width of UTF-8 text, its
// longest start or end that fits a number of columns, the bytes that carry
// on a character, and numbers in a language's digits.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace names {

// A script's decimal digits, 0 to 9, in UTF-8.
struct Digits {
    std::array<std::string_view, 10> glyphs;
    bool ascii() const { return glyphs[0] == "0"; }
};

inline constexpr Digits asciidigits{{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}};
// EXTENDED ARABIC-INDIC DIGIT ZERO (U+06F0) to NINE, as Persian writes them.
inline constexpr Digits persiandigits{{"\u06F0", "\u06F1", "\u06F2", "\u06F3", "\u06F4", "\u06F5",
                                       "\u06F6", "\u06F7", "\u06F8", "\u06F9"}};

// Columns that UTF-8 text takes: one a character, none for combining
// marks (the Arabic harakat, hamza above...), the joiners and the
// direction marks, embeddings and isolates. Every script taqvim writes has no wide characters.
int displaywidth(std::string_view text);

// The longest start (end) of text no wider than `width` columns, whose
// width is taken off `width`: what is left is the room after it.
std::string_view firstcolumns(std::string_view text, int& width);
std::string_view lastcolumns(std::string_view text, int& width);

// Whether a byte of UTF-8 carries on a character (10xxxxxx) rather than
// begins one: a cut just before it would split the character.
inline constexpr bool continuationbyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The decimal digits of n >= 0 in `digits`, appended to out; at least
// `mindigits` of them, with leading zeros.
void appendnumber(std::string& out, long n, const Digits& digits, int mindigits = 1);
std::string number(long n, const Digits& digits, int mindigits = 1);

// The first `count` characters (code points, not bytes) of text.
std::string_view firstcharacters(std::string_view text, int count);

// Appends `width - displaywidth(text)` blanks (none if text is wider).
void pad(std::string& out, std::string_view text, int width);

inline constexpr std::string_view rlm = "\u200F"; // RIGHT-TO-LEFT MARK

// Whether UTF-8 text holds Arabic script (letters or its digits): a line
// of a right-to-left language that then wants its mark.
bool righttoleft(std::string_view text);

} // namespace names
