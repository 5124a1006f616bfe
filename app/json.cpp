/*
 * Turns days into JSON objects, one to a line, with their three dates, weekday and observed items.
 * JsonDays does it for a day handed to it: it settles language, country and weekday names once,
 * then looks up each day through DayObserved. runjsonlist() instead takes a ready list from
 * observed() and groups it by day. Both take names from nameof() or the holiday tables, and
 * layout::json does the formatting.
 */
#include "app/json.h"

#include "app/country.h"
#include "app/language.h"
#include "console/console.h"
#include "console/sink.h"
#include "names/holidays.h"

#include <array>
#include <cstring>

using namespace std::chrono;

JsonDays::JsonDays(const Request& r)
    : language_(languageof(r)), sink_(console::outputsink()), months_(countryof(r).months()),
      observed_(countryof(r), true) {
    // Made ahead so that write() can lay the weekday straight into the sink's buffer; the paths
    // that build a string use the plain name.
    for (std::size_t k = 0; k < weekdays_.size(); ++k)
        weekdays_[k] = layout::json::weekdaypartof(language_.weekdays[k]);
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
    layout::json::dayhead(
        out, date, d.gregorian, d.lunar,
        language_.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)]);
    // The first item goes without a separator before it; a day with no items leaves the array
    // empty.
    bool first = true;
    observed_.each(d, [&](const Observed& o) {
        layout::json::item(out, {jsonkind(o.kind), nameof(o, language_)}, first);
        first = false;
    });
    // With `open` the array is closed but the object is not, so the caller can add members and
    // must write the last brace.
    out += open ? "]"sv : "]}"sv;
}

const std::string& JsonDays::itemof(holidays::Id id, bool holiday) const {
    // Two slots an id, as the kind is part of the text: id 3 is slot 6 as an occasion and 7 as a
    // holiday. An empty slot is one not made yet.
    std::string& item = items_[2 * static_cast<std::size_t>(id) + (holiday ? 1 : 0)];
    if (item.empty())
        layout::json::item(
            item, {holiday ? "holiday" : "occasion", names::holidayname(id, language_)}, true);
    return item;
}

void JsonDays::write(sys_days day, const solar::Date& date) const {
    holidays::DayRules::Dates d = observed_.datesof(day, date);
    const layout::json::Part& weekday =
        weekdays_[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)];
    std::array<holidays::DayRules::Match, 16> found;
    std::size_t count = observed_.find(d, found);
    // The tables' items are kept made: a line of them goes in place, in
    // standard output's buffer, as most lines do.
    std::size_t room = layout::json::headroom + 3;
    const std::vector<Observed>& mine = observed_.mine(d);
    bool own = !mine.empty();
    // An upper bound, with a comma counted for every item: two items of 40 and 50 bytes add 41 +
    // 51, though only one comma is written. This pass also makes the items, so the copying below
    // finds them ready.
    for (std::size_t k = 0; k < count && !own; ++k)
        room += 1 + itemof(found[k].id, found[k].holiday).size();
    // The user's own days have no kept items, and a line larger than the sink's capacity can't go
    // in place; both are built as a string below.
    if (!own && room <= console::Sink::capacity) {
        console::Sink& sink = sink_;
        char* to = sink.room(room);
        to = layout::json::dayhead(to, date, d.gregorian, d.lunar, weekday);
        for (std::size_t k = 0; k < count; ++k) {
            if (k > 0)
                *to++ = ',';
            const std::string& item = itemof(found[k].id, found[k].holiday);
            std::memcpy(to, item.data(), item.size());
            to += item.size();
        }
        std::memcpy(to, "]}\n", 3);
        // The sink is given the end of what was really written, which may be short of the room
        // asked for.
        sink.commit(to + 3);
        return;
    }
    std::string line;
    layout::json::dayhead(
        line, date, d.gregorian, d.lunar,
        language_.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)]);
    for (std::size_t k = 0; k < count; ++k) {
        Observed o = observed_.observed(d, found[k]);
        layout::json::item(line, {jsonkind(o.kind), nameof(o, language_)}, k == 0);
    }
    // The user's days follow the tables', so one of them is first only when the tables gave none.
    for (std::size_t k = 0; k < mine.size(); ++k)
        layout::json::item(line, {jsonkind(mine[k].kind), nameof(mine[k], language_)},
                           count == 0 && k == 0);
    line += "]}\n";
    console::out << line;
}

int runjsonlist(const Request& r, sys_days from, sys_days to) {
    const names::Language& language = languageof(r);
    const holidays::Country& country = countryof(r);
    lunar::Months months = country.months();
    std::vector<Observed> list = observed(from, to, country, r.kind == Request::Kind::events);
    std::vector<layout::json::Item> items;
    std::string line;
    // A day's entries stand together in the list: one object for them.
    for (std::size_t k = 0; k < list.size();) {
        sys_days day = list[k].day;
        items.clear();
        // This loop moves the outer one's index on. It relies on the list's date order: entries on
        // days A, A, B give two lines, of two items and one.
        for (; k < list.size() && list[k].day == day; ++k)
            items.push_back({jsonkind(list[k].kind), nameof(list[k], language)});
        line.clear();
        layout::json::day(
            line,
            {*solar::fromgregorian(day), year_month_day{day}, months.date(day),
             language.weekdays[static_cast<std::size_t>(solar::weekdaycolumn(day) - 1)], items});
        line += '\n';
        console::out << line;
    }
    return 0;
}
