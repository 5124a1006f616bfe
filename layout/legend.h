// The line under a grid whose days have days of other calendars under
// them, which names those calendars from the top row down: "under each
// day: Gregorian", "under each day: Gregorian, lunar", in the grid's
// language, each name marked as its row is (secondary), so that on a
// terminal the name shows in the row's look. Where that is wider than the
// grid, it takes more lines, broken between words.
#pragma once

#include "calendar/calendars.h"
#include "layout/styled.h"
#include "names/language.h"

#include <span>

namespace layout {

// Appends the legend's lines to `out`, each at most `width` columns unless
// a word alone is wider; nothing when there are no rows to name.
void legend(std::span<const Calendar> rows, const names::Language& language, int width,
            Styled& out);

} // namespace layout
