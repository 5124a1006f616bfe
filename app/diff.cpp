/*
 * Reads two dates, measures the span between them and prints it as one line of text or one JSON
 * object. rundiff reads both dates in the input calendar, has spanof count in the output calendar,
 * and takes the wording of either form from names::spantext. An unreadable date or uncountable
 * span returns 1 before either form is written.
 */
#include "app/diff.h"

#include "app/dates.h"
#include "app/json.h"
#include "app/language.h"
#include "app/output.h"
#include "calendar/step.h"
#include "console/console.h"
#include "layout/json.h"
#include "names/text.h"
#include "names/translate.h"

#include <string>

using namespace std::chrono;

// From 2025-01-01 to 2026-02-05 in the Gregorian calendar is 400 days: the count starts at 400 /
// 31 = 12 months, 24 would pass the end, 13 does not, and 4 days are left, so 1 year, 1 month, 4
// days. A span that runs back has no part above zero.
std::optional<names::Span> spanof(sys_days from, sys_days to, Calendar calendar) {
    long total = (to - from).count();
    long sign = total < 0 ? -1 : 1;
    // Whether n months from `from` stay on this side of `to`.
    auto within = [&](long n) {
        std::optional<sys_days> d = step::addmonths(from, n, calendar);
        return d && (sign > 0 ? *d <= to : *d >= to);
    };
    // No month is longer than 31 days, so that many months never pass it;
    // then by years, and by months.
    long months = total / 31;
    if (!within(months))
        return std::nullopt;
    while (within(months + 12 * sign))
        months += 12 * sign;
    while (within(months + sign))
        months += sign;
    // Safe to dereference, since within has already held for this same count.
    sys_days reached = *step::addmonths(from, months, calendar);
    return names::Span{total, months / 12, months % 12, (to - reached).count()};
}

int rundiff(const Request& r) {
    console::setlooks(console::Colour::never);
    Calendar input = inputcalendar(r);
    std::string to = r.until ? *r.until : "today";
    std::optional<When> first = readwhen(*r.date, input);
    if (!first) {
        failed(invaliddate(*r.date, input));
        return 1;
    }
    std::optional<When> second = readwhen(to, input);
    if (!second) {
        failed(invaliddate(to, input));
        return 1;
    }
    // Dates typed in one calendar may be counted in another's months.
    Calendar calendar = outputcalendar(r);
    std::optional<names::Span> span = spanof(first->day, second->day, calendar);
    if (!span) {
        failed(names::translate(messages(), "the span leaves the calendar's years"_msg));
        return 1;
    }
    const names::Language& language = languageof(r);
    if (r.json) {
        JsonDays days(r);
        std::string line = "{\"from\":";
        days.dates(line, first->day, first->date);
        line += ",\"to\":";
        days.dates(line, second->day, second->date);
        // Indexed by the Calendar value, so the names must keep that enum's order.
        constexpr std::array<std::string_view, 3> calendars{"solar", "gregorian", "lunar"};
        ((line += ",\"days\":") += std::to_string(span->days)) += ",\"calendar\":";
        layout::json::string(line, calendars[static_cast<std::size_t>(calendar)]);
        ((line += ",\"years\":") += std::to_string(span->years)) += ",\"months\":";
        ((line += std::to_string(span->months)) += ",\"daysleft\":") += std::to_string(span->left);
        line += ",\"text\":";
        layout::json::string(line, names::spantext(*span, language));
        line += "}\n";
        console::out << line;
        return 0;
    }
    layout::Styled text;
    if (language.righttoleft)
        text.text += names::rlm;
    (text.text += names::spantext(*span, language)) += '\n';
    writetext(text, language, r.bidi);
    return 0;
}
