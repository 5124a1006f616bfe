#include "layout/tab.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace layout {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int16_t longmonth = 31;

constexpr std::string_view headbefore = "----------Month ";
constexpr std::string_view headafter = "---------------------------------";
constexpr std::string_view weekdays = "Sat     Sun     Mon     Tus     Wen     Thr     Fry";

constexpr std::array<std::string_view, 12> gregorianmonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Enough for a month: a header with the widest Gregorian span
// (" September 2025-October 2025" is no wider than 30), a weekday line
// with their line feeds, at most 7 blank cells, 31 cells of up to "31" or
// "31 (31)" and a tab, 5 row breaks and the two closing line feeds. Sized
// to the view: filling the buffer is a good part of what a run costs.
constexpr std::size_t monthbytes(bool gregorian) {
    std::size_t span = gregorian ? 30 : 0, cell = gregorian ? 8 : 3;
    return 1 + headbefore.size() + 2 + headafter.size() + span + 1 + weekdays.size() + 1 +
           daysinweek + longmonth * cell + 5 + 2;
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
template <bool gregorian> Styled laymonths(std::span<const Month> months) {
    Styled laid;
    laid.text.assign(monthbytes(gregorian) * months.size(), '\0');
    char* const base = laid.text.data();
    Writer out(base);
    for (const Month& month : months) {
        // g: the month, 1..12.
        std::int16_t g = static_cast<std::int16_t>(month.month);
        // m29: how many days the month falls short of 31.
        std::int16_t m29 = static_cast<std::int16_t>(longmonth - month.length);
        // start: cells written since the current row began. A month opens
        // with as many blank cells as the weekday column (1..7) of the
        // previous month's last day, so 7, not 0, after a Friday; the
        // year's first month with the column of its day 1, less one.
        std::int16_t start = static_cast<std::int16_t>(
            g == 1 || month.firstcolumn != 0 ? month.firstcolumn : daysinweek);
        out.put('\n');
        out.put(headbefore);
        out.put(static_cast<int>(g));
        out.put(headafter);
        if constexpr (gregorian)
            putspan(out, *month.first, *month.first + days{month.length - 1});
        out.put('\n');
        out.put(weekdays);
        // rooz: the blank cells before day 1.
        std::int16_t rooz = start;
        out.put('\n');
        // i: the cell index within the month, blank cells and days alike.
        for (std::int16_t i = 1; i <= rooz + longmonth - m29; ++i) {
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
            const Cell& cell = month.cells[static_cast<std::size_t>(month.firstcolumn + day - 1)];
            std::size_t from = static_cast<std::size_t>(out.end() - base);
            out.put(day);
            if constexpr (gregorian) {
                out.put(" (");
                out.put(cell.gregorianday);
                out.put(')');
            }
            if (cell.marks & Mark::today)
                laid.spans.push_back(
                    {from, static_cast<std::size_t>(out.end() - base), Mark::today});
            out.put('\t');
        }
        out.put("\n\n");
    }
    laid.text.resize(static_cast<std::size_t>(out.end() - base));
    return laid;
}

} // namespace

Styled tabs(std::span<const Month> months, bool gregorian) {
    for (const Month& m : months)
        gregorian &= m.first.has_value();
    return gregorian ? laymonths<true>(months) : laymonths<false>(months);
}

std::string layoutyear(std::int16_t d) {
    std::vector<Month> year = patternyear(d - 1);
    return tabs(year, false).text;
}

} // namespace layout
