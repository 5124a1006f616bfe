// The names of Iran's fixed solar holidays (calendar/holidays.h), in
// Persian and in English.
#pragma once

#include "names/language.h"

#include <string_view>

namespace names {

// The name of holiday `index` of solar::iranholidays: in Persian for a
// right-to-left language, in English otherwise.
std::string_view holidayname(std::size_t index, const Language& language);

} // namespace names
