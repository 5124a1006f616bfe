// What a layout produces: text, and the spans of it that carry marks
// (month.h's Mark bits, and Mark-like bits of the layout's own), for the
// console to show as it can. The text alone is the plain output.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace layout {

// A layout's own mark, beside the cells': a day of another calendar
// written under a day of the grid's, and that calendar's name in the line
// that says so (legend.h).
inline constexpr unsigned secondary = 1u << 8;

struct Span {
    std::size_t from, to; // bytes of text, [from, to)
    unsigned marks;
};

struct Styled {
    std::string text;
    std::vector<Span> spans; // in order, never overlapping
};

} // namespace layout
