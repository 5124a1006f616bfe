// Dates as people and scripts write them, read into numbers: Y/M/D or
// Y-M-D in ASCII, Persian or Arabic-Indic digits (leading zeros optional),
// the day with its month's name as taqvim writes it ("1 Farvardin 1404",
// "۱ فروردین ۱۴۰۴", with or without the weekday before it), and today,
// yesterday and tomorrow. Which calendar the numbers are in is the
// caller's to say.
#pragma once

#include <optional>
#include <string_view>

namespace names {

struct DateText {
    enum class Kind { day, today, yesterday, tomorrow };
    Kind kind = Kind::day;
    int year = 0, month = 0, day = 0; // for Kind::day, unchecked
    int weekday = -1;                 // a weekday named before it: 0 Saturday .. 6 Friday
};

// gregorian: only numeric dates, and the date that begins an ISO 8601
// timestamp ("2025-03-21T10:00:00Z") with the rest ignored; otherwise
// month names are the Solar Hijri ones, in any language.
std::optional<DateText> readdate(std::string_view text, bool gregorian);

// The common case of a batch alone: Y-M-D or Y/M/D in ASCII digits (with
// `timestamp`, what follows a T is ignored). Nothing for anything else,
// which readdate reads.
std::optional<DateText> asciidate(std::string_view text, bool timestamp);

// Blanks (spaces, tabs) and a carriage return around text, gone.
inline std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace names
