// Right-to-left text for terminals that do no bidi (xterm, the Linux
// console): each line put in visual order by the Unicode bidi algorithm,
// with a right-to-left base direction and Arabic letters in their joined
// presentation forms (GNU FriBidi), and padded with blanks on the left so
// that every line ends at the right edge of the widest.
#pragma once

#include "layout/styled.h"

namespace layout {

Styled visual(const Styled& logical);

} // namespace layout
