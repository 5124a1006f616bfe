/*
 * Gathers the days of a span that have something on them, then writes them as plain text or as one
 * JSON object a line. runagenda settles the first day, from the request's date or else today, and
 * passes it with the number of days to agendadays, whose vector goes to writejson or writeplain.
 * Both writers count distances from that first day, so it must be the same one the days were
 * gathered from. A date that can't be used ends the run with status 1 before anything is gathered.
 */
#include "app/agenda.h"

#include "app/country.h"
#include "app/dates.h"
#include "app/json.h"
#include "app/language.h"
#include "app/output.h"
#include "app/today.h"
#include "calendar/solar.h"
#include "layout/json.h"
#include "layout/styled.h"
#include "names/agenda.h"
#include "names/text.h"
#include "names/translate.h"

#include <algorithm>
#include <optional>

namespace {

using namespace std::chrono;

// The solar year of a day, kept to the calendar's.
int yearof(sys_days day) {
    // A day outside the calendar has no solar date. One before the first year gives firstyear - 1,
    // so a span that ends there leaves agendadays an empty range of years; one past the end gives
    // lastyear.
    if (std::optional<solar::Date> d = solar::fromgregorian(day))
        return d->year;
    return day < solar::year(solar::firstyear)->start ? solar::firstyear - 1 : solar::lastyear;
}

// The writer for people: a day's date as -d writes it and how far it is
// from the first, then its items one a line, holidays marked as
// --events marks them.
void writeplain(const std::vector<AgendaDay>& agenda, sys_days today, const Request& r,
                const names::Language& language) {
    // One buffer serves every day: dayof clears and refills it and returns a reference, so a part
    // holds its text only until the next call.
    layout::Styled part;
    std::string& t = part.text;
    auto lead = [&] {
        if (language.righttoleft)
            t += names::rlm;
    };
    auto dayof = [&](const AgendaDay& d) -> const layout::Styled& {
        t.clear();
        lead();
        std::string date = datetext(r, When{d.day, std::nullopt, *solar::fromgregorian(d.day)});
        std::string_view shown = date;
        // lead() has already put the mark at the start of the line, so the date's own is dropped
        // to avoid two.
        if (shown.starts_with(names::rlm))
            shown.remove_prefix(names::rlm.size());
        t += names::agendaday(language, shown, (d.day - today).count());
        t += '\n';
        for (const AgendaItem& item : d.items) {
            lead();
            t += item.kind == Observed::Kind::holiday ? "  * " : "    ";
            t += item.name;
            t += '\n';
        }
        return part;
    };
    writeparts(
        [&](auto&& put) {
            for (const AgendaDay& d : agenda)
                put(dayof(d));
        },
        language, bidimode(language, r.bidi));
}

} // namespace

std::vector<AgendaDay> agendadays(sys_days first, sys_days last, const holidays::Country& country,
                                  const names::Language& language) {
    std::vector<AgendaDay> agenda;
    // The longest lead of the user's days widens the years searched below, so that a warned day
    // early in the next year is still found.
    int reach = 0;
    for (const UserDay& u : userdays())
        reach = std::max(reach, u.lead);
    // The years come in order and each year's days in order, the warned
    // ones (after the span) last: a day's items are together.
    auto dayfor = [&](sys_days day) -> AgendaDay& {
        if (agenda.empty() || agenda.back().day != day)
            agenda.push_back({day, {}});
        return agenda.back();
    };
    int from = std::max(yearof(first), solar::firstyear);
    int to = std::min(yearof(last + days{reach}), solar::lastyear);
    for (int y = from; y <= to; ++y)
        for (const Observed& o : observed(y, country, true)) {
            bool inspan = o.day >= first && o.day <= last;
            // With last on day 100 and a lead of 3, a day on 103 is taken (103 - 3 = 100) and one
            // on 104 is not.
            bool warned = o.day > last && o.lead > 0 && o.day - days{o.lead} <= last;
            if (inspan || warned)
                dayfor(o.day).items.push_back({o.kind, std::string(nameof(o, language))});
        }
    return agenda;
}

// A day an object, as the other runs' --json writes them, with "in": its
// days from the first (0 today).
void writejson(const std::vector<AgendaDay>& agenda, sys_days first, const Request& r,
               const names::Language& language) {
    lunar::Months months = countryof(r).months();
    std::vector<layout::json::Item> items;
    std::string line;
    for (const AgendaDay& d : agenda) {
        items.clear();
        for (const AgendaItem& i : d.items)
            items.push_back({jsonkind(i.kind), i.name});
        line.clear();
        layout::json::day(
            line,
            {*solar::fromgregorian(d.day), year_month_day{d.day}, months.date(d.day),
             language.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(d.day) - 1)], items},
            true);
        // The day's object is still open here: "in" is added as its last member, and the brace
        // after it closes it.
        line += ",\"in\":";
        line += std::to_string((d.day - first).count());
        line += "}\n";
        console::out << line;
    }
}

int runagenda(const Request& r) {
    console::setlooks(console::Colour::never);
    std::optional<sys_days> first;
    if (r.date) {
        std::optional<When> when = readwhen(*r.date, inputcalendar(r));
        if (!when) {
            failed(invaliddate(*r.date, inputcalendar(r)));
            return 1;
        }
        first = when->day;
    } else {
        first = localtoday();
        if (!first || !solar::fromgregorian(*first)) {
            failed(
                names::translate(messages(), "today's date is outside the calendar's years"_msg));
            return 1;
        }
    }
    const names::Language& language = languageof(r);
    std::vector<AgendaDay> agenda =
        agendadays(*first, *first + days{r.agendadays}, countryof(r), language);
    if (r.json)
        writejson(agenda, *first, r, language);
    else
        writeplain(agenda, *first, r, language);
    return 0;
}
