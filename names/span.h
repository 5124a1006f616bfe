// A span of days in words, as --diff writes it: the days, then the same
// span in years, months and days, "284 days (9 months, 10 days)", with
// each language's words, plural forms and digits.
#pragma once

#include "names/language.h"

#include <string>

namespace names {

// A span counted in a calendar's years, months and days; all of one sign.
struct Span {
    long days = 0;                        // the whole span
    long years = 0, months = 0, left = 0; // the same: years, then months, then days
};

// The words, with a leading '-' on each number of a span that runs back.
// The part in brackets is left out where it would say only the days again.
std::string spantext(const Span& span, const Language& language);

} // namespace names
