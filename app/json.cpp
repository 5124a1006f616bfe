#include "app/json.h"

#include "app/country.h"
#include "app/language.h"
#include "console/console.h"
#include "console/sink.h"

#include <array>
#include <cstring>

using namespace std::chrono;

JsonDays::JsonDays(const Request& r)
    : language_(languageof(r)), months_(countryof(r).months()), observed_(countryof(r), true) {
    for (std::size_t k = 0; k < weekdays_.size(); ++k)
        weekdays_[k] = layout::json::quoted(language_.weekdays[k]);
}

std::string jsonweekday(const names::Language& language, sys_days day) {
    return layout::json::quoted(
        language.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)]);
}

std::string_view jsonkind(Observed::Kind kind) {
    switch (kind) {
    case Observed::Kind::holiday:
        return "holiday";
    case Observed::Kind::occasion:
        return "occasion";
    case Observed::Kind::user:
        break;
    }
    return "own";
}

void JsonDays::dates(std::string& out, sys_days day, const solar::Date& date) const {
    layout::json::dates(out, date, year_month_day{day}, months_.date(day));
}

void JsonDays::append(std::string& out, sys_days day, const solar::Date& date, bool open) const {
    using namespace std::string_view_literals;
    holidays::DayRules::Dates d = observed_.datesof(day, date);
    layout::json::dayhead(out, date, d.gregorian, d.lunar,
                          weekdays_[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)]);
    bool first = true;
    observed_.each(d, [&](const Observed& o) {
        layout::json::item(out, {jsonkind(o.kind), nameof(o, language_)}, first);
        first = false;
    });
    out += open ? "]"sv : "]}"sv;
}

void JsonDays::write(sys_days day, const solar::Date& date) const {
    holidays::DayRules::Dates d = observed_.datesof(day, date);
    const std::string& weekday = weekdays_[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)];
    if (observed_.none(d)) { // most days: in place, in standard output's buffer
        console::Sink& sink = console::outputsink();
        char* to = sink.room(layout::json::headroom(weekday.size()) + 3);
        to = layout::json::dayhead(to, date, d.gregorian, d.lunar, weekday);
        std::memcpy(to, "]}\n", 3);
        sink.commit(to + 3);
        return;
    }
    std::string line;
    append(line, day, date);
    line += '\n';
    console::out << line;
}

int runjsonlist(const Request& r, int year) {
    const names::Language& language = languageof(r);
    const holidays::Country& country = countryof(r);
    lunar::Months months = country.months();
    std::vector<Observed> list = observed(year, country, r.kind == Request::Kind::events);
    std::vector<layout::json::Item> items;
    std::string line;
    // A day's entries stand together in the list: one object for them.
    for (std::size_t k = 0; k < list.size();) {
        sys_days day = list[k].day;
        items.clear();
        for (; k < list.size() && list[k].day == day; ++k)
            items.push_back({jsonkind(list[k].kind), nameof(list[k], language)});
        line.clear();
        std::string weekday = jsonweekday(language, day);
        layout::json::day(line, {*solar::fromgregorian(day), year_month_day{day}, months.date(day),
                                 weekday, items});
        line += '\n';
        console::out << line;
    }
    return 0;
}
