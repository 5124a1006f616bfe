#include "app/browse.h"

#include "app/country.h"
#include "app/dates.h"
#include "app/events.h"
#include "app/language.h"
#include "app/output.h"
#include "app/place.h"
#include "app/times.h"
#include "app/today.h"
#include "calendar/holidays.h"
#include "calendar/reckon.h"
#include "calendar/solar.h"
#include "calendar/step.h"
#include "console/bidi.h"
#include "console/console.h"
#include "console/quote.h"
#include "console/screen.h"
#include "layout/grid.h"
#include "layout/month.h"
#include "layout/visual.h"
#include "names/text.h"
#include "names/translate.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono;
using console::Key;
using Name = console::Key::Name;

enum class Action {
    left, // a day as drawn: the next one in a right-to-left grid
    right,
    up, // a week
    down,
    monthback,
    monthon,
    first, // of the month
    last,
    yearback,
    yearon,
    today,
    go, // to a date typed on the prompt line
    help,
    choose, // write the day and end
    quit,
    interrupt,
    suspend, // stop, as job control does, until continued
};

constexpr Key named(Name n) {
    return Key{n, 0};
}
constexpr Key typed(char32_t c) {
    return Key{Name::character, c};
}

struct Binding {
    Key key;
    Action action;
};

constexpr std::array bindings{
    Binding{named(Name::left), Action::left},
    Binding{typed('h'), Action::left},
    Binding{named(Name::right), Action::right},
    Binding{typed('l'), Action::right},
    Binding{named(Name::up), Action::up},
    Binding{typed('k'), Action::up},
    Binding{named(Name::down), Action::down},
    Binding{typed('j'), Action::down},
    Binding{named(Name::pageup), Action::monthback},
    Binding{named(Name::pagedown), Action::monthon},
    Binding{named(Name::home), Action::first},
    Binding{named(Name::end), Action::last},
    Binding{typed('['), Action::yearback},
    Binding{typed(']'), Action::yearon},
    Binding{typed('t'), Action::today},
    Binding{typed('g'), Action::go},
    Binding{typed('?'), Action::help},
    Binding{named(Name::enter), Action::choose},
    Binding{typed('q'), Action::quit},
    Binding{named(Name::escape), Action::quit},
    Binding{named(Name::interrupt), Action::interrupt},
    Binding{named(Name::suspend), Action::suspend},
};

// The help screen, in this order; each line lists the keys bound.
struct Command {
    Action action;
    names::Key does;
};
constexpr std::array commands{
    Command{Action::left, "the day to the left (the next one in a right-to-left grid)"_msg},
    Command{Action::right, "the day to the right"_msg},
    Command{Action::up, "a week back"_msg},
    Command{Action::down, "a week on"_msg},
    Command{Action::monthback, "a month back"_msg},
    Command{Action::monthon, "a month on"_msg},
    Command{Action::first, "the month's first day"_msg},
    Command{Action::last, "the month's last day"_msg},
    Command{Action::yearback, "a year back"_msg},
    Command{Action::yearon, "a year on"_msg},
    Command{Action::today, "today"_msg},
    Command{Action::go, "go to a date typed (any form -d reads)"_msg},
    Command{Action::help, "this help"_msg},
    Command{Action::choose, "write the chosen date and end"_msg},
    Command{Action::quit, "end, writing nothing"_msg},
    Command{Action::interrupt, "end at once (status 130)"_msg},
    Command{Action::suspend, "stop, until the shell's fg"_msg},
};

std::string keyname(const Key& k) {
    switch (k.name) {
    case Name::character:
        return std::string(1, static_cast<char>(k.ch));
    case Name::up:
        return "Up";
    case Name::down:
        return "Down";
    case Name::left:
        return "Left";
    case Name::right:
        return "Right";
    case Name::pageup:
        return "PgUp";
    case Name::pagedown:
        return "PgDn";
    case Name::home:
        return "Home";
    case Name::end:
        return "End";
    case Name::enter:
        return "Enter";
    case Name::escape:
        return "Esc";
    case Name::interrupt:
        return "Ctrl-C";
    case Name::suspend:
        return "Ctrl-Z";
    default:
        return "";
    }
}

std::optional<Action> actionof(const Key& key) {
    for (const Binding& b : bindings)
        if (b.key == key)
            return b.action;
    return std::nullopt;
}

// The status line's reminders, as many whole ones as the window has room for.
constexpr std::array<names::Key, 9> hints{
    "? help"_msg,   "Enter pick"_msg, "q quit"_msg,  "arrows day/week"_msg, "PgUp PgDn month"_msg,
    "[ ] year"_msg, "t today"_msg,    "g go to"_msg, "hjkl day/week"_msg,
};
constexpr names::Key promptword = "Go to: "_msg;
constexpr names::Key helpend = "Any key goes back."_msg;

// A line under the day's dates: a holiday (red), an occasion, or a day of
// the user's own (underlined, as in the grid).
struct Note {
    std::string_view text;
    unsigned marks;
};

struct State {
    sys_days chosen{};
    // Whose months are drawn and stepped through: the calendar dates are
    // read in (-G, --from-lunar).
    Calendar calendar = Calendar::solar;
    const holidays::Country* country = nullptr;
    // The chosen day's year as observed, and the user's own days in the
    // years the grid can show: found again only when the year changes.
    int year = 0;
    std::vector<Observed> observed;
    std::vector<sys_days> userdays;
    std::optional<sys_days> today;
    // How right-to-left rows are drawn: visual, or lines for a terminal
    // that reorders each row by itself whatever it is asked (Konsole).
    console::Bidi bidi = console::Bidi::visual;
    // The language of the browser's own words: its bar, help, prompt and
    // notes (the messages', with -L the grid's).
    const names::Language* words = &names::english();
    enum class Page { calendar, help, prompt } page = Page::calendar;
    std::string typed;   // on the prompt line
    std::string message; // on the prompt line: why the date typed was refused
    // The place the panel gives the times of prayer for, where one was
    // named, and the last day's times: found once when the cursor comes
    // to a day, not at every keystroke.
    std::optional<Place> place;
    std::optional<sys_days> timesday;
    std::vector<std::string> times;
    DayTimes daytimes;
};

// The calendar's first and last days.
sys_days firstday() {
    return solar::year(solar::firstyear)->start;
}
sys_days lastday() {
    solar::Year end = *solar::year(solar::lastyear);
    return end.start + days{(end.leap ? 366 : 365) - 1};
}

solar::Date solarof(sys_days day) {
    return *solar::fromgregorian(day);
}

// The chosen day after an action that moves it; nothing for one that does
// not, or that would leave the calendar.
std::optional<sys_days> moved(Action a, sys_days from, const State& st, bool righttoleft) {
    std::optional<sys_days> to;
    switch (a) {
    case Action::left:
        to = from + days{righttoleft ? 1 : -1};
        break;
    case Action::right:
        to = from + days{righttoleft ? -1 : 1};
        break;
    case Action::up:
        to = from - days{7};
        break;
    case Action::down:
        to = from + days{7};
        break;
    case Action::monthback:
        to = step::addmonths(from, -1, st.calendar);
        break;
    case Action::monthon:
        to = step::addmonths(from, 1, st.calendar);
        break;
    case Action::yearback:
        to = step::addmonths(from, -12, st.calendar);
        break;
    case Action::yearon:
        to = step::addmonths(from, 12, st.calendar);
        break;
    case Action::first:
    case Action::last: {
        reckon::Date d = *reckon::date(st.calendar, from);
        std::optional<reckon::Month> m = reckon::month(st.calendar, d.year, d.month);
        if (m)
            to = a == Action::first ? m->first : m->first + days{m->length - 1};
        break;
    }
    case Action::today:
        to = st.today;
        break;
    default:
        return std::nullopt;
    }
    // A Gregorian or lunar month may begin before the solar calendar's
    // first day or end after its last: its days there are not to be had.
    if (to && (*to < firstday() || *to > lastday()))
        return std::nullopt;
    return to;
}

// The day as -d writes it, in one calendar or another (-g, -H).
std::string told(const Request& r, const When& when, bool gregorian, bool lunar) {
    Request as = r;
    as.format.reset();
    as.gregorian = gregorian;
    as.lunar = lunar;
    return datetext(as, when);
}

// The year's observed days, and the user's own in the years around it (a
// grid of three months can reach into either), for the chosen day's year.
void observe(State& st, int year) {
    if (st.year == year)
        return;
    st.year = year;
    st.observed = observed(year, *st.country, true);
    st.userdays = userdaysin(year - 1, year + 1, *st.country);
}

// What the chosen day is besides a day: its holidays, occasions and the
// user's own days, by name.
std::vector<Note> daynotes(const State& st, const names::Language& language) {
    std::vector<Note> notes;
    for (const Observed& o : st.observed) {
        if (o.day != st.chosen)
            continue;
        unsigned marks = o.kind == Observed::Kind::holiday ? layout::Mark::redday
                         : o.kind == Observed::Kind::user  ? layout::Mark::userday
                                                           : 0u;
        notes.push_back({nameof(o, language), marks});
    }
    return notes;
}

// The chosen day is the one that stands out here: today is only bold.
constexpr unsigned todaylook = console::Look::bold;

// The frame drawn a row at a time, left to right, knowing how far each
// row has come: a piece can be put at a column, past what stands before
// it, and nothing runs past the window's edge.
class Canvas {
  public:
    explicit Canvas(console::Screen& s)
        : s_(s), used_(static_cast<std::size_t>(std::max(0, s.rows())) + 1, 0) {}
    int rows() const { return s_.rows(); }
    int cols() const { return s_.cols(); }
    // Blanks up to column `col` (from 1), where the row has not come so far.
    void skipto(int row, int col) {
        if (row < 1 || row > rows())
            return;
        int& used = used_[static_cast<std::size_t>(row)];
        int blanks = std::min(col, cols() + 1) - 1 - used;
        if (blanks > 0) {
            s_.put(row, std::string(static_cast<std::size_t>(blanks), ' '));
            used += blanks;
        }
    }
    // Text, cut to the room the row has left; whether it all went in.
    bool put(int row, std::string_view text, unsigned looks = 0) {
        if (row < 1 || row > rows())
            return false;
        int& used = used_[static_cast<std::size_t>(row)];
        int room = cols() - used;
        std::string_view piece = names::firstcolumns(text, room);
        s_.put(row, piece, looks);
        used = cols() - room;
        return piece.size() == text.size();
    }

  private:
    console::Screen& s_;
    std::vector<int> used_; // columns, by row from 1
};

// Draws styled text's lines from `row` on, each from column `col`, cut to
// the window; returns the row after them.
int putlines(Canvas& c, int row, const layout::Styled& styled, int col = 1) {
    std::string_view text = styled.text;
    std::size_t span = 0, at = 0;
    while (at < text.size() && row <= c.rows()) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        c.skipto(row, col);
        std::size_t from = at;
        while (from < end) {
            while (span < styled.spans.size() && styled.spans[span].to <= from)
                ++span;
            bool inspan = span < styled.spans.size() && styled.spans[span].from <= from;
            std::size_t to = inspan                       ? styled.spans[span].to
                             : span < styled.spans.size() ? std::min(styled.spans[span].from, end)
                                                          : end;
            to = std::min(to, end);
            if (!c.put(row, text.substr(from, to - from),
                       inspan ? looksof(styled.spans[span].marks, todaylook) : 0))
                break;
            from = to;
        }
        ++row;
        at = end + 1;
    }
    return row;
}

// A line of text in the language's direction, in the `width` columns from
// column `col`: a right-to-left one against their right edge.
void putline(Canvas& c, int row, std::string_view text, const names::Language& language,
             console::Bidi bidi, int col, int width, unsigned marks = 0) {
    layout::Styled line;
    if (language.righttoleft)
        line.text = std::string(names::rlm);
    line.text += text;
    if (marks != 0)
        line.spans.push_back({line.text.size() - text.size(), line.text.size(), marks});
    if (!language.righttoleft) {
        putlines(c, row, line, col);
        return;
    }
    if (bidi == console::Bidi::lines) {
        // Blanks at its logical end stand on its left once it is drawn right
        // to left, so that it ends at the grid's right edge where each row
        // is laid out left to right (Konsole). A terminal that turns the
        // whole row around draws it as it reads too, but further left when
        // the grid leaves less room on its right than on its left.
        line.text.append(static_cast<std::size_t>(std::max(0, width - names::displaywidth(text))),
                         ' ');
        putlines(c, row, layout::lines(line), col);
        return;
    }
    layout::Styled shown = layout::visual(line);
    putlines(c, row, shown, col + std::max(0, width - widest(shown)));
}

// A line of the browser's own words in a right-to-left language, in one
// look, against the window's right edge.
void putwords(Canvas& c, int row, std::string_view text, console::Bidi bidi, unsigned looks) {
    layout::Styled line;
    line.text = std::string(names::rlm);
    int room = c.cols() - 1; // the last column left, so that the row never scrolls the window
    line.text += names::firstcolumns(text, room);
    int width = c.cols() - 1;
    layout::Styled shown =
        bidi == console::Bidi::lines ? layout::lines(line, width) : layout::visual(line, width);
    c.put(row, shown.text, looks);
}

// The prompt line in a right-to-left language: the prompt on the right,
// then what is typed, in its own direction, the cursor at its end, and why
// it was refused.
void drawprompt(Canvas& c, const State& st, std::string_view prompt) {
    int room = c.cols() - 1;
    layout::Styled line;
    line.text = std::string(names::rlm);
    line.text += names::firstcolumns(prompt, room);
    int said = st.message.empty() ? 0 : 2 + names::displaywidth(st.message);
    int fortext = std::max(room - 1 - said, std::min(room - 1, 12));
    int unused = std::max(fortext, 0);
    line.text += names::fsi;
    line.text += names::lastcolumns(st.typed, unused);
    room -= std::max(fortext, 0) - unused;
    if (room > 0) {
        std::size_t at = line.text.size();
        line.text += ' ';
        line.spans.push_back({at, line.text.size(), layout::Mark::chosen});
        --room;
    }
    line.text += names::pdi;
    if (!st.message.empty() && room > 2) {
        room -= 2;
        line.text += "  ";
        std::size_t at = line.text.size();
        line.text += names::firstcolumns(st.message, room);
        line.spans.push_back({at, line.text.size(), layout::Mark::redday});
    }
    int width = c.cols() - 1;
    putlines(c, c.rows(),
             st.bidi == console::Bidi::lines ? layout::lines(line, width)
                                             : layout::visual(line, width));
}

// Text broken at its blanks into lines no wider than `width` columns; a
// word wider than a line is cut to it.
std::vector<std::string> wrapped(std::string_view text, int width) {
    width = std::max(width, 1);
    std::vector<std::string> out;
    std::string line;
    int used = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        int w = names::displaywidth(word);
        if (!line.empty() && used + 1 + w <= width) {
            (line += ' ') += word;
            used += 1 + w;
            continue;
        }
        if (!line.empty())
            out.push_back(line);
        int room = width;
        line = names::firstcolumns(word, room);
        used = width - room;
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}

// The columns a panel beside the months needs: a date in two lines, its
// weekday and day over its month and year, for the widest of the names
// the language writes, so that where the panel goes does not change from
// day to day.
int panelneeds(const names::Language& l) {
    int day = names::displaywidth(names::number(31, l.digits));
    int year = names::displaywidth(names::number(1404, l.digits));
    int most = 0;
    for (std::string_view w : l.weekdays)
        most = std::max(most, names::displaywidth(w) + 1 + day);
    for (const auto* months : {&l.months, &l.gregorian, &l.lunar})
        for (std::string_view m : *months)
            most = std::max(most, names::displaywidth(m) + 1 + year);
    return most;
}

void drawhelp(console::Screen& s, const State& st) {
    // How to go back is on the last row, whatever the window's height, and
    // no row is wider than the window: a row that ran on would scroll it.
    const names::Language& l = *st.words;
    Canvas c(s);
    auto put = [&](int row, std::string_view text, unsigned looks = 0) {
        if (l.righttoleft) {
            putwords(c, row, text, st.bidi, looks);
            return;
        }
        int room = s.cols();
        s.put(row, names::firstcolumns(text, room), looks);
    };
    int row = 1, last = s.rows();
    if (row < last)
        put(row, names::translate(l, "taqvim -i: the keys"_msg));
    row += 2;
    for (const Command& command : commands) {
        if (row >= last)
            break;
        std::string keys;
        for (const Binding& b : bindings)
            if (b.action == command.action)
                keys += (keys.empty() ? "" : ", ") + keyname(b.key);
        std::size_t width = std::max<std::size_t>(keys.size() + 2, 16);
        // The keys' names are the keyboard's, left to right in any language.
        if (l.righttoleft)
            keys = std::string(names::lri) + keys + std::string(names::pdi);
        keys.append(width - std::min(width, static_cast<std::size_t>(names::displaywidth(keys))),
                    ' ');
        put(row++, "  " + keys + std::string(names::translate(l, command.does)));
    }
    ++row;
    put(std::min(row, last), names::translate(l, helpend), console::Look::dim);
}

// The status line at the bottom: the keys, or the prompt.
void drawstatus(Canvas& c, console::Screen& s, const State& st) {
    const names::Language& l = *st.words;
    int room = s.cols();
    if (st.page != State::Page::prompt) {
        std::string line;
        int used = 0;
        for (names::Key key : hints) {
            std::string_view h = names::translate(l, key);
            int more = (line.empty() ? 0 : 2) + names::displaywidth(h);
            if (used + more > room)
                break;
            (line += line.empty() ? "" : "  ") += h;
            used += more;
        }
        if (l.righttoleft)
            putwords(c, s.rows(), line, st.bidi, console::Look::dim);
        else
            s.put(s.rows(), line, console::Look::dim);
        return;
    }
    std::string_view prompt = names::translate(l, promptword);
    if (l.righttoleft) {
        drawprompt(c, st, prompt);
        return;
    }
    s.put(s.rows(), names::firstcolumns(prompt, room));
    // A text longer than the line shows its end, where the next character
    // goes, and leaves room for why it was refused.
    int said = st.message.empty() ? 0 : 2 + names::displaywidth(st.message);
    int cursor = room > 0 ? 1 : 0;
    int fortext = std::max(room - cursor - said, std::min(room - cursor, 12));
    int unused = fortext;
    s.put(s.rows(), names::lastcolumns(st.typed, unused));
    room -= fortext - unused;
    if (room > 0) {
        s.put(s.rows(), " ", console::Look::standout); // where the next character goes
        --room;
    }
    if (!st.message.empty() && room > 2) {
        room -= 2;
        s.put(s.rows(), "  ");
        s.put(s.rows(), names::firstcolumns(st.message, room), console::Look::red);
    }
}

// Months laid out around the chosen day's, `across` side by side, that
// day marked.
struct Laid {
    layout::Styled grid; // in logical order
    int rows = 0;        // with room for six weeks always
    int width = 0;       // the months' columns
};

Laid laymonths(const Request& r, const State& st, layout::GridOptions o, int across) {
    o.across = across;
    reckon::Date d = *reckon::date(st.calendar, st.chosen);
    layout::Marking marking;
    marking.gregorian = r.gregorian;
    marking.lunar = r.lunar;
    marking.solar = o.solar;
    marking.today = st.today;
    marking.fridays = true;
    marking.country = st.country;
    marking.userdays = st.userdays;
    std::vector<layout::Month> months = layout::realmonths(
        layout::monthspan(st.calendar, d.year, d.month - (across == 3 ? 1 : 0), across), marking);
    int weeks = 0;
    for (layout::Month& m : months) {
        weeks = std::max(weeks, m.rows());
        if (m.calendar == st.calendar && m.year == d.year && m.month == d.month)
            m.cells[static_cast<std::size_t>(m.firstcolumn + d.day - 1)].marks |=
                layout::Mark::chosen;
    }
    Laid laid;
    laid.grid = layout::grid(months, o);
    // Room for six weeks always, so that nothing below the grid jumps from
    // month to month.
    int weeklines = 1 + (o.gregorian ? 1 : 0) + (o.lunar ? 1 : 0) + (o.solar ? 1 : 0);
    laid.rows = static_cast<int>(std::count(laid.grid.text.begin(), laid.grid.text.end(), '\n')) +
                (6 - weeks) * weeklines;
    laid.width = layout::gridwidth(o, across);
    return laid;
}

// A line of the chosen day's panel, with its marks.
struct Shown {
    std::string text;
    unsigned marks = 0;
};

// The panel `width` columns wide: the day's dates, then its times, then
// its notes, each broken at its blanks. `datelines` is how many lines the
// dates and the times take.
std::vector<Shown> panellines(const std::vector<std::string>& dates,
                              const std::vector<std::string>& times, const std::vector<Note>& notes,
                              int width, int& datelines) {
    std::vector<Shown> lines;
    for (const std::string& date : dates)
        for (std::string& line : wrapped(date, width))
            lines.push_back({std::move(line), 0});
    for (const std::string& time : times)
        lines.push_back({time, 0});
    datelines = static_cast<int>(lines.size());
    for (const Note& note : notes)
        for (std::string& line : wrapped(note.text, width))
            lines.push_back({std::move(line), note.marks});
    return lines;
}

// What a frame shows: the months, and the panel where it has room, under
// them after a blank line, or right of them with as many blanks as stand
// between months; the status line is the last row.
struct Frame {
    Laid months;
    enum class Panel { below, beside, none } panel = Panel::none;
    int panelcol = 0, panelwidth = 0; // beside
    std::vector<Shown> lines;
};
constexpr int panelgap = 3;

// Places the panel under the months, where all the day's dates and times
// fit (the notes as many as fit), or else beside them; whether it could.
bool placepanelwith(Frame& f, const console::Screen& s, const std::vector<std::string>& dates,
                    const std::vector<std::string>& times, const std::vector<Note>& notes,
                    const names::Language& language, bool besideallowed) {
    int timeswidth = 0;
    for (const std::string& time : times)
        timeswidth = std::max(timeswidth, names::displaywidth(time));
    int datelines = 0;
    std::vector<Shown> under = panellines(dates, times, notes, s.cols(), datelines);
    if (s.rows() >= f.months.rows + 1 + datelines + 1 && s.cols() >= timeswidth) {
        f.panel = Frame::Panel::below;
        f.lines = std::move(under);
        return true;
    }
    int col = std::max(f.months.width, layout::widest(f.months.grid)) + panelgap + 1;
    int room = s.cols() - col + 1;
    if (!besideallowed || room < std::max(panelneeds(language), timeswidth))
        return false;
    std::vector<Shown> beside = panellines(dates, times, notes, room, datelines);
    if (!times.empty() && datelines > s.rows() - 1) // the times cut short
        return false;
    f.panel = Frame::Panel::beside;
    f.panelcol = col;
    f.lines = std::move(beside);
    for (const Shown& line : f.lines)
        f.panelwidth = std::max(f.panelwidth, names::displaywidth(line.text));
    return true;
}

// The panel with the day's times where they fit whole, else without them.
bool placepanel(Frame& f, const console::Screen& s, const std::vector<std::string>& dates,
                const std::vector<std::string>& times, const std::vector<Note>& notes,
                const names::Language& language, bool besideallowed) {
    return (!times.empty() && placepanelwith(f, s, dates, times, notes, language, besideallowed)) ||
           placepanelwith(f, s, dates, {}, notes, language, besideallowed);
}

// Where a month does not fit: the window's size, and the size it needs.
void drawtoosmall(Canvas& c, const Laid& month, const State& st) {
    const names::Language& l = *st.words;
    auto size = [&](int cols, int rows) {
        return names::message(l, "%d\u00D7%d"_msg, {cols, rows});
    };
    std::string note =
        names::message(l, "The window, %s, is too small for a month, which needs %s."_msg,
                       {size(c.cols(), c.rows()), size(month.width, month.rows + 1)});
    int row = 1;
    for (const std::string& line : wrapped(note, c.cols() - (l.righttoleft ? 1 : 0))) {
        if (l.righttoleft)
            putwords(c, row++, line, st.bidi, 0);
        else
            c.put(row++, line);
    }
}

void draw(console::Screen& s, const Request& r, State& st) {
    if (st.page == State::Page::help) {
        drawhelp(s, st);
        s.show();
        return;
    }
    const names::Language& language = languageof(r);
    layout::GridOptions o;
    o.language = &language;
    o.gregorian = r.gregorian;
    o.lunar = r.lunar;
    // Under another calendar's days, the solar ones, as its views have
    // them, unless -H asks for the lunar ones under a Gregorian month.
    o.solar = st.calendar != Calendar::solar && !r.gregorian && !r.lunar;
    solar::Date d = solarof(st.chosen);
    When when{st.chosen, std::nullopt, d};
    std::vector<std::string> dates{told(r, when, false, false), told(r, when, true, false)};
    // Before 1 Muharram 1 there is no lunar date to tell.
    if (std::string lunar = told(r, when, false, true); !lunar.empty())
        dates.push_back(lunar);
    observe(st, d.year);
    std::vector<Note> notes = daynotes(st, language);
    if (st.place && st.timesday != st.chosen) {
        st.times = st.daytimes.of(r, *st.place, st.chosen);
        st.timesday = st.chosen;
    }

    // Three months where the window is wide enough for them and leaves the
    // panel a place, else one month with it; where neither leaves it one,
    // the months without it.
    // A terminal that reorders each row by itself (lines) would take a
    // panel beside the grid for part of it: there it goes only under it.
    bool besideallowed = !(language.righttoleft && st.bidi == console::Bidi::lines);
    std::optional<Frame> frame, bare;
    Laid one;
    for (int across : {3, 1}) {
        if (across == 3 && s.cols() < layout::gridwidth(o, 3))
            continue;
        Laid laid = laymonths(r, st, o, across);
        if (s.cols() < laid.width || s.rows() < laid.rows + 1) {
            one = std::move(laid);
            continue;
        }
        Frame f;
        f.months = std::move(laid);
        if (placepanel(f, s, dates, st.times, notes, language, besideallowed)) {
            frame = std::move(f);
            break;
        }
        if (!bare)
            bare = std::move(f);
    }
    if (!frame)
        frame = std::move(bare);
    Canvas c(s);
    if (!frame) {
        drawtoosmall(c, one, st);
        s.show();
        return;
    }

    layout::Styled& grid = frame->months.grid;
    int gridwidth = frame->months.width;
    if (language.righttoleft && st.bidi == console::Bidi::lines) {
        putlines(c, 1, layout::lines(grid));
    } else if (language.righttoleft) {
        grid = layout::visual(grid);
        putlines(c, 1, grid, 1 + std::max(0, gridwidth - widest(grid)));
    } else {
        putlines(c, 1, grid);
    }
    bool below = frame->panel == Frame::Panel::below;
    int row = below ? frame->months.rows + 2 : 1;
    for (const Shown& line : frame->lines) {
        if (row >= s.rows())
            break;
        if (below)
            putline(c, row++, line.text, language, st.bidi, 1, gridwidth, line.marks);
        else
            putline(c, row++, line.text, language, st.bidi, frame->panelcol, frame->panelwidth,
                    line.marks);
    }
    drawstatus(c, s, st);
    s.show();
}

// What the prompt line's text names, counted from the chosen day where it
// is relative; or why it names nothing.
std::optional<sys_days> goneto(const Request& r, const State& st, std::string& why) {
    When from{st.chosen, std::nullopt, solarof(st.chosen)};
    std::optional<sys_days> day;
    if (std::optional<When> when = readwhen(st.typed, inputcalendar(r), from))
        day = when->day;
    if (!day || *day < firstday() || *day > lastday()) {
        why = day ? names::message(*st.words, "invalid date %s"_msg, {console::quote(st.typed)})
                  : invaliddate(st.typed, inputcalendar(r));
        return std::nullopt;
    }
    return day;
}

// Where the browser starts, or nothing after saying why it cannot.
std::optional<sys_days> startday(const Request& r, const std::optional<sys_days>& today) {
    if (r.date) {
        std::optional<When> when = readwhen(*r.date, inputcalendar(r));
        if (!when) {
            failed(invaliddate(*r.date, inputcalendar(r)));
            return std::nullopt;
        }
        return when->day;
    }
    // A MONTH and YEAR are of the calendar whose months are drawn.
    Calendar calendar = inputcalendar(r);
    std::optional<reckon::Date> now =
        today && solar::fromgregorian(*today) ? reckon::date(calendar, *today) : std::nullopt;
    if (!now && !r.year) {
        failed(names::translate(messages(), "today's date is outside the calendar's years"_msg));
        return std::nullopt;
    }
    if (!r.month)
        return today;
    int y = r.year ? *r.year : now->year;
    if (now && now->year == y && now->month == *r.month)
        return today;
    std::optional<reckon::Month> month = reckon::month(calendar, y, *r.month);
    // The first Gregorian month may begin before the solar calendar does.
    if (!month || month->first + days{month->length - 1} < firstday() || month->first > lastday()) {
        failed(names::translate(messages(), "that month is outside the calendar's years"_msg));
        return std::nullopt;
    }
    return std::max(month->first, firstday());
}

} // namespace

int runbrowser(const Request& r) {
    std::optional<Place> place;
    std::string why;
    // A place named (--at, --city, the settings file), not one guessed
    // from the local zone: the panel would give another city's times
    // without saying so.
    if (std::optional<Place> p = placefor(r, why); p && !p->guessed) {
        usezone(*p); // today too is the place's
        place = std::move(p);
    }
    if (!why.empty()) {
        failedusage(why);
        return 2;
    }
    std::optional<sys_days> today = localtoday();
    std::optional<sys_days> start = startday(r, today);
    if (!start)
        return 1;
    State st;
    st.country = &countryof(r);
    st.place = std::move(place);
    // Read before the screen is taken, so that what a bad file says stays
    // on the terminal when the browser has gone.
    userdays();
    bool righttoleft = languageof(r).righttoleft;
    st.words = r.language != nullptr ? r.language : &localemessages(true);
    // The screen is a terminal's, whatever standard output is. Where the
    // terminal can be asked to leave the cells as they come (VTE, mlterm:
    // terminal), they are drawn in visual order for it, as for visual.
    if (righttoleft || st.words->righttoleft)
        st.bidi = bidifor(r.bidi, true) == console::Bidi::lines ? console::Bidi::lines
                                                                : console::Bidi::visual;
    console::Screen::Unopened unopened{};
    std::unique_ptr<console::Screen> screen = console::Screen::open(
        r.colour, (righttoleft || st.words->righttoleft) && st.bidi != console::Bidi::lines,
        unopened);
    if (!screen) {
        failed(
            names::translate(messages(), unopened == console::Screen::Unopened::nocursor
                                             ? "-i needs a terminal that can place the cursor"_msg
                                             : "-i needs a terminal"_msg));
        return 2;
    }
    st.calendar = inputcalendar(r);
    st.chosen = *start;
    st.today = today;
    for (;;) {
        st.today = localtoday(); // it may be tomorrow by now
        draw(*screen, r, st);
        Key key = screen->readkey();
        if (key.name == Name::resized)
            continue;
        if (key.name == Name::ended)
            return 1;
        std::optional<Action> action = actionof(key);
        if (action == Action::interrupt) {
            screen.reset();
            return 130;
        }
        if (action == Action::suspend) {
            // As the terminal's own Ctrl-Z would, which key-wait mode turns off.
            ::kill(0, SIGTSTP);
            continue;
        }
        switch (st.page) {
        case State::Page::help:
            st.page = State::Page::calendar;
            continue;
        case State::Page::prompt:
            st.message.clear();
            if (key.name == Name::escape) {
                st.page = State::Page::calendar;
            } else if (key.name == Name::enter) {
                screen->invalidate(); // a warning about the date may be on the screen
                if (std::optional<sys_days> day = goneto(r, st, st.message)) {
                    st.chosen = *day;
                    st.page = State::Page::calendar;
                }
            } else if (key.name == Name::backspace) {
                while (!st.typed.empty() && names::continuationbyte(st.typed.back()))
                    st.typed.pop_back();
                if (!st.typed.empty())
                    st.typed.pop_back();
            } else if (key.name == Name::character && st.typed.size() < 200) {
                st.typed += screen->lastkey();
            }
            continue;
        case State::Page::calendar:
            break;
        }
        if (!action)
            continue;
        switch (*action) {
        case Action::choose: {
            screen.reset(); // the terminal as it was, before the date is written
            When when{st.chosen, std::nullopt, solarof(st.chosen)};
            return writedate(r, when) ? 0 : 1;
        }
        case Action::quit:
            return 1;
        case Action::help:
            st.page = State::Page::help;
            break;
        case Action::go:
            st.page = State::Page::prompt;
            st.typed.clear();
            break;
        default:
            if (std::optional<sys_days> to = moved(*action, st.chosen, st, righttoleft))
                st.chosen = *to;
        }
    }
}
