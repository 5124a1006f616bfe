#include "calendar/year.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

constexpr std::int16_t months = 12;
constexpr std::int16_t daysinweek = 7;
constexpr std::int16_t longmonth = 31;

constexpr std::string_view headbefore = "----------Month ";
constexpr std::string_view headafter = "---------------------------------";
constexpr std::string_view weekdays = "Sat     Sun     Mon     Tus     Wen     Thr     Fry";

// Enough for any year: per month a header and a weekday line with their
// line feeds, at most 7 blank cells, 31 day cells of up to 3 bytes, 5 row
// breaks and the two closing line feeds.
constexpr std::size_t yearbytes =
    std::size_t{months} * (1 + headbefore.size() + 2 + headafter.size() + 1 + weekdays.size() + 1 +
                           daysinweek + longmonth * 3 + 5 + 2);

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
    void put(int n) { at_ = std::to_chars(at_, at_ + 8, n).ptr; }

  private:
    char* at_;
};

} // namespace

std::string layoutyear(std::int16_t d) {
    std::string year(yearbytes, '\0');
    Writer out(year.data());
    // m29: days the month falls short of 31. start: cells written since the
    // current row began, so after a month it is the column of its last
    // day, and that many blank cells open the next month (7, not 0, after
    // a Friday). rooz: the blank cells before day 1. i: the cell index.
    std::int16_t m29 = 0;
    std::int16_t start = static_cast<std::int16_t>(d - 1);
    for (std::int16_t g = 1; g <= months; ++g) {
        out.put('\n');
        out.put(headbefore);
        out.put(g);
        out.put(headafter);
        out.put('\n');
        out.put(weekdays);
        if (g == 7)
            m29 = 1;
        if (g == 12)
            m29 = 2;
        std::int16_t rooz = start;
        out.put('\n');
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
            out.put(i - rooz);
            out.put('\t');
        }
        out.put("\n\n");
    }
    year.resize(static_cast<std::size_t>(out.end() - year.data()));
    return year;
}

void printyear(std::ostream& out, std::int16_t d) {
    out << layoutyear(d);
}
