// Days as JSON (RFC 8259), one object a line (JSON Lines), for scripts and
// status bars: the keys are English, the names in the run's language. Every
// string is escaped here, the user's own text included, so that no outside
// byte can break a line: quotes, backslashes and control bytes are escaped,
// and bytes that are not UTF-8 become U+FFFD.
#pragma once

#include "calendar/lunar.h"
#include "calendar/solar.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace layout::json {

// `text` as a JSON string, in its quotes.
void string(std::string& out, std::string_view text);

// The same, as a string of its own: for a text written on every line,
// escaped once.
std::string quoted(std::string_view text);

// A date as ISO 8601 writes it, 1404-04-14, in its quotes.
void isodate(std::string& out, int year, int month, int day);

// A day's dates in the three calendars: {"solar": ..., "gregorian": ...,
// "lunar": ...}, the lunar one null before 1 Muharram 1.
void dates(std::string& out, const solar::Date& solar, std::chrono::year_month_day gregorian,
           const std::optional<lunar::Date>& lunar);

// What a day is: "holiday", "occasion" or "own", and its name.
struct Item {
    std::string_view kind;
    std::string_view name;
};

struct Day {
    solar::Date solar;
    std::chrono::year_month_day gregorian;
    std::optional<lunar::Date> lunar;
    std::string_view weekday;
    std::span<const Item> items;
};

// {"date": {...}, "weekday": "...", "items": [{"kind": ..., "name": ...}]},
// without a line feed: a caller may add keys of its own before the brace
// that closes it (`open`).
void day(std::string& out, const Day& d, bool open = false);

// The same in parts, for items that come one by one: the head up to the
// items' '[', each item (`first` without a comma before it), and then the
// caller's "]}" (or "]" and keys of its own).
void dayhead(std::string& out, const solar::Date& solar, std::chrono::year_month_day gregorian,
             const std::optional<lunar::Date>& lunar, std::string_view weekday);
void item(std::string& out, const Item& item, bool first);

// What dayhead() writes after the dates, made once for a weekday's name:
// its key, the name quoted, and the items' key.
std::string weekdaypart(std::string_view name);
// The same, kept in a fixed size that is copied whole (a weekday's part
// in any of the languages is under 64 bytes).
struct Part {
    std::array<char, 64> bytes{};
    std::size_t size = 0;
};
Part weekdaypartof(std::string_view name);
// The head straight into a buffer of headroom() bytes at `to`, for a batch
// of days; returns its end.
inline constexpr std::size_t headroom = 8 + 71 + 64; // the key, the dates, a weekday's Part
char* dayhead(char* to, const solar::Date& solar, std::chrono::year_month_day gregorian,
              const std::optional<lunar::Date>& lunar, const Part& weekday);

} // namespace layout::json
