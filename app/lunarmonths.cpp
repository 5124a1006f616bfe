#include "app/lunarmonths.h"

#include "app/events.h"
#include "app/output.h"
#include "app/settings.h"
#include "app/userfile.h"
#include "calendar/holidays.h"
#include "console/quote.h"
#include "names/language.h"
#include "names/translate.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono;

constexpr std::array<CountName, 3> counttable{{
    {"iran", lunar::Count::iran},
    {"sky", lunar::Count::sky},
    {"civil", lunar::Count::civil},
}};

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    for (std::size_t at = 0; at < line.size();) {
        if (blank(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !blank(line[end]))
            ++end;
        found.push_back(line.substr(at, end - at));
        at = end;
    }
    return found;
}

// Numbers in ASCII digits with `separator` between them, each read whole,
// and nothing else; nothing for anything else, or a number past an int.
std::optional<std::vector<int>> numbers(std::string_view word, char separator) {
    std::vector<int> found;
    const char* at = word.data();
    const char* end = word.data() + word.size();
    for (;;) {
        int n = 0;
        auto [stop, error] = std::from_chars(at, end, n);
        if (error != std::errc() || *at == '-' || *at == '+')
            return std::nullopt;
        found.push_back(n);
        if (stop == end)
            return found;
        if (*stop != separator)
            return std::nullopt;
        at = stop + 1;
    }
}

// What is wrong with a line, in the messages' language.
std::string said(names::Key key, std::initializer_list<names::Arg> args = {}) {
    return names::message(messages(), key, args);
}

// A month's name as a message names it, in the messages' language, before
// its year (%s %d).
std::string_view monthname(int month) {
    return messages().lunar[static_cast<std::size_t>(month - 1)];
}

std::string isodate(sys_days day) {
    year_month_day d{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return text;
}

} // namespace

std::span<const CountName> countnames() {
    return counttable;
}

const CountName* findcount(std::string_view name) {
    for (const CountName& c : counttable)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::string countchoices() {
    std::string text;
    for (std::size_t k = 0; k < counttable.size(); ++k)
        (text += k == 0 ? "" : k + 1 == counttable.size() ? " or " : ", ") += counttable[k].name;
    return text;
}

std::optional<Correction> parselunarline(std::string_view line, std::string& why) {
    why.clear();
    std::vector<std::string_view> w = words(line.substr(0, line.find('#')));
    if (w.empty())
        return std::nullopt;
    Correction c{lunar::Keeper::iran, 0, 0, {}};
    char lead = w.front().front();
    if ((lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z')) {
        const holidays::Country* country = holidays::findcountry(w.front());
        if (country == nullptr) {
            why = said("unknown country %s: use IR or AF, or none for Iran's months"_msg,
                       {console::quote(w.front())});
            return std::nullopt;
        }
        c.keeper = country->keeper;
        w.erase(w.begin());
    }
    std::string_view month = w.empty() ? "" : w.front();
    if (month.starts_with('*')) // observed on another day than published, as the lists star it
        month.remove_prefix(1);
    std::optional<std::vector<int>> ym = numbers(month, '/');
    std::optional<std::vector<int>> ymd = w.size() == 2 ? numbers(w[1], '-') : std::nullopt;
    if (w.size() != 2 || !ym || ym->size() != 2 || !ymd || ymd->size() != 3) {
        why = said(
            "not a month and its first day (YEAR/MONTH YYYY-MM-DD, after IR, AF or alone)"_msg);
        return std::nullopt;
    }
    c.year = (*ym)[0];
    c.month = (*ym)[1];
    if (!lunar::inrange(c.year)) {
        why = said("no year %d (the lunar years are %d to %d)"_msg,
                   {c.year, lunar::firstyear, lunar::lastyear});
        return std::nullopt;
    }
    if (c.month < 1 || c.month > 12) {
        why = said("no month %d"_msg, {c.month});
        return std::nullopt;
    }
    auto [gy, gm, gd] = std::array{(*ymd)[0], (*ymd)[1], (*ymd)[2]};
    year_month_day day{year{std::min(gy, 9999)}, std::chrono::month{static_cast<unsigned>(gm)},
                       std::chrono::day{static_cast<unsigned>(gd)}};
    if (gy > 9999 || gm > 12 || gd > 31 || !day.ok()) {
        why = said("no such day %s"_msg, {console::quote(w[1])});
        return std::nullopt;
    }
    c.first = sys_days{day};
    return c;
}

std::string Corrections::take(std::string_view line) {
    std::string why;
    std::optional<Correction> c = parselunarline(line, why);
    if (!c)
        return why;
    auto k = static_cast<std::size_t>(c->keeper);
    int index = (c->year - 1) * 12 + c->month - 1;
    if (index == last_[k])
        return said("%s %d is given again"_msg, {monthname(c->month), c->year});
    if (index < last_[k])
        return said(
            "out of order: %s %d after %s %d"_msg,
            {monthname(c->month), c->year, monthname(last_[k] % 12 + 1), last_[k] / 12 + 1});
    if (std::optional<lunar::Refusal> no = corrected_[k].correct(c->year, c->month, c->first)) {
        if (no->why == lunar::Refusal::Why::length)
            return said("%s %d would have %d days"_msg, {monthname(no->month), no->year, no->days});
        if (index == 0)
            return said("%s %d begins the calendar, and stays"_msg, {monthname(c->month), c->year});
        return said("%s is no day of the lunar calendar"_msg, {isodate(c->first)});
    }
    last_[k] = index;
    return {};
}

lunar::Months Corrections::months(lunar::Keeper keeper) const {
    return corrected_[static_cast<std::size_t>(keeper)].months();
}

std::string lunarpath() {
    // The events file's directory: one place for the user's files.
    std::string path = eventspath();
    if (path.empty())
        return path;
    return path.substr(0, path.rfind('/') + 1) + "lunar";
}

bool needslunarmonths(const Request& r) {
    switch (r.kind) {
    case Request::Kind::calendar:
        return r.times || !r.longlayout;
    case Request::Kind::times:
    case Request::Kind::crescent:
    case Request::Kind::holidays:
    case Request::Kind::events:
    case Request::Kind::agenda:
    case Request::Kind::interactive:
        return true;
    case Request::Kind::dates:
        return r.lunar || r.fromlunar;
    default:
        return false;
    }
}

void usemonths(const Request& r) {
    if (!needslunarmonths(r))
        return;
    lunar::Count count =
        r.lunarmonths ? *r.lunarmonths : settings().lunarmonths.value_or(lunar::Count::iran);
    constexpr std::array keepers{lunar::Keeper::iran, lunar::Keeper::afghanistan};
    if (count != lunar::Count::iran) {
        for (lunar::Keeper k : keepers)
            lunar::usemonths(k, lunar::compiled(k, count));
        return;
    }
    // Kept for the whole run, which asks its months.
    static Corrections corrections;
    readuserfile(
        lunarpath(), [&](std::string_view line) { return corrections.take(line); },
        "%d more lines that are not months' first days"_msg);
    for (lunar::Keeper k : keepers)
        lunar::usemonths(k, corrections.months(k));
}
