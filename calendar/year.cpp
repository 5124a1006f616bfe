#include "calendar/year.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int16_t months = 12;
constexpr std::int16_t daysinweek = 7;
constexpr std::int16_t longmonth = 31;

constexpr std::string_view headbefore = "----------Month ";
constexpr std::string_view headafter = "---------------------------------";
constexpr std::string_view weekdays = "Sat     Sun     Mon     Tus     Wen     Thr     Fry";

constexpr std::array<std::string_view, 12> gregorianmonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Enough for any view: per month a header with the widest Gregorian span
// (" September 2025-October 2025" is no wider than 30), a weekday line
// with their line feeds, at most 7 blank cells, 31 cells of up to "31" or
// "31 (31)" and a tab, 5 row breaks and the two closing line feeds. Sized
// to the view: filling the buffer is a good part of what a run costs.
constexpr std::size_t viewbytes(bool gregorian) {
    std::size_t span = gregorian ? 30 : 0, cell = gregorian ? 8 : 3;
    return std::size_t{months} * (1 + headbefore.size() + 2 + headafter.size() + span + 1 +
                                  weekdays.size() + 1 + daysinweek + longmonth * cell + 5 + 2);
}

// Appends to a buffer known to be large enough, so that laying out a year
// costs little more than its bytes.
class Writer {
  public:
    explicit Writer(char* at) : at_(at) {}
    char* end() const { return at_; }
    void put(char c) { *at_++ = c; }
    void put(std::string_view s) {
        std::memcpy(at_, s.data(), s.size());
        at_ += s.size();
    }
    // Days and months, in the run's hottest loop: one or two digits.
    void put(int n) {
        if (n >= 10 && n < 100) {
            *at_++ = static_cast<char>('0' + n / 10);
            *at_++ = static_cast<char>('0' + n % 10);
        } else if (n >= 0 && n < 10) {
            *at_++ = static_cast<char>('0' + n);
        } else {
            at_ = std::to_chars(at_, at_ + 8, n).ptr;
        }
    }

  private:
    char* at_;
};

std::string_view monthname(const year_month_day& d) {
    return gregorianmonths[static_cast<unsigned>(d.month()) - 1];
}

// " March-April 2026", or " December 2025-January 2026" across a new year.
void putspan(Writer& out, sys_days first, sys_days last) {
    year_month_day a{first}, b{last};
    out.put(' ');
    out.put(monthname(a));
    if (a.year() != b.year()) {
        out.put(' ');
        out.put(static_cast<int>(a.year()));
    }
    if (a.month() != b.month() || a.year() != b.year()) {
        out.put('-');
        out.put(monthname(b));
    }
    out.put(' ');
    out.put(static_cast<int>(b.year()));
}

// Gregorian days or not is decided once, outside the loop over the cells.
template <bool gregorian> LaidOut laymonths(const YearView& view) {
    LaidOut laid;
    laid.text.assign(viewbytes(gregorian), '\0');
    char* const base = laid.text.data();
    Writer out(base);
    // m29: days the month falls short of 31. start: cells written since the
    // current row began, so after a month it is the column of its last
    // day, and that many blank cells open the next month (7, not 0, after
    // a Friday). rooz: the blank cells before day 1. i: the cell index.
    std::int16_t m29 = 0;
    std::int16_t start = static_cast<std::int16_t>(view.firstday - 1);
    int dayofyear = 0; // of the month's day 0
    for (std::int16_t g = 1; g <= months; ++g) {
        if (g == 7)
            m29 = 1;
        if (g == 12)
            m29 = static_cast<std::int16_t>(longmonth - view.esfand);
        std::int16_t length = static_cast<std::int16_t>(longmonth - m29);
        if (view.month != 0 && view.month != g) {
            // Only the column where the month ends is carried on.
            start = static_cast<std::int16_t>((start + length - 1) % daysinweek + 1);
            dayofyear += length;
            continue;
        }
        out.put('\n');
        out.put(headbefore);
        out.put(g);
        out.put(headafter);
        if constexpr (gregorian)
            putspan(out, *view.gregorian + days{dayofyear},
                    *view.gregorian + days{dayofyear + length - 1});
        out.put('\n');
        out.put(weekdays);
        std::int16_t rooz = start;
        int markday = view.mark - dayofyear;
        out.put('\n');
        for (std::int16_t i = 1; i <= rooz + length; ++i) {
            ++start;
            if (i <= rooz) {
                out.put('\t');
                continue;
            }
            // Rows break on the cell index, before a row's first day cell.
            if (i % daysinweek == 1) {
                start = 1;
                out.put('\n');
            }
            int day = i - rooz;
            bool marked = day == markday;
            if (marked)
                laid.markfrom = static_cast<std::size_t>(out.end() - base);
            out.put(day);
            if constexpr (gregorian) {
                year_month_day gd{*view.gregorian + days{dayofyear + day - 1}};
                out.put(" (");
                out.put(static_cast<int>(static_cast<unsigned>(gd.day())));
                out.put(')');
            }
            if (marked)
                laid.markto = static_cast<std::size_t>(out.end() - base);
            out.put('\t');
        }
        out.put("\n\n");
        dayofyear += length;
    }
    laid.text.resize(static_cast<std::size_t>(out.end() - base));
    return laid;
}

} // namespace

LaidOut layout(const YearView& view) {
    return view.gregorian ? laymonths<true>(view) : laymonths<false>(view);
}

std::string layoutyear(std::int16_t d, std::int16_t esfand) {
    YearView view;
    view.firstday = d;
    view.esfand = esfand;
    return layout(view).text;
}

void printyear(std::ostream& out, std::int16_t d, std::int16_t esfand) {
    out << layoutyear(d, esfand);
}
