#include "app/crescent.h"

#include "app/country.h"
#include "app/dates.h"
#include "app/language.h"
#include "app/output.h"
#include "app/place.h"
#include "app/times.h"
#include "app/today.h"
#include "calendar/crescent.h"
#include "calendar/erfa.h"
#include "calendar/lunar.h"
#include "calendar/solar.h"
#include "names/crescent.h"
#include "names/text.h"
#include "names/translate.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

// The lunar months of the run, the country's (its table and corrections,
// then the sky, or the count --lunar-months names).
lunar::Months runmonths(const Request& r) {
    return countryof(r).months();
}

double unixof(sys_days day) {
    return static_cast<double>(day.time_since_epoch().count()) * sky::secondsperday;
}

// An evening at the report's place, and the country's place that saw it
// best (none when no place of the country had a crescent to judge).
struct Sighting {
    sys_days day;
    sky::Evening here;
    std::optional<Place> best;
    sky::Evening there;
};

Sighting sighting(sky::Lunation& lunation, const Place& place, const std::vector<Place>& centres,
                  sys_days day) {
    long n = day.time_since_epoch().count();
    Sighting s{day, lunation.evening({place.latitude, place.longitude}, n), std::nullopt, {}};
    for (const Place& c : centres) {
        sky::Evening e = lunation.evening({c.latitude, c.longitude}, n);
        if (e.possible && (!s.best || e.value > s.there.value)) {
            s.best = c;
            s.there = e;
        }
    }
    return s;
}

// The report's lines, each led by the language's mark where it wants one.
struct Report {
    const Request& r;
    const names::Language& l;
    names::CrescentWords w;
    std::string text;

    void lead() {
        if (l.righttoleft)
            text += names::rlm;
    }
    void line() { text += '\n'; }
    std::string number(long n, int digits = 1) const {
        std::string out;
        names::appendnumber(out, n, l.digits, digits);
        return out;
    }
    // A signed number with `places` decimals, rounded half away from zero.
    std::string decimal(double v, int places) const {
        long scale = 1;
        for (int k = 0; k < places; ++k)
            scale *= 10;
        auto units = static_cast<long>(
            sky::lib().floor((v < 0 ? -v : v) * static_cast<double>(scale) + 0.5));
        std::string out = v < 0 && units != 0 ? "-" : "";
        ((out += number(units / scale)) += w.decimal) += number(units % scale, places);
        return out;
    }
    std::string clock(double moment) const {
        std::string out;
        appendclock(out, moment, l.digits);
        return out;
    }
    // Hours and minutes, signed: an age before the conjunction is negative.
    std::string hours(double h) const {
        auto minutes = static_cast<long>(sky::lib().floor((h < 0 ? -h : h) * 60 + 0.5));
        std::string out = h < 0 && minutes != 0 ? "-" : "";
        ((out += number(minutes / 60)) += ':') += number(minutes % 60, 2);
        return out;
    }
    // A day as -d writes it, inside a line: without the mark that leads
    // it alone.
    std::string date(sys_days day) const {
        std::string t = datetext(r, When{day, std::nullopt, *solar::fromgregorian(day)});
        if (std::string_view(t).starts_with(names::rlm))
            t.erase(0, names::rlm.size());
        return t;
    }
    std::string lunarday(const lunar::Date& d) const {
        return number(d.day) + ' ' + std::string(l.lunar[static_cast<std::size_t>(d.month - 1)]);
    }
    // The pieces of a sentence are put in as they are written, as the
    // words around them would be.
    std::string said(std::string_view format, std::initializer_list<names::Arg> args) const {
        return names::formatted(l, format, args);
    }
    std::string judged(const sky::Evening& e) const {
        return said(w.judged, {names::laidout(decimal(e.value, 2)),
                               names::laidout(names::zoneword(w, sky::visibility(e.value)))});
    }

    void evening(const Sighting& s, const lunar::Date& d) {
        lead();
        text += said(w.evening, {names::laidout(lunarday(d)), names::laidout(date(s.day))});
        line();
        const sky::Evening& e = s.here;
        lead();
        text += "  ";
        if (e.sunset == 0) { // no sunset that day, nothing after it
            text += w.nosunset;
            line();
        } else {
            ((text += w.sunset) += ' ') += clock(e.sunset);
            if (e.possible) {
                (((text += "  ") += w.moonset) += ' ') += clock(e.moonset);
                (text += "  ") += said(w.lag, {static_cast<long>(sky::lib().floor(e.lag + 0.5))});
            }
            (((text += "  ") += w.age) += ' ') += hours(e.age);
            line();
            lead();
            (((text += "  ") += w.altitude) += ' ') += decimal(e.altitude, 1);
            (((text += "\u00b0  ") += w.elongation) += ' ') += decimal(e.elongation, 1);
            text += "\u00b0  ";
            if (e.possible)
                text += judged(e);
            else
                text += e.age <= 0 ? w.beforehand : w.setsfirst;
            line();
        }
        lead();
        text += "  ";
        if (s.best) {
            text += said(w.bestin, {names::laidout(placename(*s.best, l))});
            (text += ": ") += judged(s.there);
        } else {
            text += w.nowhere;
        }
        line();
    }
    void firstday(const lunar::Date& d, sys_days day, std::string_view by) {
        lead();
        ((text += lunarday(d)) += ": ") += said(by, {names::laidout(date(day))});
        line();
    }
};

} // namespace

int runcrescent(const Request& r) {
    console::setlooks(console::Colour::never);
    std::string why;
    std::optional<Place> place = placefor(r, why);
    if (!why.empty()) {
        failedusage(why);
        return 2;
    }
    if (!place) // no place said anywhere: the calendar's own city
        place = findcity("tehran", why);
    usezone(*place);
    if (sky::erfa() == nullptr) {
        failed(names::message(messages(), "the crescent needs ERFA: %s"_msg, {sky::why()}));
        return 1;
    }
    std::string written = r.date ? *r.date : "today";
    std::optional<When> when = readwhen(written, inputcalendar(r));
    if (!when) {
        failed(invaliddate(written, inputcalendar(r)));
        return 1;
    }
    lunar::Months months = runmonths(r);
    std::optional<lunar::Date> now = months.date(when->day);
    lunar::Date next{now ? now->year : 0, now ? now->month + 1 : 0, 1};
    if (next.month == 13)
        next = {next.year + 1, 1, 1};
    std::optional<sys_days> first = months.day(next);
    if (!now || !first) {
        failed(names::translate(messages(),
                                "the next lunar month is outside the calendar's years"_msg));
        return 1;
    }
    sys_days eve = *months.day({now->year, now->month, 29});

    // The conjunction that ends the month: a month begins a day or two
    // after it.
    sky::Lunation lunation(unixof(*first) - 1.5 * sky::secondsperday);
    auto conjunction = static_cast<std::time_t>(sky::lib().floor(lunation.conjunction()));
    std::optional<sys_days> conjunctionday = localdate(conjunction);
    // Every day the report names is written as -d writes it, which takes
    // the solar calendar's days: at its ends, a month may begin past them.
    for (std::optional<sys_days> day : {conjunctionday, std::optional(eve + days{2})})
        if (!day || !solar::fromgregorian(*day)) {
            failed(names::translate(messages(),
                                    "the next lunar month is outside the calendar's years"_msg));
            return 1;
        }
    std::vector<Place> centres = provincecentres(countryof(r).code);
    Sighting evenings[2] = {sighting(lunation, *place, centres, eve),
                            sighting(lunation, *place, centres, eve + days{1})};
    // The sky's count: the day after the first evening from the 29th on on
    // which the crescent reaches the year's threshold at one of the
    // country's places, and never past a 30th.
    const Sighting& e29 = evenings[0];
    sys_days bysky =
        e29.best && e29.there.value >= sky::threshold(now->year) ? eve + days{1} : eve + days{2};

    const names::Language& language = languageof(r);
    Report out{r, language, names::crescentwords(language), {}};
    out.lead();
    out.text += language.lunar[static_cast<std::size_t>(next.month - 1)];
    (out.text += ' ') += out.number(next.year);
    (out.text += "  ") += placetitle(*place, language);
    out.line();
    out.lead();
    (((out.text += out.w.conjunction) += ": ") += out.date(*conjunctionday)) += ' ';
    out.text += out.clock(lunation.conjunction());
    out.line();
    for (const Sighting& s : evenings)
        out.evening(s, months.date(s.day).value_or(lunar::Date{now->year, now->month, 29}));
    if (bysky == *first) {
        out.firstday(next, *first, out.w.both);
    } else {
        out.firstday(next, *first, out.w.bycalendar);
        out.firstday(next, bysky, out.w.bysky);
    }
    writetext({std::move(out.text), {}}, language, r.bidi);
    return 0;
}
