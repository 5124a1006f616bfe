// The lines under a grid that name its days, as a printed calendar names
// them under the month: a day a line, "14 Tir: Tasua", its date in the
// grid's calendar and language, in the order given (date order), each
// with its marks over the whole line (a holiday's red, the user's own
// day's underline), cut to the grid's width.
#pragma once

#include "calendar/calendars.h"
#include "layout/styled.h"
#include "names/language.h"

#include <chrono>
#include <span>
#include <string_view>

namespace layout {

struct Note {
    std::chrono::sys_days day;
    std::string_view text;
    unsigned marks = 0; // month.h's Mark bits
};

// Appends a blank line and a line a note to `out`, each at most `width`
// columns (a line cut short ends in "…"); nothing when there are none.
// A day is dated in `calendar` (a Gregorian month in short: "25 Dec").
void notes(std::span<const Note> notes, Calendar calendar, const names::Language& language,
           int width, Styled& out);

} // namespace layout
