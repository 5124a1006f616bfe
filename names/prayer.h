// The words of the times of prayer in a language, from the messages'
// catalogues (names/translate.h): the eight times' names, in the order of
// calendar/prayer.h, and the notes under them.
#pragma once

#include "names/language.h"

#include <array>
#include <string_view>

namespace names {

struct PrayerWords {
    std::array<std::string_view, 8> times; // Fajr first, Midnight last
    std::string_view estimated;            // after '*': set by the middle of the night
    std::string_view none;                 // after "--:--": the Sun does not rise or set
    std::string_view guessed;              // after a place taken from the local zone
    std::string_view day;                  // the month table's first column
};

PrayerWords prayerwords(const Language& language);

} // namespace names
