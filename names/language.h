// The languages a calendar can be written in, each one table entry: the
// Solar Hijri, lunar Hijri and Gregorian month names, the weekday names
// and their initials (Saturday first), its digits, its direction and how
// it abbreviates a name, from CLDR as ICU 72 gives them (the tests compare
// every entry with ICU; where CLDR's are poor, the entry says whose they
// are); and the words of the line that names a grid's rows, which CLDR
// has not.
//
// Adding a language is adding an entry to the table in language.cpp.
#pragma once

#include "calendar/calendars.h"
#include "names/text.h"

#include <array>
#include <span>
#include <string_view>

namespace names {

// The line under a grid whose days have days of other calendars under
// them (layout/legend.h): what leads it, each calendar's name in Calendar's
// order, and what stands between two names.
struct RowsLegend {
    std::string_view lead;
    std::array<std::string_view, 3> calendars;
    std::string_view between;
};

struct Language {
    std::string_view code;                   // as --lang takes it: en, fa, prs, ps
    bool righttoleft;                        // written in logical order, each line led by U+200F
    Digits digits;                           // the language's own
    int abbreviation;                        // %a, %b: a name's first N characters; 0: all of it
    std::string_view wordsfrom;              // the language of the sentences (--nowruz): en or fa
    std::array<std::string_view, 12> months; // Farvardin first
    std::array<std::string_view, 7> weekdayshort;    // Saturday first; at most 2 columns
    std::array<std::string_view, 7> weekdays;        // Saturday first, in full
    std::array<std::string_view, 12> gregorianshort; // January first
    std::array<std::string_view, 12> gregorian;      // in full, as in a date
    std::array<std::string_view, 12> lunar;          // Muharram first, as in a date
    std::array<std::string_view, 12> lunarshort;     // abbreviated, for titles that are tight
    std::array<std::string_view, 2> dayperiods;      // before and after noon, as %p writes them
    // What %c, %x and %X stand for (the manual lists them).
    std::string_view datetimeformat, dateformat, timeformat;
    RowsLegend legend; // our words, not CLDR's, which has none for this
};

// A name as %a and %b write it: cut as the language abbreviates.
inline std::string_view abbreviated(std::string_view name, const Language& l) {
    return l.abbreviation > 0 ? firstcharacters(name, l.abbreviation) : name;
}

std::span<const Language> languages();
const Language& english();

// A language as a country writes it where that differs from the entry of
// languages(): English in Afghanistan names the solar months as Afghans
// do (Hamal ... Hut). Each variant keeps its language's code.
std::span<const Language> variants();
const Language& incountry(const Language& language, std::string_view country);

// A language by its code or by a locale name that names it (fa_IR.UTF-8,
// fa_AF, prs, ps_AF...); nothing for any other.
const Language* findlanguage(std::string_view name);

// The language of a locale's name, as the locale variables give it:
// fa_IR... and fa are fa, fa_AF... and prs... are prs, ps... is ps, and
// anything else (C, POSIX, en_US, unset) is en.
const Language& localelanguage(std::string_view locale);

} // namespace names
