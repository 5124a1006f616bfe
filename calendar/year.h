// The calendar of one common year of the Iranian solar calendar: twelve
// months of 31 (months 1-6), 30 (7-11) and 29 (12) days, in weeks that run
// from Saturday to Friday, one tab-separated column per weekday.
//
// It knows nothing of terminals: it lays the year out as text and writes
// that text, whole, to the stream it is given.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

// d is the weekday column of the year's first day: 1 (Saturday) to 7
// (Friday). The caller guarantees the range.
std::string layoutyear(std::int16_t d);
void printyear(std::ostream& out, std::int16_t d);
