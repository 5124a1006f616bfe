#include "app/json.h"

#include "app/country.h"
#include "app/language.h"
#include "console/console.h"

#include <array>

using namespace std::chrono;

JsonDays::JsonDays(const Request& r)
    : language_(languageof(r)), months_(countryof(r).months()), observed_(countryof(r), true) {}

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
    layout::json::dates(out, date, day, months_.date(day));
}

void JsonDays::append(std::string& out, sys_days day, const solar::Date& date, bool open) const {
    std::array<Observed, 16> found;
    std::size_t count = observed_.find(day, found);
    std::array<layout::json::Item, found.size()> items;
    for (std::size_t k = 0; k < count; ++k)
        items[k] = {jsonkind(found[k].kind), nameof(found[k], language_)};
    layout::json::day(out,
                      {date, day, months_.date(day),
                       language_.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)],
                       std::span(items).first(count)},
                      open);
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
        layout::json::day(
            line,
            {*solar::fromgregorian(day), day, months.date(day),
             language.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)], items});
        line += '\n';
        console::out << line;
    }
    return 0;
}
