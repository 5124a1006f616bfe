// The start screen: a prompt line and a boxed menu that numbers the
// weekdays from Saturday (1) to Friday (7) and offers Exit (0), with a
// field for the answer.
#pragma once

#include <cstdint>

// Values showmenu gives for replies that are not a plain number.
inline constexpr std::int16_t menuexit = 0;            // input ended: as if Exit was chosen
inline constexpr std::int16_t menurefused = INT16_MAX; // not a number: refused like 8

// Draws the start screen on a freshly cleared screen, with the cursor left
// in the field, and returns the day number typed there, unjudged.
std::int16_t showmenu();
