// The compact grid, the calendar as printed calendars and cal lay it out:
// a month is a block 20 columns wide (a title, a weekday line, its weeks
// from Saturday to Friday, each day right-aligned in 2 columns with one
// blank between columns); blocks stand side by side, 3 blanks apart. No
// line ends in a blank. A month is titled in its own calendar's names (the
// solar, Gregorian or lunar one); each other calendar asked for adds a
// title line of the months it spans (two, where their names do not fit
// even in short) and a line of its days under every week.
//
// Right-to-left languages are written in logical order, each line led by
// U+200F, so that bidi-aware viewers show Saturday on the right; a number
// stands at the start of its cell (its right, as seen there), so its
// padding follows it.
#pragma once

#include "layout/month.h"
#include "layout/styled.h"
#include "names/language.h"

#include <memory>
#include <span>

namespace layout {

struct GridOptions {
    const names::Language* language = &names::english();
    int across = 3;           // months side by side
    bool yeartitle = false;   // one title line with the year; months named alone
    bool dayofyear = false;   // each cell the day of the year, 3 columns wide
    bool weeknumbers = false; // a column of week numbers before Saturday
    bool gregorian = false;   // a line of Gregorian days under each week
    bool lunar = false;       // a line of lunar days under each week (after the Gregorian one)
    bool solar = false;       // a line of solar days under each week (of another calendar's month)
};

// The width of a month's block, and of `across` blocks side by side.
int monthwidth(const GridOptions& options);
int gridwidth(const GridOptions& options, int across);

// Lays a grid out a band at a time, a band being a row of months side by
// side (at most `across`), so that a view of any length is written as it
// is composed, in the memory of one band.
class Grid {
  public:
    explicit Grid(const GridOptions& options);
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    // Appends the next band's lines to `out`: the year's title before the
    // first band when asked for, a blank line before every other.
    void band(std::span<const Month> months, Styled& out);

  private:
    struct Laying;
    std::unique_ptr<Laying> laying_;
};

// The grid of a few months at once (a screen of them), in bands `across`
// wide.
Styled grid(std::span<const Month> months, const GridOptions& options);

} // namespace layout
