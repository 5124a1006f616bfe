#include "app/dates.h"

#include "app/language.h"
#include "app/today.h"
#include "app/views.h"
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

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

using namespace std::chrono;

// The first year that is more often a Gregorian year typed without -G.
constexpr int unlikelysolar = 1700;

// A Gregorian date as written, with its solar one; nothing for a date
// that is no day of the calendar.
// Small and inline: the batch's fast lane calls it for every line.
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

inline std::optional<Day> gregorianday(const names::DateText& d) {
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
    console::complain("taqvim: warning: " + console::quote(text) +
                      " is read as a solar date; for a Gregorian one, use -G\n");
}

// The fields of a day for the format, in its calendar; nothing for a day
// the calendar does not reach (before 1 Muharram 1).
std::optional<names::DateFields> fields(const When& when, names::Calendar calendar) {
    sys_days day = when.day;
    names::DateFields f;
    f.weekday = static_cast<int>(weekday{day}.c_encoding());
    f.calendar = calendar;
    if (calendar == names::Calendar::lunar) {
        std::optional<lunar::Date> d = lunar::fromgregorian(day);
        if (!d)
            return std::nullopt;
        f.year = d->year;
        f.month = d->month;
        f.day = d->day;
        f.dayofyear = lunar::dayofyear(*d);
    } else if (calendar == names::Calendar::gregorian) {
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
    if (t && when.offset) { // in the zone written with it, named by its offset
        std::time_t shown = *t + *when.offset;
        if (::gmtime_r(&shown, &local) == nullptr)
            return false;
        static char name[16];
        int east = std::abs(*when.offset) / 60;
        std::snprintf(name, sizeof name, "%c%02d%02d", *when.offset < 0 ? '-' : '+', east / 60,
                      east % 60);
        local.tm_gmtoff = *when.offset;
        local.tm_zone = *when.offset == 0 ? "UTC" : name;
    } else if (!t || ::localtime_r(&*t, &local) == nullptr) {
        return false;
    }
    f.hour = local.tm_hour;
    f.minute = local.tm_min;
    f.second = local.tm_sec;
    f.epoch = static_cast<long long>(*t);
    f.utcoffset = local.tm_gmtoff;
    f.zone = local.tm_zone != nullptr ? local.tm_zone : "";
    return true;
}

// A format's text, straight into standard output's buffer. For a
// right-to-left language, room for its mark is kept before the text,
// which takes it when it holds Arabic script, so that a file reads it
// right to left too: judged when the text is done, or on what of it the
// buffer held when it first goes out (a text longer than the buffer).
class Into final : public names::Output {
  public:
    Into(console::Sink& sink, bool marked)
        : Output(nullptr, nullptr), sink_(sink), lead_(marked ? names::rlm.size() : 0) {
        start_ = sink.room(lead_);
        at = start_ + lead_;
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
        if (lead_ == 0)
            return;
        std::string_view text(start_ + lead_, static_cast<std::size_t>(at - start_ - lead_));
        if (names::righttoleft(text)) {
            std::memcpy(start_, names::rlm.data(), lead_);
        } else {
            std::memmove(start_, start_ + lead_, text.size());
            at -= lead_;
        }
        lead_ = 0;
    }
    console::Sink& sink_;
    char* start_;
    std::size_t lead_;
    bool whole_ = true;
};
static_assert(names::Output::largest <= console::Sink::capacity);

static_assert(names::Format::longestplain + 1 <= console::Sink::capacity);

// Lines are composed in standard output's buffer itself, which goes out
// when it is full, or a line at a time on a terminal: per line, a batch
// pays only for composing it.
struct Writer {
    names::Format format;
    const names::Language& language;
    const names::Digits& digits;
    names::Calendar calendar; // of the dates written
    const console::BidiName* bidi = nullptr;
    console::Sink& sink = console::outputsink();
    std::size_t plainroom = format.plainroom() + 1; // and its line feed
    bool plainascii = format.plain() && digits.ascii() && !language.righttoleft;
    bool terminal = console::outputisterminal();
    // The lane's own cursor in the sink's buffer. What it wrote is handed
    // back (settle) before anything else writes there, a message included.
    char* at = nullptr;
    char* stop = nullptr;
    std::size_t laneroom = 0;            // a lane's line at most, its mark and line feed
    bool warned = false;                 // the lane has met a year that warnsolar warns of
    bool hold = !terminal;               // the lane's lines may wait in the buffer
    std::optional<console::Bidi> mode{}; // chosen once, when first needed

    // The date's line, or false when it has no moment to give the time of
    // or its calendar does not reach it. A right-to-left language's line
    // takes its mark when it holds Arabic script (Into).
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
        Into out(sink, language.righttoleft);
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
            mode = console::choosebidi(bidi, true);
        writetext(line, language, *mode);
    }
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
    // A batch's lane, chosen once (prepare): a plain format in ASCII
    // digits or a prepared one, with no moment, and the right-to-left
    // mark first on every line, on none, or as each line has letters for it.
    bool lane = false, plainlane = false, markfirst = false, markeach = false;
    void prepare() {
        format.prepare(language, digits);
        plainlane = format.plain() && digits.ascii();
        laneroom = names::rlm.size() + (plainlane ? format.plainroom() : format.room()) + 1;
        // On a terminal a right-to-left language's lines are each put in
        // the order it draws them in, which the lane leaves to write().
        lane = !format.needstime() && (plainlane || format.prepared()) &&
               laneroom <= names::Output::largest && !(terminal && language.righttoleft);
        std::optional<bool> rtl = format.linesrighttoleft();
        markfirst = language.righttoleft && rtl == true;
        markeach = language.righttoleft && !rtl;
    }
    // The batch's common case, in the lane: a date of calendar In in ASCII
    // digits (Y-M-D or Y/M/D; a Gregorian timestamp's date too), written in
    // calendar Out straight from its numbers, by the plain format (Plain)
    // or the prepared one. False for anything else and for a day the lane
    // does not write, which the general way then writes or refuses.
    template <names::Calendar In, names::Calendar Out, bool Plain>
    bool fast(std::string_view text) {
        constexpr bool fromgregorian = In == names::Calendar::gregorian;
        std::optional<names::Ymd> t = names::asciiymd(text, fromgregorian);
        if (!t)
            return false;
        sys_days day;
        solar::Date s;
        if constexpr (fromgregorian) {
            std::optional<sys_days> g = civilday(*t);
            std::optional<solar::Date> d = g ? solar::fromgregorian(*g, t->year) : std::nullopt;
            if (!d)
                return false;
            day = *g;
            s = *d;
        } else {
            s = {t->year, t->month, t->day};
            std::optional<sys_days> g = solar::togregorian(s);
            if (!g)
                return false;
            if (s.year >= unlikelysolar && !warned) {
                warned = true; // warnsolar says it once
                settle();      // after the lines before it
                warnsolar(text);
            }
            day = *g;
        }
        int y = s.year, m = s.month, d = s.day, doy = 1;
        if constexpr (Out == names::Calendar::solar) {
            doy = solar::daysbefore(s.month) + s.day;
        } else if constexpr (Out == names::Calendar::gregorian) {
            if constexpr (fromgregorian) {
                y = t->year, m = t->month, d = t->day;
            } else {
                year_month_day g{day};
                y = static_cast<int>(g.year());
                m = static_cast<int>(static_cast<unsigned>(g.month()));
                d = static_cast<int>(static_cast<unsigned>(g.day()));
            }
            if (Plain && format.plaindayofyear())
                doy = static_cast<int>((day - sys_days{year{y} / January / 1}).count()) + 1;
        } else {
            std::optional<lunar::Date> l = lunar::fromgregorian(day);
            if (!l)
                return false;
            y = l->year, m = l->month, d = l->day;
            if (Plain && format.plaindayofyear())
                doy = lunar::dayofyear(*l);
        }
        if (static_cast<std::size_t>(stop - at) < laneroom)
            take();
        char* begin = at;
        if (markfirst) {
            std::memcpy(at, names::rlm.data(), names::rlm.size());
            at += names::rlm.size();
        }
        char* end;
        if constexpr (Plain)
            end = format.writeplain(at, y, m, d, doy);
        else if (!(end = format.writeprepared(at, y, m, d,
                                              static_cast<int>(weekday{day}.c_encoding()), Out)))
            return false;
        if (markeach && names::righttoleft({begin, static_cast<std::size_t>(end - begin)})) {
            std::memmove(begin + names::rlm.size(), begin, static_cast<std::size_t>(end - begin));
            std::memcpy(begin, names::rlm.data(), names::rlm.size());
            end += names::rlm.size();
        }
        *end++ = '\n';
        at = end;
        return true;
    }
    // Room for the lane: a full buffer goes out, and a failed write ends
    // the holding.
    void take() {
        settle();
        at = sink.room(laneroom);
        stop = sink.limit();
        hold = !terminal && sink.error() == 0;
    }
    void settle() {
        if (at != nullptr) {
            sink.commit(at);
            at = stop = nullptr;
        }
    }
    // On a terminal the line goes out now; false once standard output has
    // failed.
    bool pass() {
        settle();
        if (terminal)
            return console::drain();
        return sink.error() == 0;
    }
};

// How a run of the lane ends: input ended, a line the lane does not
// write (for the general way), or standard output failed.
enum class Stop { ended, other, failed };
using Lane = Stop (*)(Writer&, console::Lines&, std::string_view&, long&);

// The lane over line after line, in a loop of its own: what a batch of
// dates costs is mostly this. `raw` gets the line it stops at, `number`
// counts them.
template <names::Calendar In, names::Calendar Out, bool Plain>
Stop runlane(Writer& w, console::Lines& lines, std::string_view& raw, long& number) {
    while (lines.next(raw)) {
        ++number;
        if (lines.cut() || !w.fast<In, Out, Plain>(names::trimmed(raw)))
            return Stop::other;
        if (!w.hold && !w.pass()) // else until the buffer is full
            return Stop::failed;
    }
    return Stop::ended;
}

template <names::Calendar In, bool Plain> Lane lanefor(names::Calendar out) {
    switch (out) {
    case names::Calendar::solar:
        return runlane<In, names::Calendar::solar, Plain>;
    case names::Calendar::gregorian:
        return runlane<In, names::Calendar::gregorian, Plain>;
    case names::Calendar::lunar:
        return runlane<In, names::Calendar::lunar, Plain>;
    }
    return nullptr;
}

// The lane for a batch's calendars and format; none for dates read from
// the lunar calendar or a format the lane does not write.
Lane lanefor(const Writer& w, names::Calendar in) {
    if (!w.lane || in == names::Calendar::lunar)
        return nullptr;
    bool gregorian = in == names::Calendar::gregorian;
    return gregorian ? (w.plainlane ? lanefor<names::Calendar::gregorian, true>(w.calendar)
                                    : lanefor<names::Calendar::gregorian, false>(w.calendar))
                     : (w.plainlane ? lanefor<names::Calendar::solar, true>(w.calendar)
                                    : lanefor<names::Calendar::solar, false>(w.calendar));
}

// Why a date cannot be written: no such day, or one before the lunar
// calendar begins.
std::string whybad(std::string_view text, const std::optional<When>& when) {
    if (when && when->day < lunar::firstday())
        return console::quote(text) + " is before 1 Muharram 1 (19 July 622), the first day " +
               "of the lunar calendar";
    return "invalid date " + console::quote(text);
}

void invalid(std::string_view text, const std::optional<When>& when) {
    console::complain("taqvim: " + whybad(text, when) + "\n");
}

} // namespace

names::Calendar inputcalendar(const Request& r) {
    return r.fromgregorian ? names::Calendar::gregorian
           : r.fromlunar   ? names::Calendar::lunar
                           : names::Calendar::solar;
}

names::Calendar stepcalendar(const Request& r) {
    return r.lunar && !r.fromgregorian ? names::Calendar::lunar : inputcalendar(r);
}

names::Calendar outputcalendar(const Request& r) {
    return r.gregorian ? names::Calendar::gregorian
           : r.lunar   ? names::Calendar::lunar
                       : names::Calendar::solar;
}

namespace {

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
    return moment;
}

std::optional<When> frommoment(std::optional<std::time_t> t) {
    std::optional<sys_days> day = t ? localdate(*t) : std::nullopt;
    std::optional<solar::Date> date = day ? solar::fromgregorian(*day) : std::nullopt;
    if (!date)
        return std::nullopt;
    return When{*day, t, *date, std::nullopt};
}

std::optional<When> fromdate(const names::DateText& d, std::string_view text,
                             names::Calendar calendar) {
    bool gregorian = calendar == names::Calendar::gregorian;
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
            when = When{day->gregorian, std::nullopt, day->date, std::nullopt};
    } else if (calendar == names::Calendar::lunar) {
        std::optional<sys_days> day = lunar::togregorian({d.year, d.month, d.day});
        std::optional<solar::Date> date = day ? solar::fromgregorian(*day) : std::nullopt;
        if (date)
            when = When{*day, std::nullopt, *date, std::nullopt};
    } else {
        solar::Date date{d.year, d.month, d.day};
        if (std::optional<sys_days> day = solar::togregorian(date)) {
            when = When{*day, std::nullopt, date, std::nullopt};
            if (d.year >= unlikelysolar)
                warnsolar(text);
        }
    }
    // A weekday written before the day must be the day's.
    if (when && d.weekday >= 0 &&
        names::fromsunday(static_cast<int>(weekday{when->day}.c_encoding())) != d.weekday)
        return std::nullopt;
    if (when && d.time) {
        if (!(when->moment = at(when->day, *d.time)))
            return std::nullopt;
        when->offset = d.time->offset;
    }
    return when;
}

// The relative items, from the base: a weekday first (its day begins at
// midnight, as date(1) has it), then months and years, then days.
std::optional<When> shifted(When w, const names::Shift& s, names::Calendar calendar) {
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
        w.offset.reset();
    }
    long months = static_cast<long>(s.months) + 12L * s.years;
    if (months != 0) {
        std::optional<sys_days> later =
            step::addmonths(day, months,
                            calendar == names::Calendar::gregorian ? step::Calendar::gregorian
                            : calendar == names::Calendar::lunar   ? step::Calendar::lunar
                                                                   : step::Calendar::solar);
        if (!later)
            return std::nullopt;
        day = *later;
    }
    day += days{s.days};
    int moved = (day - w.day).count();
    if (moved == 0 && s.weekday < 0)
        return w;
    if (w.moment && w.offset)
        w.moment = *w.moment + static_cast<std::time_t>(moved) * 86400;
    else if (w.moment && !(w.moment = daysafter(*w.moment, moved)))
        return std::nullopt;
    std::optional<solar::Date> date = solar::fromgregorian(day);
    if (!date)
        return std::nullopt;
    w.day = day;
    w.date = *date;
    return w;
}

// A batch's usual line, a Gregorian or solar date in ASCII digits (Y-M-D,
// Y/M/D), read without the general reader's search for names and words;
// nothing for anything else, which readwhen then reads (and judges).
std::optional<When> quickwhen(std::string_view text, names::Calendar calendar) {
    if (calendar == names::Calendar::lunar)
        return std::nullopt;
    std::optional<names::DateText> d =
        names::asciidate(text, calendar == names::Calendar::gregorian);
    return d ? fromdate(*d, text, calendar) : std::nullopt;
}

// A date may name its month in the calendar it is written in.
names::Named monthnames(names::Calendar calendar) {
    return calendar == names::Calendar::solar   ? names::Named::solar
           : calendar == names::Calendar::lunar ? names::Named::lunar
                                                : names::Named::gregorian;
}

} // namespace

std::optional<When> readwhen(std::string_view text, names::Calendar calendar, bool relative,
                             std::optional<names::Calendar> steps) {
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

std::optional<When> readwhen(std::string_view text, names::Calendar calendar, const When& from) {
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
    return Writer{names::Format(r.format ? *r.format : "%A %-d %B %-Y"), language,
                  r.language != nullptr || people ? language.digits : names::asciidigits,
                  outputcalendar(r), r.bidi};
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
    std::string text(kept.text());
    if (w.language.righttoleft && names::righttoleft(text))
        text.insert(0, names::rlm);
    return text;
}

int rundates(const Request& r) {
    console::setlooks(console::Colour::never);
    Writer w = writerfor(r);

    if (r.reference) { // as date -r: when the file was last changed
        struct stat st {};
        if (::stat(r.reference->c_str(), &st) != 0) {
            console::complain("taqvim: " + console::quotename(*r.reference) + ": " +
                              std::strerror(errno) + "\n");
            return 1;
        }
        std::optional<When> when = frommoment(st.st_mtime);
        if (!when || !w.write(*when)) {
            console::complain("taqvim: " + console::quotename(*r.reference) +
                              ": its time is outside the calendar's years\n");
            return 1;
        }
        return console::drain() ? 0 : 1;
    }
    if (!r.file) {
        std::string text = r.date ? *r.date : "today";
        std::optional<When> when = readwhen(text, inputcalendar(r), true, stepcalendar(r));
        if (!when || !w.write(*when)) {
            invalid(text, when);
            return 1;
        }
        return console::drain() ? 0 : 1;
    }

    int fd = console::Lines::open(*r.file);
    if (fd < 0) {
        console::complain("taqvim: " + console::quotename(*r.file) + ": " + std::strerror(-fd) +
                          "\n");
        return 1;
    }
    console::Lines lines(fd);
    w.prepare();
    int status = 0;
    long number = 0;
    names::Calendar input = inputcalendar(r);
    Lane lane = lanefor(w, input);
    for (std::string_view raw;;) {
        if (lane != nullptr) {
            Stop stop = lane(w, lines, raw, number);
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
        w.settle();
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
            console::complain("taqvim: " + console::quotename(*r.file) + ":" +
                              std::to_string(number) + ": " + whybad(shown, when) + "\n");
            status = 1;
        }
        if (!w.pass())
            return 1;
    }
    if (!w.pass())
        return 1;
    if (lines.error() != 0) {
        console::complain("taqvim: " + console::quotename(*r.file) + ": " +
                          std::strerror(lines.error()) + "\n");
        return 1;
    }
    return status;
}
