#include "app/nowruz.h"

#include "app/dates.h"
#include "app/language.h"
#include "app/output.h"
#include "app/today.h"
#include "calendar/equinox.h"
#include "calendar/erfa.h"
#include "calendar/solar.h"
#include "console/console.h"
#include "names/format.h"
#include "names/nowruz.h"
#include "names/text.h"
#include "names/translate.h"
#include "names/zone.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace std::chrono;

// The solar date of a day, the equinox's own too: the equinox that begins
// year 1 falls after noon on the last day of year 0, before the calendar's
// first day, so that day is counted from the start of year 0 as the rule
// gives it (Esfand, after eleven months of 336 days).
solar::Date solardate(sys_days day) {
    if (std::optional<solar::Date> d = solar::fromgregorian(day))
        return *d;
    sys_days zero = equinox::yearstart(equinox::beginning(0));
    return {0, 12, static_cast<int>((day - zero).count()) - solar::daysbefore(12) + 1};
}

struct Writer {
    const names::Language& l;
    const names::Digits& p;
    std::string text;

    void number(long n, int digits = 1) { names::appendnumber(text, n, p, digits); }
    void clock(long seconds) {
        number(seconds / 3600 % 24, 2);
        text += ':';
        number(seconds / 60 % 60, 2);
        text += ':';
        number(seconds % 60, 2);
    }
    void solar(const solar::Date& d) {
        number(d.year, 4);
        text += '/';
        number(d.month, 2);
        text += '/';
        number(d.day, 2);
    }
    void gregorian(sys_days day) {
        year_month_day g{day};
        number(static_cast<int>(g.year()), 4);
        text += '-';
        number(static_cast<unsigned>(g.month()), 2);
        text += '-';
        number(static_cast<unsigned>(g.day()), 2);
    }
    // "Saturday 1 Farvardin 1405 = 21 March 2026"
    void longday(sys_days day) {
        solar::Date d = solardate(day);
        year_month_day g{day};
        text += l.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)];
        text += ' ';
        number(d.day);
        text += ' ';
        text += l.months[static_cast<std::size_t>(d.month - 1)];
        text += ' ';
        number(d.year);
        text += " = ";
        number(static_cast<unsigned>(g.day()));
        text += ' ';
        text += l.gregorian[static_cast<unsigned>(g.month()) - 1];
        text += ' ';
        number(static_cast<int>(g.year()));
    }
    void zone(std::string_view abbreviation, long offset) {
        if (names::showablezone(abbreviation)) {
            text += abbreviation;
            return;
        }
        text += offset < 0 ? '-' : '+';
        number(std::labs(offset) / 3600, 2);
        number(std::labs(offset) % 3600 / 60, 2);
    }
    // Each line of a right-to-left language led by its mark, so that it
    // reads right in a file too.
    void line() {
        text += '\n';
        start = text.size();
    }
    void lead() {
        if (text.size() == start && l.righttoleft)
            text += names::rlm;
    }
    std::size_t start = 0;
};

// Seconds since 1970 to the civil day and the seconds into it.
sys_days dayof(long long t) {
    // Whole days, rounded down (integers: the packaged program keeps libm
    // for the runs that load ERFA).
    long long d = t / 86400 - (t % 86400 < 0 ? 1 : 0);
    return sys_days{days{static_cast<long>(d)}};
}
long secondsinto(long long t) {
    long long s = t % 86400;
    return static_cast<long>(s < 0 ? s + 86400 : s);
}

// Rounded half away from zero, as llround does, without libm: the
// packaged program binds libm only when it loads ERFA (calendar/erfa.h).
long long rounded(double x) {
    double a = std::fabs(x);
    auto n = static_cast<long long>(a);
    if (a - static_cast<double>(n) >= 0.5)
        ++n;
    return x < 0 ? -n : n;
}

// A long line in lines of at most `columns`, broken at blanks, those
// after the first indented by two and led by `mark` (a right-to-left
// language's).
std::string wrapped(std::string_view line, int columns, std::string_view mark) {
    std::string out;
    int used = 0;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view word = line.substr(at, end - at);
        int width = names::displaywidth(word);
        if (used > 2 && used + 1 + width > columns) {
            (out += '\n') += mark;
            out += "  ";
            used = 2;
        } else if (at > 0) {
            out += ' ';
            ++used;
        }
        out += word;
        used += width;
        at = end + 1;
    }
    return out;
}

// The warning for a year whose first day is a close call, wrapped to the
// terminal's 80 columns.
void closeline(Writer& out, const names::NowruzWords& words, std::string_view noon, double margin,
               sys_days arithmetic, sys_days sky) {
    constexpr int columns = 80;
    Writer w{out.l, out.p, {}};
    auto m = static_cast<long>(rounded(std::fabs(margin)));
    w.lead();
    w.text += words.close;
    w.text += ' ';
    w.text += noon;
    w.text += ": ";
    w.number(m / 60);
    w.text += ' ';
    w.text += words.minutes;
    w.text += ' ';
    w.number(m % 60);
    w.text += ' ';
    w.text += words.seconds;
    w.text += ' ';
    w.text += margin < 0 ? words.before : words.after;
    w.text += words.semicolon;
    w.text += words.arithmetic;
    w.text += ' ';
    w.longday(arithmetic);
    if (sky != arithmetic) {
        w.text += words.semicolon;
        w.text += words.bysky;
        w.text += ' ';
        w.longday(sky);
    }
    w.text += words.semicolon;
    w.text += words.unsettled;
    out.text += wrapped(w.text, columns, out.l.righttoleft ? names::rlm : "");
    out.line();
}

} // namespace

int runnowruz(const Request& r) {
    console::setlooks(console::Colour::never);
    if (sky::erfa() == nullptr) {
        failed(names::message(messages(), "the moment of the equinox needs ERFA: %s"_msg,
                              {sky::why()}));
        return 1;
    }
    std::optional<std::time_t> now = ::now();
    int year = 0;
    if (r.year) {
        year = *r.year;
    } else {
        // The next moment that is not yet past.
        std::optional<sys_days> today = now ? localdate(*now) : std::nullopt;
        std::optional<solar::Date> d = today ? solar::fromgregorian(*today) : std::nullopt;
        if (!d) {
            failed(
                names::translate(messages(), "today's date is outside the calendar's years"_msg));
            return 1;
        }
        year = d->year;
        if (equinox::beginning(year).unixtime < static_cast<double>(*now))
            ++year;
        if (!solar::inrange(year)) {
            failed(names::translate(messages(),
                                    "the next new year is outside the calendar's years"_msg));
            return 1;
        }
    }
    equinox::Equinox e = equinox::beginning(year);
    long long moment = rounded(e.unixtime);
    const names::Language& language = languageof(r);

    if (r.format) {
        // As date(1) would write the moment, in the local time zone.
        std::optional<sys_days> local = localdate(static_cast<std::time_t>(moment));
        std::optional<solar::Date> d = local ? solar::fromgregorian(*local) : std::nullopt;
        if (!d) {
            failed(names::translate(messages(),
                                    "the moment is outside the local time zone's dates"_msg));
            return 1;
        }
        return writedate(r, When{*local, static_cast<std::time_t>(moment), *d}) ? 0 : 1;
    }

    Writer w{language, language.digits, {}};
    const names::NowruzWords& words = names::nowruzwords(language);
    w.lead();
    w.text += words.title;
    w.text += ' ';
    w.number(year);
    w.text += ':';
    w.line();
    long long iran = moment + static_cast<long long>(equinox::iranoffset);
    w.lead();
    w.text += "  ";
    w.solar(solardate(dayof(iran)));
    w.text += ' ';
    w.clock(secondsinto(iran));
    w.text += ' ';
    w.text += words.iran;
    w.line();
    w.lead();
    w.text += "  ";
    w.gregorian(dayof(moment));
    w.text += ' ';
    w.clock(secondsinto(moment));
    w.text += " UTC";
    w.line();
    auto t = static_cast<std::time_t>(moment);
    std::tm local{};
    // Local time only when it is neither of the two lines above.
    if (::localtime_r(&t, &local) != nullptr &&
        local.tm_gmtoff != static_cast<long>(equinox::iranoffset) && local.tm_gmtoff != 0) {
        long long there = moment + local.tm_gmtoff;
        w.lead();
        w.text += "  ";
        w.gregorian(dayof(there));
        w.text += ' ';
        w.clock(secondsinto(there));
        w.text += ' ';
        w.zone(local.tm_zone != nullptr ? local.tm_zone : "", local.tm_gmtoff);
        w.text += words.comma;
        w.text += words.local;
        w.line();
    }
    w.lead();
    w.text += words.firstday;
    w.text += ' ';
    sys_days first = solar::year(year)->start;
    w.longday(first);
    w.line();
    if (now && static_cast<long long>(*now) < moment) {
        long long left = moment - static_cast<long long>(*now);
        w.lead();
        if (!words.in.empty()) {
            w.text += words.in;
            w.text += ' ';
        }
        w.number(static_cast<long>(left / 86400));
        w.text += ' ';
        w.text += words.days;
        w.text += ' ';
        w.clock(static_cast<long>(left % 86400));
        w.line();
    }
    // Within minutes of a noon, which day begins the year depends on which
    // noon and on Delta T: the sky cannot settle it.
    if (double totrue = equinox::totruenoon(e); equinox::isclose(totrue))
        closeline(w, words, words.truenoon, totrue, first, equinox::yearstart(e));
    if (double tomean = equinox::tomeannoon(e); equinox::isclose(tomean))
        closeline(w, words, words.meannoon, tomean, first, equinox::yearstartbymeannoon(e));
    writetext({std::move(w.text), {}}, language, r.bidi);
    return 0;
}
