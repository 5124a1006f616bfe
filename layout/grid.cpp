#include "layout/grid.h"

#include "calendar/reckon.h"
#include "layout/title.h"
#include "names/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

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

// A calendar's month names in the language, as a month's title has them.
const std::array<std::string_view, 12>& monthnames(Calendar calendar, const names::Language& l) {
    switch (calendar) {
    case Calendar::gregorian:
        return l.gregorian;
    case Calendar::lunar:
        return l.lunar;
    case Calendar::solar:
        break;
    }
    return l.months;
}

// One line, composed in a fixed buffer: the grid's lines are short (the
// widest, three months of -wjg in Persian digits, is under 200 bytes), and
// composing them without a check of the string's capacity at every byte
// is much of what makes a view cheap. The buffer is kept blank past the
// line's end, so that blanks, most of a grid, are a step over them. Writes
// past the end are dropped, never made.
class Line {
  public:
    Line() { buf_.fill(' '); }
    void clear() {
        std::memset(buf_.data(), ' ', size());
        at_ = buf_.data();
    }
    std::size_t size() const { return static_cast<std::size_t>(at_ - buf_.data()); }
    void put(std::string_view s) {
        std::size_t n = std::min(s.size(), room());
        std::memcpy(at_, s.data(), n);
        at_ += n;
    }
    int blanks(int n) {
        if (n <= 0)
            return 0;
        at_ += std::min(static_cast<std::size_t>(n), room());
        return n;
    }
    // A cell as laid out beforehand (Cells): one fixed-size copy.
    struct Laid {
        std::array<char, 8> bytes;
        unsigned char size, from, to; // its bytes, and those of its digits
    };
    std::size_t cell(const Laid& c) {
        std::size_t at = size();
        if (room() >= c.bytes.size()) {
            std::memcpy(at_, c.bytes.data(), c.bytes.size());
            at_ += c.size;
        }
        return at;
    }
    std::string_view text() const { return {buf_.data(), size()}; }
    void trim() {
        char* end = at_;
        while (end > buf_.data() && end[-1] == ' ')
            --end;
        at_ = end; // what is cut is blanks already
    }

  private:
    std::size_t room() const { return static_cast<std::size_t>(buf_.data() + buf_.size() - at_); }
    std::array<char, 1024> buf_;
    char* at_ = buf_.data();
};

// Writes the lines of one row of months into the output.
class Writer {
  public:
    explicit Writer(const GridOptions& o)
        : o_(o), lang_(*o.language), cellwidth_(o.dayofyear ? 3 : 2), monthwidth_(monthwidth(o)) {
        for (std::size_t c = 0; c < weekdaywidth_.size(); ++c)
            weekdaywidth_[c] = names::displaywidth(lang_.weekdayshort[c]);
        // Every number the grid can show: days of the year, or week
        // numbers, or days of a month.
        laid_.resize(o.dayofyear ? 367 : o.weeknumbers ? 55 : 32);
        for (std::size_t v = 0; v < laid_.size(); ++v)
            laid_[v] = layone(static_cast<int>(v));
    }

    void into(Styled& out) { out_ = &out; }

    // A line: one segment per month, each padded to the month's width,
    // 3 blanks apart; trailing blanks cut. A line with nothing on it gets
    // no direction mark.
    template <class Segment> void line(std::span<const Month> months, Segment segment) {
        line_.clear();
        spans_ = 0;
        if (lang_.righttoleft)
            line_.put(names::rlm);
        std::size_t content = line_.size();
        for (std::size_t k = 0; k < months.size(); ++k) {
            if (k > 0)
                line_.blanks(gap);
            int width = segment(months[k]);
            line_.blanks(monthwidth_ - width);
        }
        line_.trim();
        if (line_.size() == content)
            line_.clear();
        std::size_t base = out_->text.size();
        for (std::size_t k = 0; k < spans_; ++k) {
            Span s = pending_[k];
            out_->spans.push_back({base + s.from, base + s.to, s.marks});
        }
        out_->text += line_.text();
        out_->text += '\n';
    }

    // The year over the whole grid.
    void centred(std::string_view text, int width) {
        line_.clear();
        if (lang_.righttoleft)
            line_.put(names::rlm);
        line_.blanks((width - names::displaywidth(text)) / 2);
        line_.put(text);
        out_->text += line_.text();
        out_->text += '\n';
    }

    // The month's title: its name in its calendar (and year), centred.
    int title(const Month& m) {
        std::string t(monthnames(m.calendar, lang_)[static_cast<std::size_t>(m.month - 1)]);
        if (!o_.yeartitle) {
            t += ' ';
            names::appendnumber(t, m.year, lang_.digits);
        }
        return centre(t);
    }

    int weekdays(const Month&) {
        int width = 0;
        if (o_.weeknumbers)
            width += line_.blanks(cellwidth_ + 1);
        for (std::size_t c = 0; c < daysinweek; ++c) {
            if (c > 0)
                width += line_.blanks(1);
            int w = weekdaywidth_[c];
            if (!lang_.righttoleft)
                line_.blanks(cellwidth_ - w);
            line_.put(lang_.weekdayshort[c]);
            if (lang_.righttoleft)
                line_.blanks(cellwidth_ - w);
            width += cellwidth_;
        }
        return width;
    }

    // A title line composed beforehand (spannedtitle), centred.
    int titleline(const std::string& t) { return t.empty() ? 0 : centre(t); }

    // One week of the month: its days, or one of the lines under them.
    enum class Row { days, gregorian, lunar, solar };
    int week(const Month& m, int row, Row kind) {
        bool secondary = kind != Row::days;
        if (row >= m.rows())
            return 0;
        int width = 0;
        if (o_.weeknumbers) {
            if (secondary)
                width += line_.blanks(cellwidth_);
            else
                width += cell(m.firstweek + row, 0);
            width += line_.blanks(1);
        }
        for (int c = 0; c < daysinweek; ++c) {
            if (c > 0)
                width += line_.blanks(1);
            const Cell& x = m.at(row, c);
            int value = x.day == 0               ? 0
                        : kind == Row::gregorian ? x.gregorianday
                        : kind == Row::lunar     ? x.lunarday
                        : kind == Row::solar     ? x.solarday
                        : o_.dayofyear           ? x.dayofyear
                                                 : x.day;
            unsigned marks = value == 0 ? 0 : secondary ? layout::secondary : x.marks;
            width += cell(value, marks);
        }
        return width;
    }

  private:
    int centre(const std::string& t) {
        int w = names::displaywidth(t);
        int left = line_.blanks((monthwidth_ - w) / 2);
        line_.put(t);
        return left + w;
    }

    // A number in a cell, at its end for left-to-right text and at its
    // start for right-to-left; 0 is an empty cell. Laid out once for every
    // number a grid can show, since cells are most of what it writes.
    Line::Laid layone(int value) const {
        Line::Laid c{};
        c.bytes.fill(' ');
        if (value == 0) {
            c.size = static_cast<unsigned char>(cellwidth_);
            return c;
        }
        std::string digits = names::number(value, lang_.digits);
        int pad = std::max(0, cellwidth_ - digitcount(value));
        std::size_t from = lang_.righttoleft ? 0 : static_cast<std::size_t>(pad);
        std::memcpy(c.bytes.data() + from, digits.data(), std::min(digits.size(), 6ul));
        c.from = static_cast<unsigned char>(from);
        c.to = static_cast<unsigned char>(from + digits.size());
        c.size = static_cast<unsigned char>(digits.size() + static_cast<std::size_t>(pad));
        return c;
    }

    int cell(int value, unsigned marks) {
        if (value < 0 || static_cast<std::size_t>(value) >= laid_.size())
            value = 0;
        const Line::Laid& c = laid_[static_cast<std::size_t>(value)];
        std::size_t at = line_.cell(c);
        if (marks != 0 && spans_ < pending_.size())
            pending_[spans_++] = {at + c.from, at + c.to, marks};
        return cellwidth_;
    }

    Styled* out_ = nullptr;
    const GridOptions& o_;
    const names::Language& lang_;
    int cellwidth_, monthwidth_;
    std::array<int, daysinweek> weekdaywidth_{};
    Line line_;
    std::vector<Line::Laid> laid_; // by the number shown
    // The marked cells of the line being composed, placed once it is done.
    std::array<Span, 3 * (daysinweek + 1)> pending_{};
    std::size_t spans_ = 0;
};

// The months of `calendar` that a month's days span, each named, its year
// after the last month of that year: "Mar-Apr 2025" and "Dec 2025-Jan
// 2026" in short Gregorian names, "Azar-Dey 1405" in solar ones,
// "Ramadan-Shawwal 1446" in lunar ones, or where that is wider than the
// month in their short names; where the last form is still too wide, on
// two lines. Nothing for a month none of whose days the calendar reaches
// (before 1 Muharram 1, before 1/1/1 of the solar calendar or after its
// end).
std::vector<std::string> spannedtitle(const Month& m, Calendar calendar, const names::Language& l,
                                      int width) {
    if (!m.first)
        return {};
    // The month's days the calendar reaches (not all of them at its ends).
    std::optional<reckon::Date> a, b;
    for (int d = 0; d < m.length && !a; ++d)
        a = reckon::date(calendar, *m.first + days{d});
    for (int d = m.length - 1; d >= 0 && !b; --d)
        b = reckon::date(calendar, *m.first + days{d});
    if (!a || !b)
        return {};
    // A month of 31 days at most spans three months of 28 or more.
    std::array<reckon::Date, 3> spanned{*a};
    std::size_t count = 1;
    while (count < spanned.size() &&
           (spanned[count - 1].year != b->year || spanned[count - 1].month != b->month)) {
        reckon::Date last = spanned[count - 1];
        spanned[count++] = last.month == 12 ? reckon::Date{last.year + 1, 1, 1}
                                            : reckon::Date{last.year, last.month + 1, 1};
    }
    // A dash after each but the last.
    auto pieces = [&](const std::array<std::string_view, 12>& names) {
        TitleForm p;
        p.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            std::string& s = p.emplace_back(names[static_cast<std::size_t>(spanned[k].month - 1)]);
            if (k + 1 == count || spanned[k + 1].year != spanned[k].year) {
                s += ' ';
                names::appendnumber(s, spanned[k].year, l.digits);
            }
            if (k + 1 < count)
                s += '-';
        }
        return p;
    };
    if (calendar == Calendar::lunar) {
        std::array<TitleForm, 2> forms{pieces(l.lunar), pieces(l.lunarshort)};
        return fittitle(forms, width);
    }
    TitleForm form = pieces(calendar == Calendar::gregorian ? l.gregorianshort : l.months);
    return fittitle(std::span(&form, 1), width);
}

} // namespace

int monthwidth(const GridOptions& o) {
    int cell = o.dayofyear ? 3 : 2;
    return daysinweek * cell + (daysinweek - 1) + (o.weeknumbers ? cell + 1 : 0);
}

int gridwidth(const GridOptions& o, int across) {
    return across * monthwidth(o) + (across - 1) * gap;
}

struct Grid::Laying {
    explicit Laying(const GridOptions& o) : options(o), writer(options) {}
    GridOptions options;
    Writer writer;
    bool first = true;
};

Grid::Grid(const GridOptions& o) : laying_(std::make_unique<Laying>(o)) {}
Grid::~Grid() = default;

void Grid::band(std::span<const Month> row, Styled& out) {
    const GridOptions& o = laying_->options;
    Writer& w = laying_->writer;
    w.into(out);
    if (row.empty())
        return;
    if (!laying_->first)
        out.text += '\n';
    else if (o.yeartitle)
        w.centred(names::number(row.front().year, o.language->digits),
                  gridwidth(o, static_cast<int>(row.size())));
    laying_->first = false;
    w.line(row, [&](const Month& m) { return w.title(m); });
    // A title's lines, a line of the band for each line of its longest.
    auto titlelines = [&](auto title) {
        std::vector<std::vector<std::string>> titles;
        std::size_t lines = 0;
        for (const Month& m : row) {
            titles.push_back(title(m));
            lines = std::max(lines, titles.back().size());
        }
        for (std::size_t k = 0; k < lines; ++k)
            w.line(row, [&](const Month& m) {
                const std::vector<std::string>& t =
                    titles[static_cast<std::size_t>(&m - row.data())];
                return k < t.size() ? w.titleline(t[k]) : 0;
            });
    };
    // The calendars of the lines under the days, each with its months' title.
    auto spanned = [&](Calendar calendar) {
        titlelines(
            [&](const Month& m) { return spannedtitle(m, calendar, *o.language, monthwidth(o)); });
    };
    if (o.gregorian)
        spanned(Calendar::gregorian);
    if (o.lunar)
        spanned(Calendar::lunar);
    if (o.solar)
        spanned(Calendar::solar);
    w.line(row, [&](const Month& m) { return w.weekdays(m); });
    int rows = 0;
    for (const Month& m : row)
        rows = std::max(rows, m.rows());
    for (int r = 0; r < rows; ++r) {
        w.line(row, [&](const Month& m) { return w.week(m, r, Writer::Row::days); });
        if (o.gregorian)
            w.line(row, [&](const Month& m) { return w.week(m, r, Writer::Row::gregorian); });
        if (o.lunar)
            w.line(row, [&](const Month& m) { return w.week(m, r, Writer::Row::lunar); });
        if (o.solar)
            w.line(row, [&](const Month& m) { return w.week(m, r, Writer::Row::solar); });
    }
}

Styled grid(std::span<const Month> months, const GridOptions& options) {
    Grid grid(options);
    Styled out;
    auto across = static_cast<std::size_t>(std::max(1, options.across));
    for (std::size_t at = 0; at < months.size(); at += across)
        grid.band(months.subspan(at, std::min(across, months.size() - at)), out);
    return out;
}

} // namespace layout
