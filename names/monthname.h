// A Solar Hijri month named as people type it: in any of the languages'
// scripts, in any letter case, in full or by any prefix of three letters
// or more that names one month alone, and in the common Latin spellings
// besides CLDR's (Ordibehest, Khordaad, Aabaan, Dari's Hamal ... Hut);
// and the Gregorian and lunar Hijri months by the languages' names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace names {

// One form for what people type in different ways: ASCII letters in lower
// case, the Arabic yeh and kaf as the Persian ones, no zero-width joiners,
// hamza above, ʻ or apostrophes. Names are matched in this form.
std::string folded(std::string_view s);

// A text's characters, not its bytes: a prefix of three Persian letters is
// six bytes.
std::size_t characters(std::string_view s);

// 1 (Farvardin) to 12 (Esfand), or nothing.
std::optional<int> monthnumber(std::string_view word);

// A lunar Hijri month the same way, as -H names it in full or in short in
// any language ("Ramadan", "Rabiʻ I", "Rab. I", "رمضان"), its words one
// blank apart, the ʻ typed as an apostrophe or left out ("Shaban"):
// 1 (Muharram) to 12 (Dhuʻl-Hijjah), or nothing.
std::optional<int> lunarmonthnumber(std::string_view words);

// A Gregorian month as date(1) reads one, in full or by its first three
// letters or more, a period after them or not ("Dec", "dec.", "Sept"), and
// as the languages name it in full or in short ("ژانویه", "مارچ"):
// 1 (January) to 12, or nothing.
std::optional<int> gregorianmonthnumber(std::string_view word);

// The lunar months whose names (in any language, in full or in short)
// begin with the words typed, three letters or more: more than one when
// lunarmonthnumber finds the words ambiguous ("Rabi": 3 and 4).
std::vector<int> lunarmonthsbeginning(std::string_view words);

} // namespace names
