// Right-to-left text for terminals that do no bidi (xterm, the Linux
// console): each line put in visual order by the Unicode bidi algorithm,
// with a right-to-left base direction and Arabic letters in their joined
// presentation forms (GNU FriBidi), and padded with blanks on the left so
// that every line ends at the right edge of the widest.
#pragma once

#include "layout/styled.h"

namespace layout {

Styled visual(const Styled& logical);

// For terminals that reorder each line by themselves and ignore marks
// (Konsole): a line that holds a right-to-left letter, marks aside, stays
// in logical order, placed so that it is drawn
// where the grid has it both by a terminal that lays each line out left
// to right and keeps the blanks at its ends in place (Konsole) and by one
// that takes the first strong letter's direction and turns the whole line
// around; any other line (days, numbers) goes in visual order, which both
// draw as it comes.
Styled lines(const Styled& logical);

// Each of them padded to `width` columns: the widest line of the whole text
// when it comes a part at a time (widest, over the parts).
Styled visual(const Styled& logical, int width);
Styled lines(const Styled& logical, int width);
int widest(const Styled& logical);

} // namespace layout
