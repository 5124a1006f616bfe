// The words of --crescent in each language: the labels of an evening's
// figures, Odeh's zones (calendar/crescent.h) said as what they mean, and
// the lines on the month's first day. Where a language puts words on both
// sides of a name (Pashto's "د ... ماښام"), a label is two parts.
#pragma once

#include "calendar/crescent.h"
#include "names/language.h"

#include <array>
#include <string_view>

namespace names {

// Words before and after a name or a date.
struct Around {
    std::string_view before, after;
};

struct CrescentWords {
    std::string_view conjunction;             // before its moment
    Around evening;                           // around the lunar day: "Evening of 29 Ramadan"
    std::string_view sunset, moonset;         // each before its clock time
    std::string_view lag, minutes;            // "Lag 16 min"
    std::string_view age;                     // before hours:minutes
    std::string_view altitude, elongation;    // each before its degrees
    std::array<std::string_view, 4> zones;    // in Visibility's order: eye first
    std::string_view setsfirst, beforehand;   // the evenings without a crescent
    std::string_view nosunset;                // a place where the Sun does not set
    std::string_view nowhere;                 // no place of the country has a crescent
    Around bestin;                            // around the place: "Best seen in Shiraz"
    std::string_view bycalendar, bysky, both; // whose day the month's first is
    std::string_view comma;                   // the language's own, with its blank
    std::string_view decimal;                 // the decimal separator
};

const CrescentWords& crescentwords(const Language& language);

// What a value of Odeh's criterion means, in words.
std::string_view zoneword(const CrescentWords& words, sky::Visibility zone);

} // namespace names
