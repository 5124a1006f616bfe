#include "app/lists.h"

#include "app/country.h"
#include "app/dates.h"
#include "app/events.h"
#include "app/json.h"
#include "app/language.h"
#include "app/output.h"
#include "app/today.h"
#include "app/version.h"
#include "app/views.h"
#include "calendar/holidays.h"
#include "calendar/reckon.h"
#include "calendar/solar.h"
#include "console/console.h"
#include "console/quote.h"
#include "layout/ics.h"
#include "layout/styled.h"
#include "names/holidays.h"
#include "names/text.h"
#include "names/translate.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace std::chrono;

using Entry = Observed;
using Kind = Observed::Kind;

// Made of the day and what it is, so that importing a file twice, or the
// next year's with it, adds nothing twice.
std::string uid(const Entry& e, const holidays::Country& country) {
    year_month_day d{e.day};
    char day[16];
    std::snprintf(day, sizeof day, "%04d%02u%02u-", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    std::string u = day;
    if (e.kind == Kind::user) {
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a
        for (char c : *e.text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        char hex[24];
        std::snprintf(hex, sizeof hex, "user-%016llx", static_cast<unsigned long long>(hash));
        u += hex;
    } else {
        if (e.kind == Kind::holiday) {
            for (char c : country.code)
                u += static_cast<char>(c - 'A' + 'a');
            u += '-';
        }
        u += holidays::key(e.id);
    }
    return u + "@taqvim";
}

// DTSTAMP: SOURCE_DATE_EPOCH when it is set, so that the same file comes
// out each time; else now.
std::optional<long long> stamp() {
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        // Digits alone, as the variable's definition has them: strtoll
        // would also take blanks and a plus before them.
        std::string_view digits(epoch);
        if (digits.starts_with('-'))
            digits.remove_prefix(1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        char* end = nullptr;
        errno = 0;
        long long t = std::strtoll(epoch, &end, 10);
        if (*end != '\0' || errno != 0 || t < 0 || t > 253402300799LL)
            return std::nullopt;
        return t;
    }
    std::optional<std::time_t> t = now();
    return t ? std::optional<long long>(*t) : std::nullopt;
}

int writeics(const std::vector<Entry>& list, const names::Language& language,
             const holidays::Country& country) {
    std::optional<long long> t = stamp();
    if (!t) {
        failed(names::translate(messages(), std::getenv("SOURCE_DATE_EPOCH") != nullptr
                                                ? "SOURCE_DATE_EPOCH is not seconds since 1970"_msg
                                                : "the clock cannot be read"_msg));
        return 1;
    }
    // An event at a time, written as it is composed.
    std::string text;
    layout::icshead(text, std::string("-//taqvim//taqvim ") + taqvimversion + "//EN");
    console::out << text;
    for (const Entry& e : list) {
        text.clear();
        layout::icsevent(text, {e.day, nameof(e, language), uid(e, country)}, *t);
        console::out << text;
    }
    text.clear();
    layout::icsend(text);
    console::out << text;
    return 0;
}

} // namespace

int runlist(const Request& r) {
    console::setlooks(console::Colour::never);
    // The days of the months a view would show, or of the date alone; a
    // date with months is the day they are around, as a view takes it.
    Calendar calendar = inputcalendar(r);
    std::optional<sys_days> day;
    if (r.date) {
        std::optional<When> when = readwhen(*r.date, calendar);
        if (!when) {
            failed(invaliddate(*r.date, calendar));
            return 1;
        }
        day = when->day;
    } else if (!r.year || (!r.wholeyear && !r.month)) {
        day = localtoday();
    }
    std::optional<reckon::Date> today = day ? reckon::date(calendar, *day) : std::nullopt;
    if (day && !today) {
        failed(names::translate(messages(), "today's date is outside the calendar's years"_msg));
        return 1;
    }
    sys_days from{}, to{};
    if (r.oneday) {
        from = *day;
        to = from + days{1};
    } else if (layout::MonthSpan span = requestmonths(r, calendar, today); span.count > 0) {
        long last = span.first + span.count - 1;
        auto monthof = [&](long index) {
            return *reckon::month(calendar, static_cast<int>(index / 12),
                                  static_cast<int>(index % 12) + 1);
        };
        from = monthof(span.first).first;
        reckon::Month end = monthof(last);
        to = end.first + days{end.length};
    }
    if (r.json)
        return runjsonlist(r, from, to);
    const names::Language& language = languageof(r);
    const holidays::Country& country = countryof(r);
    std::vector<Entry> list = observed(from, to, country, r.kind == Request::Kind::events);
    if (r.ics)
        return writeics(list, language, country);

    const names::Digits& p = language.digits;
    bool marked = r.kind == Request::Kind::events;
    // An entry's line, written as it is composed: a list of any length
    // takes the memory of its entries and one line.
    layout::Styled text;
    std::string& t = text.text;
    // Year, month and day in the language's digits, with `separator` between.
    auto date = [&](long year, long month, long day, char separator) {
        names::appendnumber(t, year, p, 4);
        t += separator;
        names::appendnumber(t, month, p, 2);
        t += separator;
        names::appendnumber(t, day, p, 2);
    };
    auto lineof = [&](const Entry& e) -> const layout::Styled& {
        t.clear();
        if (language.righttoleft)
            t += names::rlm;
        solar::Date d = *solar::fromgregorian(e.day);
        date(d.year, d.month, d.day, '/');
        if (r.gregorian) {
            year_month_day g{e.day};
            t += ' ';
            date(static_cast<int>(g.year()), static_cast<unsigned>(g.month()),
                 static_cast<unsigned>(g.day()), '-');
        }
        if (r.lunar) {
            t += ' ';
            if (std::optional<lunar::Date> l = country.months().date(e.day))
                date(l->year, l->month, l->day, '/');
            else
                t += "          "; // before 1 Muharram 1: as wide as a date
        }
        t += ' ';
        std::string_view weekday =
            language.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(e.day) - 1)];
        t += weekday;
        names::pad(t, weekday, 9);
        t += ' ';
        if (marked)
            t += e.kind == Kind::holiday ? "* " : "  ";
        t += nameof(e, language);
        t += '\n';
        return text;
    };
    writeparts(
        [&](auto&& put) {
            for (const Entry& e : list)
                put(lineof(e));
        },
        language, bidimode(language, r.bidi));
    return 0;
}
