// A Solar Hijri month named as people type it: in any of the languages'
// scripts, in any letter case, in full or by any prefix of three letters
// or more that names one month alone, and in the common Latin spellings
// besides CLDR's (Ordibehest, Khordaad, Aabaan, Dari's Hamal ... Hut).
#pragma once

#include <optional>
#include <string_view>

namespace names {

// 1 (Farvardin) to 12 (Esfand), or nothing.
std::optional<int> monthnumber(std::string_view word);

} // namespace names
