// The menu's layout, and --long's: a month is a header line, a weekday
// line and its rows of days in tab-separated columns, one column per
// weekday from Saturday to Friday, and ends with two line feeds. With
// Gregorian days, each cell also shows its Gregorian day of the month and
// each header the Gregorian months it spans. Only today is marked.
#pragma once

#include "layout/month.h"
#include "layout/styled.h"

#include <cstdint>
#include <span>
#include <string>

namespace layout {

Styled tabs(std::span<const Month> months, bool gregorian);

// The menu's year: the twelve months of a common year whose first day
// falls in weekday column d (1 Saturday .. 7 Friday; the caller keeps to
// that range), plain.
std::string layoutyear(std::int16_t d);
// Out: anything that takes a string with <<.
template <class Out> void printyear(Out& out, std::int16_t d) {
    out << layoutyear(d);
}

} // namespace layout
