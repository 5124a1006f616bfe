// The words of --crescent in a language, from the messages' catalogues
// (names/translate.h): the labels of an evening's figures, Odeh's zones
// (calendar/crescent.h) said as what they mean, and the lines on the
// month's first day. Where the words stand around what they name (Pashto's
// "د ... ماښام"), the text is a whole message, its %s and %d put in by
// names::formatted as they are (laidout), without an isolate.
#pragma once

#include "calendar/crescent.h"
#include "names/language.h"

#include <array>
#include <string_view>

namespace names {

struct CrescentWords {
    std::string_view conjunction;           // before its moment
    std::string_view evening;               // "Evening of %s, %s": the lunar day, its date
    std::string_view sunset, moonset;       // each before its clock time
    std::string_view lag;                   // "Lag %d min"
    std::string_view age;                   // before hours:minutes
    std::string_view altitude, elongation;  // each before its degrees
    std::string_view judged;                // "V %s, %s": Odeh's value, what it means
    std::array<std::string_view, 4> zones;  // in Visibility's order: eye first
    std::string_view setsfirst, beforehand; // the evenings without a crescent
    std::string_view nosunset;              // a place where the Sun does not set
    std::string_view nowhere;               // no place of the country has a crescent
    std::string_view bestin;                // "Best seen in %s": the place
    // "%s, by the calendar": the date of the month's first day, and whose
    // day it is.
    std::string_view bycalendar, bysky, both;
    std::string_view decimal; // the decimal separator
};

CrescentWords crescentwords(const Language& language);

// What a value of Odeh's criterion means, in words.
std::string_view zoneword(const CrescentWords& words, sky::Visibility zone);

} // namespace names
