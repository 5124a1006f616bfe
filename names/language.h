// The languages a calendar can be written in, each one table entry: the
// Solar Hijri month names, the weekday names (Saturday first), the
// Gregorian month names in short form, its digits and its direction, all
// from CLDR as ICU 72 gives them for the persian calendar (the tests
// compare every entry with ICU).
//
// Adding a language is adding an entry to the table in language.cpp.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace names {

struct Language {
    std::string_view code;                   // as --lang takes it: en, fa, prs, ps
    bool righttoleft;                        // written in logical order, each line led by U+200F
    bool persiandigits;                      // U+06F0..U+06F9 instead of 0-9
    bool iranholidays;                       // Iran's fixed solar holidays are red days
    std::array<std::string_view, 12> months; // Farvardin first
    std::array<std::string_view, 7> weekdayshort;    // Saturday first; at most 2 columns
    std::array<std::string_view, 7> weekdays;        // Saturday first, in full
    std::array<std::string_view, 12> gregorianshort; // January first
    std::array<std::string_view, 12> gregorian;      // in full, as in a date
};

std::span<const Language> languages();
const Language& english();

// A language by its code or by a locale name that names it (fa_IR.UTF-8,
// fa_AF, prs, ps_AF...); nothing for any other.
const Language* findlanguage(std::string_view name);

// The language of a locale's name, as the locale variables give it:
// fa_IR... and fa are fa, fa_AF... and prs... are prs, ps... is ps, and
// anything else (C, POSIX, en_US, unset) is en.
const Language& localelanguage(std::string_view locale);

} // namespace names
