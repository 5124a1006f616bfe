#include "layout/grid.h"

#include "names/text.h"

#include <algorithm>
#include <string>

namespace layout {

namespace {

using namespace std::chrono;

constexpr int gap = 3; // blanks between two months

int digitcount(int n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// Writes the lines of one row of months into the output.
class Writer {
  public:
    Writer(Styled& out, const GridOptions& o)
        : out_(out), o_(o), lang_(*o.language), cellwidth_(o.dayofyear ? 3 : 2),
          monthwidth_(monthwidth(o)) {}

    // A line: one segment per month, each padded to the month's width,
    // 3 blanks apart; trailing blanks cut.
    template <class Segment> void line(std::span<const Month> months, Segment segment) {
        std::size_t begin = out_.text.size();
        if (lang_.righttoleft)
            out_.text += names::rlm;
        std::size_t content = out_.text.size();
        for (std::size_t k = 0; k < months.size(); ++k) {
            if (k > 0)
                blanks(gap);
            int width = segment(months[k]);
            blanks(monthwidth_ - width);
        }
        std::string& t = out_.text;
        t.erase(t.find_last_not_of(' ', std::string::npos) + 1);
        if (t.size() <= content) // nothing on the line: no mark to lead it
            t.resize(begin);
        t += '\n';
    }

    void centred(std::string_view text, int width) {
        std::size_t begin = out_.text.size();
        if (lang_.righttoleft)
            out_.text += names::rlm;
        int w = names::displaywidth(text);
        blanks((width - w) / 2);
        out_.text += text;
        if (out_.text.size() == begin + (lang_.righttoleft ? names::rlm.size() : 0))
            out_.text.resize(begin);
        out_.text += '\n';
    }

    // The month's title: its name (and year), centred.
    int title(const Month& m) {
        std::string t(lang_.months[static_cast<std::size_t>(m.month - 1)]);
        if (!o_.yeartitle) {
            t += ' ';
            names::appendnumber(t, m.year, lang_.persiandigits);
        }
        return centre(t);
    }

    // The Gregorian months the month spans, in short form: "Mar-Apr 2025",
    // "Dec 2025-Jan 2026"; where that is wider than the month, the first
    // year goes.
    int gregoriantitle(const Month& m) {
        if (!m.first)
            return 0;
        year_month_day a{*m.first}, b{*m.first + days{m.length - 1}};
        auto name = [&](const year_month_day& d) {
            return lang_.gregorianshort[static_cast<unsigned>(d.month()) - 1];
        };
        bool p = lang_.persiandigits;
        std::string t(name(a));
        std::string tail;
        if (a.month() != b.month() || a.year() != b.year()) {
            tail += '-';
            tail += name(b);
        }
        tail += ' ';
        names::appendnumber(tail, static_cast<int>(b.year()), p);
        if (a.year() != b.year()) {
            std::string withyear = t + ' ' + names::number(static_cast<int>(a.year()), p) + tail;
            if (names::displaywidth(withyear) <= monthwidth_)
                return centre(withyear);
        }
        return centre(t + tail);
    }

    int weekdays(const Month&) {
        int width = 0;
        if (o_.weeknumbers)
            width += blanks(cellwidth_ + 1);
        for (int c = 0; c < daysinweek; ++c) {
            if (c > 0)
                width += blanks(1);
            std::string_view n = lang_.weekdayshort[static_cast<std::size_t>(c)];
            int w = names::displaywidth(n);
            if (!lang_.righttoleft)
                blanks(cellwidth_ - w);
            out_.text += n;
            if (lang_.righttoleft)
                blanks(cellwidth_ - w);
            width += cellwidth_;
        }
        return width;
    }

    // One week of the month: its days, or with secondary, their Gregorian days.
    int week(const Month& m, int row, bool secondary) {
        if (row >= m.rows())
            return 0;
        int width = 0;
        if (o_.weeknumbers) {
            if (secondary)
                width += blanks(cellwidth_);
            else
                width += cell(m.firstweek + row, 0);
            width += blanks(1);
        }
        for (int c = 0; c < daysinweek; ++c) {
            if (c > 0)
                width += blanks(1);
            const Cell& x = m.at(row, c);
            int value = x.day == 0     ? 0
                        : secondary    ? x.gregorianday
                        : o_.dayofyear ? x.dayofyear
                                       : x.day;
            unsigned marks = x.day == 0 ? 0 : secondary ? layout::secondary : x.marks;
            width += cell(value, marks);
        }
        return width;
    }

  private:
    int blanks(int n) {
        if (n > 0)
            out_.text.append(static_cast<std::size_t>(n), ' ');
        return n > 0 ? n : 0;
    }

    int centre(const std::string& t) {
        int w = names::displaywidth(t);
        int left = blanks((monthwidth_ - w) / 2);
        out_.text += t;
        return left + w;
    }

    // A number in a cell, at its end for left-to-right text and at its
    // start for right-to-left; 0 is an empty cell.
    int cell(int value, unsigned marks) {
        if (value == 0)
            return blanks(cellwidth_);
        int digits = digitcount(value);
        if (!lang_.righttoleft)
            blanks(cellwidth_ - digits);
        std::size_t from = out_.text.size();
        names::appendnumber(out_.text, value, lang_.persiandigits);
        if (marks != 0)
            out_.spans.push_back({from, out_.text.size(), marks});
        if (lang_.righttoleft)
            blanks(cellwidth_ - digits);
        return std::max(cellwidth_, digits);
    }

    Styled& out_;
    const GridOptions& o_;
    const names::Language& lang_;
    int cellwidth_, monthwidth_;
};

} // namespace

int monthwidth(const GridOptions& o) {
    int cell = o.dayofyear ? 3 : 2;
    return daysinweek * cell + (daysinweek - 1) + (o.weeknumbers ? cell + 1 : 0);
}

int gridwidth(const GridOptions& o, int across) {
    return across * monthwidth(o) + (across - 1) * gap;
}

Styled grid(std::span<const Month> months, const GridOptions& o) {
    Styled out;
    out.text.reserve(months.size() * 400 + 100);
    Writer w(out, o);
    int across = std::max(1, o.across);
    if (o.yeartitle && !months.empty()) {
        int shown = std::min(across, static_cast<int>(months.size()));
        w.centred(names::number(months.front().year, o.language->persiandigits),
                  gridwidth(o, shown));
    }
    for (std::size_t at = 0; at < months.size(); at += static_cast<std::size_t>(across)) {
        std::span<const Month> row =
            months.subspan(at, std::min(months.size() - at, static_cast<std::size_t>(across)));
        if (at > 0)
            out.text += '\n';
        w.line(row, [&](const Month& m) { return w.title(m); });
        if (o.gregorian)
            w.line(row, [&](const Month& m) { return w.gregoriantitle(m); });
        w.line(row, [&](const Month& m) { return w.weekdays(m); });
        int rows = 0;
        for (const Month& m : row)
            rows = std::max(rows, m.rows());
        for (int r = 0; r < rows; ++r) {
            w.line(row, [&](const Month& m) { return w.week(m, r, false); });
            if (o.gregorian)
                w.line(row, [&](const Month& m) { return w.week(m, r, true); });
        }
    }
    return out;
}

} // namespace layout
