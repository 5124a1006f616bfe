#include "app/dates.h"

#include "app/json.h"
#include "app/language.h"
#include "app/output.h"
#include "app/today.h"
#include "calendar/lunar.h"
#include "calendar/solar.h"
#include "calendar/step.h"
#include "console/console.h"
#include "console/lines.h"
#include "console/quote.h"
#include "names/datetext.h"
#include "names/format.h"
#include "names/language.h"
#include "names/text.h"
#include "names/translate.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

using namespace std::chrono;

// A Gregorian day, with its solar date.
struct Day {
    sys_days gregorian;
    solar::Date date;
};
// The proleptic Gregorian day of a year, month and day as written;
// nothing for no such day or a year outside 1..9999.
template <typename Numbers> // names::DateText or names::Ymd
inline std::optional<sys_days> civilday(const Numbers& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return std::nullopt;
    std::chrono::year_month_day day{std::chrono::year{d.year},
                                    std::chrono::month{static_cast<unsigned>(d.month)},
                                    std::chrono::day{static_cast<unsigned>(d.day)}};
    if (!day.ok())
        return std::nullopt;
    return sys_days{day};
}

// A Gregorian date as written, with its solar one; nothing for a date
// that is no day of the calendar. Small and inline: the batch's lane calls
// it for every line.
template <typename Numbers> // names::DateText or names::Ymd
inline std::optional<Day> gregorianday(const Numbers& d) {
    std::optional<sys_days> g = civilday(d);
    std::optional<solar::Date> solar = g ? solar::fromgregorian(*g, d.year) : std::nullopt;
    if (!solar)
        return std::nullopt;
    return Day{*g, *solar};
}

void warnsolar(std::string_view text) {
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    failed(names::message(messages(),
                          "warning: %s is read as a solar date; for a Gregorian one, use -G"_msg,
                          {console::quote(text)}));
}

// A file's name, and a line's number in it, as a message about it begins
// ("FILE:LINE: why"): kept as written inside a right-to-left sentence.
std::string infile(std::string_view path, long line = 0) {
    std::string where = console::quotename(path);
    if (line > 0)
        (where += ':') += std::to_string(line);
    return names::isolated(messages(), where);
}

// The fields of a day for the format, in its calendar; nothing for a day
// the calendar does not reach (before 1 Muharram 1).
std::optional<names::DateFields> fields(const When& when, Calendar calendar) {
    sys_days day = when.day;
    names::DateFields f;
    f.weekday = static_cast<int>(weekday{day}.c_encoding());
    f.calendar = calendar;
    if (calendar == Calendar::lunar) {
        lunar::Months iran = lunar::months(lunar::Keeper::iran);
        std::optional<lunar::Date> d = iran.date(day);
        if (!d)
            return std::nullopt;
        f.year = d->year;
        f.month = d->month;
        f.day = d->day;
        f.dayofyear = iran.dayofyear(*d);
    } else if (calendar == Calendar::gregorian) {
        year_month_day g{day};
        f.year = static_cast<int>(g.year());
        f.month = static_cast<int>(static_cast<unsigned>(g.month()));
        f.day = static_cast<int>(static_cast<unsigned>(g.day()));
        f.dayofyear = static_cast<int>((day - sys_days{g.year() / January / 1}).count()) + 1;
    } else {
        const solar::Date& d = when.date;
        f.year = d.year;
        f.month = d.month;
        f.day = d.day;
        f.dayofyear = solar::daysbefore(d.month) + d.day;
    }
    return f;
}

// The moment's own fields, for %H %M %S %z %Z %s.
bool addtime(names::DateFields& f, const When& when) {
    std::optional<std::time_t> t = when.moment ? when.moment : firstmoment(when.day);
    std::tm local{};
    if (!t || ::localtime_r(&*t, &local) == nullptr)
        return false;
    f.hour = local.tm_hour;
    f.minute = local.tm_min;
    f.second = local.tm_sec;
    f.epoch = static_cast<long long>(*t);
    f.utcoffset = local.tm_gmtoff;
    f.zone = local.tm_zone != nullptr ? local.tm_zone : "";
    return true;
}

// A right-to-left language's line is led by the right-to-left mark when
// it holds Arabic script (or `always`, for a format whose every line
// does), so that a file reads it right to left too. The line is written
// after room for the mark, at `room`: the mark takes the room, or the line
// moves back over it. Returns where the line ends then.
inline char* leadmark(char* room, char* end, bool always = false) {
    char* line = room + names::rlm.size();
    auto size = static_cast<std::size_t>(end - line);
    if (always || names::righttoleft({line, size})) {
        std::memcpy(room, names::rlm.data(), names::rlm.size());
        return end;
    }
    std::memmove(room, line, size);
    return room + size;
}

// A format's text, straight into standard output's buffer. For a marked
// line (Writer::marked), room for its mark is kept before the text
// (leadmark): judged when the text is done, or on what of it the buffer
// held when it first goes out (a text longer than the buffer).
class Into final : public names::Output {
  public:
    Into(console::Sink& sink, bool marked)
        : Output(nullptr, nullptr), sink_(sink), marked_(marked) {
        start_ = sink.room(marked ? names::rlm.size() : 0);
        at = start_ + (marked ? names::rlm.size() : 0);
        end = sink.limit();
    }
    void done() {
        mark();
        sink_.commit(at);
    }
    // The text written (its mark included) while all of it is still in
    // the buffer; it can then be taken back out of it.
    bool whole() const { return whole_; }
    std::string_view text() const { return {start_, static_cast<std::size_t>(at - start_)}; }
    void takeback() { sink_.commit(start_); }

  private:
    void more(std::size_t n) override {
        mark();
        whole_ = false;
        sink_.commit(at);
        at = sink_.room(n);
        end = sink_.limit();
    }
    void mark() {
        if (marked_)
            at = leadmark(start_, at);
        marked_ = false;
    }
    console::Sink& sink_;
    char* start_;
    bool marked_; // the room for the mark is still to be judged
    bool whole_ = true;
};
static_assert(names::Output::largest <= console::Sink::capacity);

static_assert(names::Format::longestplain + 1 <= console::Sink::capacity);

// One date's line, composed in standard output's buffer itself, which
// goes out when it is full, or a line at a time on a terminal.
struct Writer {
    names::Format format;
    const names::Language& language;
    const names::Digits& digits;
    Calendar calendar; // of the dates written
    const console::BidiName* bidi = nullptr;
    bool exact = false; // a +FORMAT, which into a pipe or a file is all that is written
    console::Sink& sink = console::outputsink();
    std::size_t plainroom = format.plainroom() + 1; // and its line feed
    bool terminal = console::outputisterminal();
    // A right-to-left language's line is led by its mark, but not a
    // +FORMAT's line into a pipe or a file: a script gets what its format
    // says and no byte more ($(taqvim -p +%Y)), and one that wants the mark
    // writes it. A terminal's lines keep it for the bidi modes that read it.
    bool marked = language.righttoleft && (terminal || !exact);
    bool plainascii = format.plain() && digits.ascii() && !marked;
    std::optional<console::Bidi> mode{}; // chosen once, when first needed

    // The date's line, or false when it has no moment to give the time of
    // or its calendar does not reach it. A marked line takes its mark when
    // it holds Arabic script (Into).
    bool write(const When& when) {
        std::optional<names::DateFields> f = fields(when, calendar);
        if (!f || (format.needstime() && !addtime(*f, when)))
            return false;
        if (plainascii) { // a short line of a known length: room for it at once
            char* end =
                format.writeplain(sink.room(plainroom), f->year, f->month, f->day, f->dayofyear);
            *end++ = '\n';
            sink.commit(end);
            return true;
        }
        Into out(sink, marked);
        format.write(out, *f, language, digits);
        out.reserve(1);
        *out.at++ = '\n';
        out.done();
        if (terminal && language.righttoleft && out.whole())
            reorder(out);
        return true;
    }
    // On a terminal, a right-to-left language's line goes in the order the
    // terminal draws it in (a line longer than the buffer, which no
    // terminal shows as one, stays in logical order).
    [[gnu::noinline]] void reorder(Into& out) {
        layout::Styled line{std::string(out.text()), {}};
        out.takeback();
        if (!mode)
            mode = bidifor(bidi, true);
        writetext(line, language, *mode);
    }
    // The date's text alone, without its mark or line feed.
    bool write(const When& when, names::Output& out) const {
        std::optional<names::DateFields> f = fields(when, calendar);
        if (!f || (format.needstime() && !addtime(*f, when)))
            return false;
        format.write(out, *f, language, digits);
        return true;
    }
    void empty() {
        char* at = sink.room(1);
        *at = '\n';
        sink.commit(at + 1);
    }
};

// A batch's lane: its common lines, in a loop of their own (runlane),
// written by a plain format in ASCII digits or a prepared one, with no
// moment, at a cursor of its own in the sink's buffer. What it wrote is
// handed back (settle) before anything else writes there, a message
// included.
class Lane {
  public:
    // The lane keeps its own copy of the writer's format, prepared, so
    // that its loop reads it with no pointer between.
    explicit Lane(const Writer& w)
        : format_(w.format), sink_(w.sink), terminal_(w.terminal), hold_(!w.terminal) {
        bool plain = format_.plain() && w.digits.ascii();
        room_ = names::rlm.size() + (plain ? format_.plainroom() : format_.room()) + 1;
        // On a terminal a right-to-left language's lines are each put in
        // the order it draws them in, which the lane leaves to the writer.
        if (!format_.needstime() && (plain || format_.prepared()) &&
            room_ <= names::Output::largest && !(terminal_ && w.language.righttoleft))
            way_ = plain ? Way::plain : Way::prepared;
        std::optional<bool> rtl = format_.linesrighttoleft();
        mark_ = !w.marked ? Mark::none : rtl == true ? Mark::first : Mark::each;
    }
    // Whether the format's lines take the lane at all, and by the plain
    // format or the prepared one.
    bool open() const { return way_ != Way::closed; }
    bool plain() const { return way_ == Way::plain; }
    // Whether the lane's lines may wait in the buffer until it is full.
    bool holds() const { return hold_; }

    // The local day of a timestamp's moment, a time with its zone, told
    // in local time. False where the zone cannot place the moment.
    static bool localday(const names::TimeText& t, sys_days& day, solar::Date& s, bool& moved) {
        long long at = static_cast<long long>(day.time_since_epoch().count()) * 86400 +
                       t.hour * 3600 + t.minute * 60 + t.second - *t.offset;
        std::optional<long> offset = localoffset(static_cast<std::time_t>(at));
        if (!offset)
            return false;
        long long local = at + *offset;
        sys_days there{days{local >= 0 ? local / 86400 : (local - 86399) / 86400}};
        if (there == day)
            return true;
        std::optional<solar::Date> date = solar::fromgregorian(there);
        if (!date)
            return false;
        day = there;
        s = *date;
        moved = true;
        return true;
    }

    // The batch's common case: a date of calendar In in ASCII digits
    // (Y-M-D or Y/M/D; a Gregorian timestamp's date too), written in
    // calendar Out straight from its numbers, by the plain format (Plain)
    // or the prepared one. False for anything else and for a day the lane
    // does not write, which the general way then writes or refuses.
    template <Calendar In, Calendar Out, bool Plain> bool fast(std::string_view text) {
        constexpr bool fromgregorian = In == Calendar::gregorian;
        std::optional<names::TimeText> time;
        std::optional<names::Ymd> t = names::asciiymd(text, fromgregorian, &time);
        bool moved = false; // a zone's moment fell on another local day
        if (!t)
            return false;
        sys_days day;
        solar::Date s;
        if constexpr (fromgregorian) {
            std::optional<Day> g = gregorianday(*t);
            if (!g)
                return false;
            day = g->gregorian;
            s = g->date;
            if (time && time->offset && !localday(*time, day, s, moved))
                return false;
        } else {
            s = {t->year, t->month, t->day};
            std::optional<sys_days> g = solar::togregorian(s);
            if (!g)
                return false;
            if (s.year >= unlikelysolar && !warned_) {
                warned_ = true; // warnsolar says it once
                settle();       // after the lines before it
                warnsolar(text);
            }
            day = *g;
        }
        int y = s.year, m = s.month, d = s.day, doy = 1;
        if constexpr (Out == Calendar::solar) {
            doy = solar::daysbefore(s.month) + s.day;
        } else if constexpr (Out == Calendar::gregorian) {
            if (fromgregorian && !moved) {
                y = t->year, m = t->month, d = t->day;
            } else {
                year_month_day g{day};
                y = static_cast<int>(g.year());
                m = static_cast<int>(static_cast<unsigned>(g.month()));
                d = static_cast<int>(static_cast<unsigned>(g.day()));
            }
            if (Plain && format_.plaindayofyear())
                doy = static_cast<int>((day - sys_days{year{y} / January / 1}).count()) + 1;
        } else {
            std::optional<lunar::Date> l = lunar_.date(day);
            if (!l)
                return false;
            y = l->year, m = l->month, d = l->day;
            if (Plain && format_.plaindayofyear())
                doy = lunar_.dayofyear(*l);
        }
        if (static_cast<std::size_t>(stop_ - at_) < room_)
            take();
        auto write = [&](char* to) {
            if constexpr (Plain)
                return format_.writeplain(to, y, m, d, doy);
            else
                return format_.writeprepared(to, y, m, d,
                                             static_cast<int>(weekday{day}.c_encoding()), Out);
        };
        char* end;
        if (mark_ == Mark::none)
            end = write(at_);
        else if ((end = write(at_ + names::rlm.size())))
            end = leadmark(at_, end, mark_ == Mark::first);
        if (end == nullptr) // numbers the prepared format's pieces do not hold
            return false;
        *end++ = '\n';
        at_ = end;
        return true;
    }
    void settle() {
        if (at_ != nullptr) {
            sink_.commit(at_);
            at_ = stop_ = nullptr;
        }
    }
    // On a terminal the line goes out now; false once standard output has
    // failed.
    bool pass() {
        settle();
        if (terminal_)
            return console::drain();
        return sink_.error() == 0;
    }

  private:
    // Room for the lane: a full buffer goes out, and a failed write ends
    // the holding.
    void take() {
        settle();
        at_ = sink_.room(room_);
        stop_ = sink_.limit();
        hold_ = !terminal_ && sink_.error() == 0;
    }
    enum class Way : unsigned char { closed, plain, prepared };
    // The right-to-left mark first on every line, on none, or as each line
    // has letters for it.
    enum class Mark : unsigned char { none, first, each };

    names::Format format_;
    lunar::Months lunar_ = lunar::months(lunar::Keeper::iran);
    console::Sink& sink_;
    char* at_ = nullptr;
    char* stop_ = nullptr;
    std::size_t room_; // a line at most, its mark and line feed
    Way way_ = Way::closed;
    Mark mark_;
    bool terminal_;
    bool warned_ = false; // the lane has met a year that warnsolar warns of
    bool hold_;           // the lane's lines may wait in the buffer
};

// How a run of the lane ends: input ended, a line the lane does not
// write (for the general way), or standard output failed.
enum class Stop { ended, other, failed };
using LaneRun = Stop (*)(Lane&, console::Lines&, std::string_view&, long&);

// The lane over line after line: what a batch of dates costs is mostly
// this. `raw` gets the line it stops at, `number` counts them.
template <Calendar In, Calendar Out, bool Plain>
Stop runlane(Lane& lane, console::Lines& lines, std::string_view& raw, long& number) {
    while (lines.next(raw)) {
        ++number;
        if (lines.cut() || !lane.fast<In, Out, Plain>(names::trimmed(raw)))
            return Stop::other;
        if (!lane.holds() && !lane.pass()) // else until the buffer is full
            return Stop::failed;
    }
    return Stop::ended;
}

template <Calendar In, bool Plain> LaneRun lanefor(Calendar out) {
    switch (out) {
    case Calendar::solar:
        return runlane<In, Calendar::solar, Plain>;
    case Calendar::gregorian:
        return runlane<In, Calendar::gregorian, Plain>;
    case Calendar::lunar:
        return runlane<In, Calendar::lunar, Plain>;
    }
    return nullptr;
}

// The lane's loop for a batch's calendars and format; none for dates read
// from the lunar calendar or a format the lane does not write.
LaneRun lanefor(const Lane& lane, Calendar in, Calendar out) {
    if (!lane.open() || in == Calendar::lunar)
        return nullptr;
    bool gregorian = in == Calendar::gregorian;
    return gregorian ? (lane.plain() ? lanefor<Calendar::gregorian, true>(out)
                                     : lanefor<Calendar::gregorian, false>(out))
                     : (lane.plain() ? lanefor<Calendar::solar, true>(out)
                                     : lanefor<Calendar::solar, false>(out));
}

} // namespace

Calendar inputcalendar(const Request& r) {
    return r.fromgregorian ? Calendar::gregorian : r.fromlunar ? Calendar::lunar : Calendar::solar;
}

Calendar stepcalendar(const Request& r) {
    return r.lunar && !r.fromgregorian ? Calendar::lunar : inputcalendar(r);
}

Calendar outputcalendar(const Request& r) {
    return r.gregorian ? Calendar::gregorian : r.lunar ? Calendar::lunar : Calendar::solar;
}

namespace {

// ASCII letters alike but for their case.
bool sameletters(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// The moment of a time of day on a day: in its written zone, or local.
std::optional<std::time_t> at(sys_days day, const names::TimeText& t) {
    if (t.offset) {
        long long s = static_cast<long long>(day.time_since_epoch().count()) * 86400 +
                      t.hour * 3600 + t.minute * 60 + t.second - *t.offset;
        return static_cast<std::time_t>(s);
    }
    year_month_day g{day};
    std::tm local{};
    local.tm_year = static_cast<int>(g.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(g.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(g.day()));
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    std::time_t moment = std::mktime(&local);
    if (moment == static_cast<std::time_t>(-1) && !(local.tm_year == 69 && local.tm_hour == 23))
        return std::nullopt;
    std::string_view name = t.zonename();
    if (name.empty())
        return moment;
    // A zone named by its abbreviation is the local zone's own, standard
    // or summer time (tzdata knows no IRST, and IST is three zones), with
    // the offset it has in that zone that year: EST in July is still EST.
    for (std::time_t near : {moment, moment - 182 * 86400, moment + 182 * 86400}) {
        std::tm there{};
        if (::localtime_r(&near, &there) == nullptr || there.tm_zone == nullptr ||
            !sameletters(there.tm_zone, name))
            continue;
        names::TimeText fixed = t;
        fixed.offset = static_cast<int>(there.tm_gmtoff);
        return at(day, fixed);
    }
    return std::nullopt;
}

std::optional<When> frommoment(std::optional<std::time_t> t) {
    std::optional<sys_days> day = t ? localdate(*t) : std::nullopt;
    std::optional<solar::Date> date = day ? solar::fromgregorian(*day) : std::nullopt;
    if (!date)
        return std::nullopt;
    return When{*day, t, *date};
}

// This year of a calendar, by the local clock.
std::optional<int> thisyear(Calendar calendar) {
    std::optional<sys_days> today = localtoday();
    if (!today)
        return std::nullopt;
    switch (calendar) {
    case Calendar::gregorian:
        return static_cast<int>(year_month_day{*today}.year());
    case Calendar::lunar:
        if (std::optional<lunar::Date> l = lunar::months(lunar::Keeper::iran).date(*today))
            return l->year;
        return std::nullopt;
    case Calendar::solar:
        break;
    }
    std::optional<solar::Date> d = solar::fromgregorian(*today);
    return d ? std::optional<int>(d->year) : std::nullopt;
}

std::optional<When> fromdate(names::DateText d, std::string_view text, Calendar calendar) {
    // A day and a month alone are of this year, as date -d '25 dec' has it.
    if (d.kind == names::DateText::Kind::day && d.yearless) {
        std::optional<int> y = thisyear(calendar);
        if (!y)
            return std::nullopt;
        d.year = *y;
    }
    bool gregorian = calendar == Calendar::gregorian;
    std::optional<When> when;
    if (d.kind != names::DateText::Kind::day) {
        std::optional<std::time_t> t = now();
        int shift = d.kind == names::DateText::Kind::yesterday  ? -1
                    : d.kind == names::DateText::Kind::tomorrow ? 1
                                                                : 0;
        if (t && shift != 0)
            t = daysafter(*t, shift);
        when = frommoment(t);
    } else if (gregorian) {
        if (std::optional<Day> day = gregorianday(d))
            when = When{day->gregorian, std::nullopt, day->date};
    } else if (calendar == Calendar::lunar) {
        std::optional<sys_days> day =
            lunar::months(lunar::Keeper::iran).day({d.year, d.month, d.day});
        std::optional<solar::Date> date = day ? solar::fromgregorian(*day) : std::nullopt;
        if (date)
            when = When{*day, std::nullopt, *date};
    } else {
        solar::Date date{d.year, d.month, d.day};
        if (std::optional<sys_days> day = solar::togregorian(date)) {
            when = When{*day, std::nullopt, date};
            if (d.year >= unlikelysolar)
                warnsolar(text);
        }
    }
    // A weekday written before the day must be the day's.
    if (when && d.weekday >= 0 &&
        names::fromsunday(static_cast<int>(weekday{when->day}.c_encoding())) != d.weekday)
        return std::nullopt;
    if (when && d.time) {
        std::optional<std::time_t> moment = at(when->day, *d.time);
        if (!moment)
            return std::nullopt;
        // A time written with its zone names a moment, which is told in
        // local time as date(1) tells it: its day is the local one.
        if (d.time->offset)
            return frommoment(moment);
        when->moment = moment;
    }
    return when;
}

// The relative items, from the base: a weekday first (its day begins at
// midnight, as date(1) has it), then months and years, then days.
std::optional<When> shifted(When w, const names::Shift& s, Calendar calendar) {
    sys_days day = w.day;
    if (s.weekday >= 0) {
        int today = names::fromsunday(static_cast<int>(weekday{day}.c_encoding()));
        int ahead = (s.weekday - today + 7) % 7;
        if (s.order > 0 && ahead == 0)
            ahead = 7;
        if (s.order < 0)
            ahead = ahead == 0 ? -7 : ahead - 7;
        day += days{ahead};
        w.moment.reset();
    }
    long months = static_cast<long>(s.months) + 12L * s.years;
    if (months != 0) {
        std::optional<sys_days> later = step::addmonths(day, months, calendar);
        if (!later)
            return std::nullopt;
        day = *later;
    }
    day += days{s.days};
    int moved = (day - w.day).count();
    if (moved == 0 && s.weekday < 0)
        return w;
    if (w.moment && !(w.moment = daysafter(*w.moment, moved)))
        return std::nullopt;
    std::optional<solar::Date> date = solar::fromgregorian(day);
    if (!date)
        return std::nullopt;
    w.day = day;
    w.date = *date;
    return w;
}

// A date may name its month in the calendar it is written in.
names::Named monthnames(Calendar calendar) {
    return calendar == Calendar::solar   ? names::Named::solar
           : calendar == Calendar::lunar ? names::Named::lunar
                                         : names::Named::gregorian;
}

// The days of a month of the calendar; 0 for a year it does not reach.
int monthlength(Calendar calendar, int y, int m) {
    switch (calendar) {
    case Calendar::solar: {
        std::optional<solar::Year> info = solar::year(y);
        return info ? solar::monthdays(m, info->leap) : 0;
    }
    case Calendar::gregorian:
        if (y < 1 || y > 9999)
            return 0;
        return static_cast<int>(static_cast<unsigned>(
            year_month_day_last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}}.day()));
    case Calendar::lunar:
        return lunar::months(lunar::Keeper::iran).length(y, m);
    }
    return 0;
}

// How a text that names no day was read: as -d reads it (with relative
// items), as a line of -f, or not at all (a line cut).
enum class Read { expression, date, none };

// Why a text read as a date names no day, where its numbers say: a month
// or a day that no year or month has, or a day its month lacks that year
// (the month named in the messages' language). Empty otherwise.
std::string nosuchday(std::string_view text, Calendar calendar, Read read) {
    names::Named named = monthnames(calendar);
    std::optional<names::DateText> d;
    if (read == Read::expression) {
        if (std::optional<names::DateExpr> e = names::readexpr(text, named); e && !e->epoch)
            d = e->date;
    } else if (read == Read::date) {
        d = names::readdate(text, named);
    }
    if (!d || d->kind != names::DateText::Kind::day)
        return {};
    const names::Language& l = messages();
    if (d->month < 1 || d->month > 12)
        return names::message(l, "no month %d"_msg, {d->month});
    if (d->day < 1 || d->day > 31)
        return names::message(l, "no day %d"_msg, {d->day});
    int length = monthlength(calendar, d->year, d->month);
    if (length == 0 || d->day <= length)
        return {};
    const auto& months = calendar == Calendar::gregorian ? l.gregorian
                         : calendar == Calendar::lunar   ? l.lunar
                                                         : l.months;
    return names::formatted(l,
                            names::translate(l, "%s %d has %d day"_msg, "%s %d has %d days"_msg,
                                             static_cast<unsigned long>(length)),
                            {months[static_cast<std::size_t>(d->month - 1)], d->year, length});
}

// Why a date cannot be written: one before the lunar calendar begins, or
// no such day, and why where its numbers say.
std::string whybad(std::string_view text, const std::optional<When>& when, Calendar calendar,
                   Read read) {
    const names::Language& l = messages();
    if (when && when->day < lunar::firstday())
        return names::message(
            l, "%s is before 1 Muharram 1 (19 July 622), the first day of the lunar calendar"_msg,
            {console::quote(text)});
    if (std::string day = when ? "" : nosuchday(text, calendar, read); !day.empty())
        return names::message(l, "invalid date %s: %s"_msg,
                              {console::quote(text), names::laidout(day)});
    return names::message(l, "invalid date %s"_msg, {console::quote(text)});
}

} // namespace

std::optional<When> quickwhen(std::string_view text, Calendar calendar) {
    if (calendar == Calendar::lunar)
        return std::nullopt;
    std::optional<names::DateText> d = names::asciidate(text, calendar == Calendar::gregorian);
    return d ? fromdate(*d, text, calendar) : std::nullopt;
}

std::string invaliddate(std::string_view text, Calendar calendar) {
    return whybad(text, std::nullopt, calendar, Read::expression);
}

std::optional<When> readwhen(std::string_view text, Calendar calendar, bool relative,
                             std::optional<Calendar> steps) {
    names::Named named = monthnames(calendar);
    std::optional<names::DateExpr> e;
    if (relative)
        e = names::readexpr(text, named);
    else if (std::optional<names::DateText> d = names::readdate(text, named))
        e = names::DateExpr{d, std::nullopt, {}};
    if (!e)
        return std::nullopt;
    std::optional<When> base = e->epoch  ? frommoment(static_cast<std::time_t>(*e->epoch))
                               : e->date ? fromdate(*e->date, text, calendar)
                                         : frommoment(now());
    if (!base)
        return std::nullopt;
    return shifted(*base, e->shift, steps.value_or(calendar));
}

std::optional<When> readwhen(std::string_view text, Calendar calendar, const When& from) {
    std::optional<names::DateExpr> e = names::readexpr(text, monthnames(calendar));
    using Kind = names::DateText::Kind;
    if (!e || e->epoch ||
        (e->date && e->date->kind != Kind::yesterday && e->date->kind != Kind::tomorrow))
        return readwhen(text, calendar);
    When base{from.day, std::nullopt, from.date};
    if (e->date) {
        base.day += days{e->date->kind == Kind::tomorrow ? 1 : -1};
        std::optional<solar::Date> date = solar::fromgregorian(base.day);
        if (!date)
            return std::nullopt;
        base.date = *date;
    }
    return shifted(base, e->shift, calendar);
}

namespace {

Writer writerfor(const Request& r) {
    const names::Language& language = languageof(r);
    // Scripts get ASCII digits unless they ask for a language; a date
    // written for people gets the language's own.
    bool people = !r.format && !r.file;
    return Writer{names::Format(r.format ? *r.format : "%A %-d %B %-Y"),
                  language,
                  r.language != nullptr || people ? language.digits : names::asciidigits,
                  outputcalendar(r),
                  r.bidi,
                  r.format.has_value()};
}

// As date -r: when the file was last changed.
int writereference(Writer& w, const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        failed(infile(path) + ": " + std::strerror(errno));
        return 1;
    }
    std::optional<When> when = frommoment(st.st_mtime);
    if (!when || !w.write(*when)) {
        failed(names::message(messages(), "%s: its time is outside the calendar's years"_msg,
                              {console::quotename(path)}));
        return 1;
    }
    return console::drain() ? 0 : 1;
}

// -d's date, or today.
int writeone(Writer& w, const Request& r) {
    std::string text = r.date ? *r.date : "today";
    std::optional<When> when = readwhen(text, inputcalendar(r), true, stepcalendar(r));
    if (!when || !w.write(*when)) {
        failed(whybad(text, when, inputcalendar(r), Read::expression));
        return 1;
    }
    return console::drain() ? 0 : 1;
}

// -f: a date a line, in the lane while the lines let it, else the general
// way, which also says what is wrong with a line.
int writebatch(Writer& w, const Request& r) {
    int fd = console::Lines::open(*r.file);
    if (fd < 0) {
        failed(infile(*r.file) + ": " + std::strerror(-fd));
        return 1;
    }
    console::Lines lines(fd);
    // Prepared for the general way's lines too.
    w.format.prepare(w.language, w.digits);
    Lane lane(w);
    int status = 0;
    long number = 0;
    Calendar input = inputcalendar(r);
    LaneRun run = lanefor(lane, input, w.calendar);
    for (std::string_view raw;;) {
        if (run != nullptr) {
            Stop stop = run(lane, lines, raw, number);
            if (stop == Stop::ended)
                break;
            if (stop == Stop::failed)
                return 1;
        } else if (lines.next(raw)) {
            ++number;
        } else {
            break;
        }
        // The lane's lines are the sink's before anything else writes
        // there: reading a date may warn.
        lane.settle();
        std::string_view text = names::trimmed(raw);
        std::optional<When> quick;
        if (!lines.cut() && !w.format.needstime() && (quick = quickwhen(text, input)) &&
            w.write(*quick)) {
            // done
        } else if (text.empty() && !lines.cut()) {
            w.empty();
        } else if (std::optional<When> when =
                       lines.cut() ? std::nullopt : readwhen(text, input, false);
                   !when || !w.write(*when)) {
            // An empty line keeps the output in step with the input, and
            // goes out before the message about it (complain sees to that).
            w.empty();
            // A line cut is shown with its blanks, so that its cut shows
            // (a date and 5000 blanks is not the date).
            std::string_view shown = lines.cut() ? raw : text;
            failed(infile(*r.file, number) + ": " +
                   whybad(shown, when, input, lines.cut() ? Read::none : Read::date));
            status = 1;
        }
        if (!lane.pass())
            return 1;
    }
    if (!lane.pass())
        return 1;
    if (lines.error() != 0) {
        failed(infile(*r.file) + ": " + std::strerror(lines.error()));
        return 1;
    }
    return status;
}

// A batch's usual line written at once, read as the lane reads it: a date
// in ASCII digits, solar or Gregorian, without a time. False for any other
// line, which the general way reads.
inline bool quickday(std::string_view text, Calendar calendar, const JsonDays& days) {
    if (calendar == Calendar::lunar)
        return false;
    std::optional<names::Ymd> t = names::asciiymd(text, false);
    if (!t)
        return false;
    if (calendar == Calendar::gregorian) {
        std::optional<Day> g = gregorianday(*t);
        if (!g)
            return false;
        days.write(g->gregorian, g->date);
        return true;
    }
    solar::Date s{t->year, t->month, t->day};
    std::optional<sys_days> day = solar::togregorian(s);
    if (!day)
        return false;
    if (s.year >= unlikelysolar)
        warnsolar(text);
    days.write(*day, s);
    return true;
}

// --json: the dates of -d, -r and -f as a day's object a line; a line of
// -f that is no date is null, so that the lines stay beside their input.
int writejson(const Request& r) {
    JsonDays days(r);
    std::string line;
    auto put = [&](const When& when) {
        line.clear();
        days.append(line, when.day, when.date);
        line += '\n';
        console::out << line;
    };
    if (r.reference) {
        struct stat st {};
        if (::stat(r.reference->c_str(), &st) != 0) {
            failed(infile(*r.reference) + ": " + std::strerror(errno));
            return 1;
        }
        std::optional<When> when = frommoment(st.st_mtime);
        if (!when) {
            failed(names::message(messages(), "%s: its time is outside the calendar's years"_msg,
                                  {console::quotename(*r.reference)}));
            return 1;
        }
        put(*when);
        return console::drain() ? 0 : 1;
    }
    Calendar input = inputcalendar(r);
    if (!r.file) {
        std::string text = r.date ? *r.date : "today";
        std::optional<When> when = readwhen(text, input, true, stepcalendar(r));
        if (!when) {
            failed(whybad(text, when, input, Read::expression));
            return 1;
        }
        put(*when);
        return console::drain() ? 0 : 1;
    }
    int fd = console::Lines::open(*r.file);
    if (fd < 0) {
        failed(infile(*r.file) + ": " + std::strerror(-fd));
        return 1;
    }
    console::Lines lines(fd);
    bool terminal = console::outputisterminal();
    int status = 0;
    long number = 0;
    for (std::string_view raw; lines.next(raw);) {
        ++number;
        std::string_view text = names::trimmed(raw);
        // Most lines: a date in digits, written at once.
        if (!lines.cut() && quickday(text, input, days)) {
            if (terminal && !console::drain())
                return 1;
            continue;
        }
        std::optional<When> when;
        if (!lines.cut() && !text.empty())
            when = readwhen(text, input, false);
        if (when) {
            days.write(when->day, when->date);
        } else {
            console::out << "null\n";
            if (!text.empty() || lines.cut()) {
                std::string_view shown = lines.cut() ? raw : text;
                failed(infile(*r.file, number) + ": " +
                       whybad(shown, when, input, lines.cut() ? Read::none : Read::date));
                status = 1;
            }
        }
        // On a terminal each line goes out as it is read, as the text's do.
        if (terminal && !console::drain())
            return 1;
    }
    if (lines.error() != 0) {
        failed(infile(*r.file) + ": " + std::strerror(lines.error()));
        return 1;
    }
    return console::drain() ? status : 1;
}

} // namespace

bool writedate(const Request& r, const When& when) {
    Writer w = writerfor(r);
    return w.write(when) && console::drain();
}

std::string datetext(const Request& r, const When& when) {
    Writer w = writerfor(r);
    names::Kept kept;
    if (!w.write(when, kept))
        return {};
    if (!w.language.righttoleft)
        return std::string(kept.text());
    std::string text(names::rlm.size(), '\0'); // room for the mark (leadmark)
    text += kept.text();
    text.resize(
        static_cast<std::size_t>(leadmark(text.data(), text.data() + text.size()) - text.data()));
    return text;
}

int rundates(const Request& r) {
    console::setlooks(console::Colour::never);
    if (r.json)
        return writejson(r);
    Writer w = writerfor(r);
    if (r.reference)
        return writereference(w, *r.reference);
    if (!r.file)
        return writeone(w, r);
    return writebatch(w, r);
}
