#include "app/times.h"

#include "app/country.h"
#include "app/dates.h"
#include "app/json.h"
#include "app/language.h"
#include "app/output.h"
#include "app/place.h"
#include "app/today.h"
#include "calendar/erfa.h"
#include "calendar/prayer.h"
#include "calendar/sky.h"
#include "calendar/solar.h"
#include "console/quote.h"
#include "names/prayer.h"
#include "names/text.h"
#include "names/translate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

struct Reckoning {
    const prayer::Method* method;
    prayer::Asr asr;
    std::string label; // as the title names it
};

// The method and Asr asked for, else the country's: Iran's own for Iran;
// for Afghanistan, where no official method was found, the one the most
// used timetables of Dari and Pashto take.
Reckoning reckoningof(const Request& r) {
    bool afghan = countryof(r).code == "AF";
    const prayer::Method* method = prayer::findmethod(r.method ? *r.method
                                                      : afghan ? "mwl"
                                                               : "tehran");
    bool hanafi = r.asr ? *r.asr == "hanafi" : afghan;
    std::string label(method->name);
    if (hanafi)
        label += ", hanafi";
    return {method, hanafi ? prayer::Asr::hanafi : prayer::Asr::standard, label};
}

double unixof(sys_days day) {
    return static_cast<double>(day.time_since_epoch().count()) * 86400.0;
}

struct Notes {
    bool estimated = false, none = false;
};

// A time as a cell: HH:MM and '*' after one set by the night's middle,
// "--:--" for none; six columns, as the table's cells are.
void appendtime(std::string& out, const prayer::Times& t, int which, const names::Digits& digits,
                Notes& notes) {
    if (!t.has[which]) {
        out += "--:-- ";
        notes.none = true;
        return;
    }
    appendclock(out, t.at[which], digits);
    out += t.estimated[which] ? '*' : ' ';
    notes.estimated |= t.estimated[which];
}

void appendnotes(std::string& out, const Notes& notes, const names::Language& language) {
    const names::PrayerWords words = names::prayerwords(language);
    if (notes.estimated) {
        if (language.righttoleft)
            out += names::rlm;
        ((out += "* ") += words.estimated) += '\n';
    }
    if (notes.none) {
        if (language.righttoleft)
            out += names::rlm;
        ((out += "--:-- ") += words.none) += '\n';
    }
}

// Noon of a day in local time: the day's transit is the one nearest it,
// wherever the zone's time stands from the longitude's (Samoa's, a day
// ahead of its meridian's, or a zone of the other side of the date line).
double localnoon(sys_days day) {
    year_month_day ymd{day};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::time_t t = ::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) // no such local time: noon UTC
        return unixof(day) + 43200;
    return static_cast<double>(t);
}

bool inramadan(const Request& r, sys_days day) {
    std::optional<lunar::Date> l = countryof(r).months().date(day);
    return l && l->month == 9;
}

// A month's days: the solar month, or with -G the Gregorian one; this
// month (at the place) when the request names none, or -d's.
std::optional<std::pair<std::string, std::vector<sys_days>>> monthof(const Request& r,
                                                                     const names::Language& l) {
    std::optional<sys_days> today = localtoday();
    if (r.date) {
        std::optional<When> when = readwhen(*r.date, inputcalendar(r));
        if (!when)
            return std::nullopt;
        today = when->day;
    }
    if (!today)
        return std::nullopt;
    std::vector<sys_days> list;
    std::string title;
    const names::Digits& digits = l.digits;
    if (r.fromgregorian) {
        year_month_day now{*today};
        int y = r.year.value_or(static_cast<int>(now.year()));
        unsigned m = r.month ? static_cast<unsigned>(*r.month) : static_cast<unsigned>(now.month());
        year_month_day first{year{y}, month{m}, day{1}};
        if (!first.ok())
            return std::nullopt;
        year_month_day_last last{year{y}, month_day_last{month{m}}};
        for (sys_days d = first; d <= sys_days{last}; d += std::chrono::days{1})
            list.push_back(d);
        title = l.gregorian[m - 1];
        title += ' ';
        names::appendnumber(title, y, digits);
    } else {
        std::optional<solar::Date> now = solar::fromgregorian(*today);
        if (!now)
            return std::nullopt;
        int y = r.year.value_or(now->year);
        int m = r.month.value_or(now->month);
        std::optional<solar::Year> year = solar::year(y);
        if (!year || m < 1 || m > 12)
            return std::nullopt;
        std::optional<sys_days> first = solar::togregorian({y, m, 1});
        for (int d = 0; d < solar::monthdays(m, year->leap); ++d)
            list.push_back(*first + std::chrono::days{d});
        title = l.months[static_cast<std::size_t>(m - 1)];
        title += ' ';
        names::appendnumber(title, y, digits);
    }
    return std::pair{title, list};
}

// The day of the month a day's row begins with, in the calendar of the
// table.
int dayofmonth(const Request& r, sys_days day) {
    if (r.fromgregorian)
        return static_cast<int>(static_cast<unsigned>(year_month_day{day}.day()));
    return solar::fromgregorian(day)->day;
}

// A day's eight lines, "NAME  HH:MM", the names padded to the widest.
std::vector<std::string> timelines(const Request& r, const Place& place, const Reckoning& how,
                                   const names::Language& language, sky::Sun& sun, sys_days day,
                                   Notes& notes) {
    prayer::Times t = prayer::day(sun, {place.latitude, place.longitude}, localnoon(day),
                                  *how.method, how.asr, inramadan(r, day));
    const names::PrayerWords words = names::prayerwords(language);
    int width = 0;
    for (std::string_view name : words.times)
        width = std::max(width, names::displaywidth(name));
    std::vector<std::string> lines;
    for (int k = 0; k < prayer::timecount; ++k) {
        std::string line(words.times[static_cast<std::size_t>(k)]);
        names::pad(line, words.times[static_cast<std::size_t>(k)], width + 2);
        appendtime(line, t, k, language.digits, notes);
        while (line.back() == ' ')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// --json: a day's object, with its place, how its times are reckoned and
// the times, "HH:MM" in the place's time (null where there is none), those
// set by the middle of the night named under "estimated".
void appendjson(std::string& out, const Request& r, const Place& place, const Reckoning& how,
                const names::Language& language, const JsonDays& days, sky::Sun& sun,
                sys_days day) {
    constexpr std::array<std::string_view, prayer::timecount> keys{
        "fajr", "sunrise", "dhuhr", "asr", "sunset", "maghrib", "isha", "midnight"};
    prayer::Times t = prayer::day(sun, {place.latitude, place.longitude}, localnoon(day),
                                  *how.method, how.asr, inramadan(r, day));
    days.append(out, day, *solar::fromgregorian(day), true);
    out += ",\"place\":{\"name\":";
    layout::json::string(out, placename(place, language));
    char degrees[64];
    std::snprintf(degrees, sizeof degrees, ",\"latitude\":%.4f,\"longitude\":%.4f}", place.latitude,
                  place.longitude);
    out += degrees;
    out += ",\"method\":";
    layout::json::string(out, how.method->name);
    out += ",\"asr\":";
    out += how.asr == prayer::Asr::hanafi ? "\"hanafi\"" : "\"standard\"";
    out += ",\"times\":{";
    std::string estimated;
    for (int k = 0; k < prayer::timecount; ++k) {
        std::string_view key = keys[static_cast<std::size_t>(k)];
        if (k > 0)
            out += ',';
        layout::json::string(out, key);
        out += ':';
        if (!t.has[k]) {
            out += "null";
            continue;
        }
        out += '"';
        appendclock(out, t.at[k], names::asciidigits);
        out += '"';
        if (t.estimated[k]) {
            if (!estimated.empty())
                estimated += ',';
            layout::json::string(estimated, key);
        }
    }
    ((out += "},\"estimated\":[") += estimated) += "]}\n";
}

int writejson(const Request& r, const Place& place, const Reckoning& how,
              const names::Language& language, const std::vector<sys_days>& list) {
    JsonDays days(r);
    std::string line;
    std::optional<sky::Sun> sun;
    for (sys_days day : list) {
        if (!sun)
            sun.emplace(unixof(list[list.size() / 2]));
        line.clear();
        appendjson(line, r, place, how, language, days, *sun, day);
        console::out << line;
    }
    return 0;
}

int writeday(const Request& r, const Place& place, const Reckoning& how,
             const names::Language& language) {
    std::string written = r.date ? *r.date : "today";
    std::optional<When> when = readwhen(written, inputcalendar(r));
    if (!when) {
        failed(names::message(messages(), "invalid date %s"_msg, {console::quote(written)}));
        return 1;
    }
    if (r.json)
        return writejson(r, place, how, language, {when->day});
    layout::Styled text;
    std::string& out = text.text;
    (((out += datetext(r, *when)) += "  ") += placetitle(place, language)) += "  ";
    (out += how.label) += '\n';
    Notes notes;
    sky::Sun sun(unixof(when->day));
    for (const std::string& line : timelines(r, place, how, language, sun, when->day, notes)) {
        if (language.righttoleft)
            out += names::rlm;
        (out += line) += '\n';
    }
    appendnotes(out, notes, language);
    writetext(text, language, r.bidi);
    return 0;
}

int writemonth(const Request& r, const Place& place, const Reckoning& how,
               const names::Language& language) {
    auto month = monthof(r, language);
    if (!month) {
        failed(r.date ? names::message(messages(), "invalid date %s"_msg, {console::quote(*r.date)})
                      : std::string(names::translate(
                            messages(), "the month is outside the calendar's years"_msg)));
        return 1;
    }
    const std::vector<sys_days>& days = month->second;
    if (r.json)
        return writejson(r, place, how, language, days);
    sky::Sun sun(unixof(days[days.size() / 2]));
    const names::PrayerWords words = names::prayerwords(language);
    sky::Site site{place.latitude, place.longitude};
    layout::Styled text;
    std::string& out = text.text;
    if (language.righttoleft)
        out += names::rlm;
    (((out += month->first) += "  ") += placetitle(place, language)) += "  ";
    (out += how.label) += '\n';
    // A column a time, as wide as its name or "HH:MM*".
    std::array<int, prayer::timecount> widths{};
    int daywidth = std::max(2, names::displaywidth(words.day));
    if (language.righttoleft)
        out += names::rlm;
    out += words.day;
    names::pad(out, words.day, daywidth);
    for (int k = 0; k < prayer::timecount; ++k) {
        std::string_view name = words.times[static_cast<std::size_t>(k)];
        widths[static_cast<std::size_t>(k)] = std::max(6, names::displaywidth(name));
        out += "  ";
        out += name;
        if (k + 1 < prayer::timecount)
            names::pad(out, name, widths[static_cast<std::size_t>(k)]);
    }
    out += '\n';
    Notes notes;
    for (sys_days day : days) {
        prayer::Times t =
            prayer::day(sun, site, localnoon(day), *how.method, how.asr, inramadan(r, day));
        if (language.righttoleft)
            out += names::rlm;
        std::string number = names::number(dayofmonth(r, day), language.digits, 1);
        names::pad(out, number, daywidth);
        out += number;
        for (int k = 0; k < prayer::timecount; ++k) {
            out += "  ";
            std::size_t from = out.size();
            appendtime(out, t, k, language.digits, notes);
            names::pad(out, std::string_view(out).substr(from),
                       widths[static_cast<std::size_t>(k)]);
        }
        while (out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    appendnotes(out, notes, language);
    writetext(text, language, r.bidi);
    return 0;
}

} // namespace

void appendclock(std::string& out, double moment, const names::Digits& digits) {
    auto minute = static_cast<std::time_t>(sky::lib().floor((moment + 30) / 60)) * 60;
    std::tm tm{};
    ::localtime_r(&minute, &tm);
    names::appendnumber(out, tm.tm_hour, digits, 2);
    out += ':';
    names::appendnumber(out, tm.tm_min, digits, 2);
}

std::string placename(const Place& place, const names::Language& language) {
    // A city of Iran or Afghanistan by its own name where the language
    // writes it (Persian, Dari, Pashto all read it).
    return language.righttoleft && !place.localname.empty() ? place.localname : place.name;
}

std::string placetitle(const Place& place, const names::Language& language) {
    std::string t = placename(place, language);
    if (place.guessed)
        ((t += " (") += names::prayerwords(language).guessed) += ')';
    return t;
}

int runtimes(const Request& r) {
    console::setlooks(console::Colour::never);
    std::string why;
    std::optional<Place> place = placefor(r, why);
    if (!why.empty()) {
        failedusage(why);
        return 2;
    }
    if (!place) {
        failed(
            names::translate(messages(), "--times needs a place: --city=NAME or --at=LAT,LON"_msg));
        return 2;
    }
    usezone(*place);
    if (sky::erfa() == nullptr) {
        failed(names::message(messages(), "the times of prayer need ERFA: %s"_msg, {sky::why()}));
        return 1;
    }
    Reckoning how = reckoningof(r);
    const names::Language& language = languageof(r);
    if (r.kind == Request::Kind::times)
        return writeday(r, *place, how, language);
    return writemonth(r, *place, how, language);
}

void usezone(const Place& place) {
    if (!place.zone.empty()) { // the place's own time, dates and today too
        ::setenv("TZ", place.zone.c_str(), 1);
        ::tzset();
    }
}

std::vector<std::string> DayTimes::of(const Request& r, const Place& place, sys_days day) {
    if (sky::erfa() == nullptr)
        return {};
    // A Sun holds for a month about its day (its frame of date off by a
    // few arcseconds at the ends, under a second of time): that frame is
    // what costs, so a new one is taken a month ahead of the way the days
    // go, to serve the next two months of them.
    constexpr std::chrono::days reach{31};
    if (!sun_ || std::chrono::abs(day - around_) > reach) {
        around_ = !sun_ ? day : day > around_ ? day + reach : day - reach;
        sun_.emplace(unixof(around_));
    }
    Notes notes;
    return timelines(r, place, reckoningof(r), languageof(r), *sun_, day, notes);
}
