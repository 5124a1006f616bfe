#include "app/events.h"

#include "app/userfile.h"

#include "calendar/reckon.h"
#include "calendar/solar.h"
#include "console/console.h"
#include "console/digits.h"
#include "console/lines.h"
#include "console/quote.h"
#include "names/holidays.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A number past this is refused as too long, whatever its leading zeros.
constexpr long long largest = 999'999'999;

// The numbers of a date written with `separator` between them (in any
// digits), up to the first blank, each read whole (largest + 1 for one
// longer); nothing unless that is all it is.
std::optional<std::vector<long long>> numbers(std::string_view word, char separator) {
    std::vector<long long> found;
    console::TextBytes in{word};
    int c = in.get();
    for (;;) {
        long long value = 0;
        int digits = 0;
        for (int d; (d = console::takedigit(in, c)) >= 0; c = in.get()) {
            value = std::min(value * 10 + d, largest + 1);
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        found.push_back(value);
        if (c == console::nomorebytes)
            return found;
        if (c != separator || found.size() == 3)
            return std::nullopt;
        c = in.get();
    }
}

// The longest day each month of a calendar can have.
int longest(Calendar calendar, int month) {
    switch (calendar) {
    case Calendar::solar:
        return solar::monthdays(month, true);
    case Calendar::lunar:
        return 30;
    case Calendar::gregorian:
        break;
    }
    // A leap year's month is the longest it comes.
    using namespace std::chrono;
    return static_cast<int>(
        unsigned{(year{2000} / std::chrono::month{static_cast<unsigned>(month)} / last).day()});
}

} // namespace

std::optional<UserDay> parseeventline(std::string_view line, std::string& why) {
    why.clear();
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return std::nullopt;
    auto word = [&]() {
        std::size_t end = 0;
        while (end < line.size() && !blank(line[end]))
            ++end;
        std::string_view w = line.substr(0, end);
        line = trimmed(line.substr(end));
        return w;
    };
    std::string_view first = word();
    Calendar calendar = Calendar::solar;
    std::string_view date = first;
    if (first == "lunar" || first == "gregorian") {
        calendar = first == "lunar" ? Calendar::lunar : Calendar::gregorian;
        date = word();
    }
    char separator = calendar == Calendar::gregorian ? '-' : '/';
    std::optional<std::vector<long long>> n = numbers(date, separator);
    if (date.empty() || !n || n->size() < 2) {
        why = calendar == Calendar::gregorian
                  ? "not a Gregorian date (MM-DD or YYYY-MM-DD) followed by text"
                  : "not a date (MM/DD or YYYY/MM/DD, after 'lunar' or alone) followed by text";
        return std::nullopt;
    }
    if (std::any_of(n->begin(), n->end(), [](long long v) { return v > largest; })) {
        why = "a number of more than " + std::to_string(std::to_string(largest).size()) +
              " digits in " + console::quote(date);
        return std::nullopt;
    }
    long long month = (*n)[n->size() - 2], day = (*n)[n->size() - 1];
    if (month < 1 || month > 12) {
        why = "no month " + std::to_string(month);
        return std::nullopt;
    }
    if (day < 1 || day > longest(calendar, static_cast<int>(month))) {
        why = "no day " + std::to_string(day) + " in month " + std::to_string(month);
        return std::nullopt;
    }
    if (n->size() == 3) {
        auto [first, last] = reckon::years(calendar);
        if ((*n)[0] < first || (*n)[0] > last) {
            why = "no year " + std::to_string((*n)[0]) + " (the years are " +
                  std::to_string(first) + " to " + std::to_string(last) + ")";
            return std::nullopt;
        }
    }
    UserDay u{{calendar, static_cast<int>(month), static_cast<int>(day)}, std::string(line)};
    if (n->size() == 3)
        u.rule.year = static_cast<int>((*n)[0]);
    if (u.text.empty()) {
        why = "a date without text";
        return std::nullopt;
    }
    // A tab is a blank, as elsewhere in the line.
    for (char& c : u.text)
        c = c == '\t' ? ' ' : c;
    if (!console::showable(u.text)) {
        why = "text that is not UTF-8, or has control characters";
        return std::nullopt;
    }
    return u;
}

std::string eventspath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The base directory spec: a relative path is to be ignored.
    if (config != nullptr && config[0] == '/')
        return std::string(config) + "/taqvim/events";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config/taqvim/events";
    return {};
}

namespace {

std::vector<UserDay> readevents() {
    std::vector<UserDay> days;
    readuserfile(
        eventspath(),
        [&](std::string_view line) {
            std::string why;
            if (std::optional<UserDay> day = parseeventline(line, why))
                days.push_back(std::move(*day));
            return why;
        },
        "days");
    return days;
}

} // namespace

const std::vector<UserDay>& userdays() {
    static const std::vector<UserDay> days = readevents();
    return days;
}

std::vector<std::chrono::sys_days> userdaysin(int from, int to, const holidays::Country& country) {
    std::vector<std::chrono::sys_days> found;
    const std::vector<UserDay>& mine = userdays();
    for (int y = std::max(from, solar::firstyear);
         y <= std::min(to, solar::lastyear) && !mine.empty(); ++y)
        for (const UserDay& u : mine)
            for (std::chrono::sys_days d : holidays::daysof(u.rule, y, country.months()))
                found.push_back(d);
    return found;
}

std::vector<Observed> observed(int year, const holidays::Country& country, bool everything) {
    std::vector<Observed> list;
    for (const holidays::Observance& o : holidays::yeardays(year, country, everything))
        list.push_back(
            {o.day, o.holiday ? Observed::Kind::holiday : Observed::Kind::occasion, o.id});
    if (everything) {
        for (const UserDay& u : userdays())
            for (std::chrono::sys_days d : holidays::daysof(u.rule, year, country.months()))
                list.push_back({d, Observed::Kind::user, holidays::Id::count, &u.text});
        std::stable_sort(list.begin(), list.end(),
                         [](const Observed& a, const Observed& b) { return a.day < b.day; });
    }
    return list;
}

std::string_view nameof(const Observed& o, const names::Language& language) {
    return o.kind == Observed::Kind::user ? std::string_view(*o.text)
                                          : names::holidayname(o.id, language);
}

namespace {

std::vector<holidays::Rule> rulesof(const std::vector<UserDay>& days) {
    std::vector<holidays::Rule> rules;
    for (const UserDay& u : days)
        rules.push_back(u.rule);
    return rules;
}

const std::vector<UserDay>& nodays() {
    static const std::vector<UserDay> none;
    return none;
}

} // namespace

DayObserved::DayObserved(const holidays::Country& country, bool everything)
    : mine_(everything ? userdays() : nodays()), rules_(country, everything, rulesof(mine_)) {}
