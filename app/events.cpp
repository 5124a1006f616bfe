#include "app/events.h"

#include "app/output.h"
#include "app/userfile.h"

#include "calendar/reckon.h"
#include "calendar/solar.h"
#include "console/console.h"
#include "console/digits.h"
#include "console/lines.h"
#include "console/quote.h"
#include "names/datetext.h"
#include "names/holidays.h"
#include "names/monthname.h"
#include "names/text.h"
#include "names/translate.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>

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

// The mistake of "yearly" before a day of no year, or before no date.
constexpr names::Key yearlyalone =
    "'yearly' counts the years from a date with its year (yearly YYYY/MM/DD)"_msg;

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

// What is wrong with a line, in the messages' language.
std::string said(names::Key key, std::initializer_list<names::Arg> args = {}) {
    return names::message(messages(), key, args);
}

} // namespace

namespace {

// The words of a line, taken from its front.
struct Words {
    std::string_view rest;
    std::string_view peek() const {
        std::size_t end = 0;
        while (end < rest.size() && !blank(rest[end]))
            ++end;
        return rest.substr(0, end);
    }
    std::string_view take() {
        std::string_view w = peek();
        rest = trimmed(rest.substr(w.size()));
        return w;
    }
};

// A line as read so far: its keywords, then its day.
struct Reading {
    explicit Reading(std::string& w) : why(w) {}
    Calendar calendar = Calendar::solar;
    bool yearly = false;
    UserDay day{};
    std::string& why;
    char separator() const { return calendar == Calendar::gregorian ? '-' : '/'; }
    bool fail(std::string message) {
        why = std::move(message);
        return false;
    }
};

// A date's numbers read into a rule: MM/DD or YYYY/MM/DD (MM-DD and
// YYYY-MM-DD in the Gregorian calendar), checked.
bool readdate(Reading& r, std::string_view date, holidays::Rule& rule) {
    std::optional<std::vector<long long>> n = numbers(date, r.separator());
    if (date.empty() || !n || n->size() < 2)
        return r.fail(r.calendar == Calendar::gregorian
                          ? said("not a Gregorian day (MM-DD, YYYY-MM-DD, *-DD, A..B or 'last "
                                 "sunday of may') followed by text"_msg)
                          : said("not a day (MM/DD, YYYY/MM/DD, */DD, A..B or 'last friday of "
                                 "esfand', after 'lunar' or alone) followed by text"_msg));
    if (std::any_of(n->begin(), n->end(), [](long long v) { return v > largest; }))
        return r.fail(said("a number of more than %d digits in %s"_msg,
                           {std::to_string(largest).size(), console::quote(date)}));
    long long month = (*n)[n->size() - 2], day = (*n)[n->size() - 1];
    if (month < 1 || month > 12)
        return r.fail(said("no month %d"_msg, {month}));
    if (day < 1 || day > longest(r.calendar, static_cast<int>(month)))
        return r.fail(said("no day %d in month %d"_msg, {day, month}));
    rule = {r.calendar, static_cast<int>(month), static_cast<int>(day)};
    if (n->size() == 3) {
        auto [first, last] = reckon::years(r.calendar);
        if ((*n)[0] < first || (*n)[0] > last)
            return r.fail(said("no year %d (the years are %d to %d)"_msg, {(*n)[0], first, last}));
        rule.year = static_cast<int>((*n)[0]);
    }
    return true;
}

// The day a rule of one year gives, as the calendar has it.
std::optional<std::chrono::sys_days> dayof(const holidays::Rule& rule) {
    std::optional<reckon::Month> m = reckon::month(rule.calendar, rule.year, rule.month);
    if (!m)
        return std::nullopt;
    return m->first + std::chrono::days{std::min(rule.day, m->length) - 1};
}

// MM/DD or YYYY/MM/DD: a day every year or once; after "yearly", every
// year from its year on.
bool date(Reading& r, Words& w) {
    holidays::Rule& rule = r.day.rule;
    if (!readdate(r, w.take(), rule))
        return false;
    if (r.yearly) {
        if (rule.year == 0)
            return r.fail(said(yearlyalone));
        rule.since = std::exchange(rule.year, 0);
    }
    return true;
}

// */DD: that day of every month.
bool everymonth(Reading& r, Words& w) {
    std::string_view word = w.take();
    std::optional<std::vector<long long>> n = numbers(word.substr(2), r.separator());
    if (!n || n->size() != 1 || n->front() < 1 || n->front() > 31)
        return r.fail(said("not a day of every month (%s to %s): %s"_msg,
                           {std::string{'*', r.separator(), '1'},
                            std::string{'*', r.separator(), '3', '1'}, console::quote(word)}));
    r.day.rule = {r.calendar, 0, static_cast<int>(n->front())};
    return true;
}

// A..B: each day from date A through date B, both every year (B the
// first after A, the next year's when it comes earlier in the year) or
// both once, at most a year apart.
bool range(Reading& r, Words& w) {
    std::string_view word = w.take();
    std::size_t dots = word.find("..");
    holidays::Rule from{}, through{};
    if (!readdate(r, word.substr(0, dots), from) || !readdate(r, word.substr(dots + 2), through))
        return false;
    if ((from.year == 0) != (through.year == 0))
        return r.fail(said("a span's two days both have a year or neither has: %s"_msg,
                           {console::quote(word)}));
    if (from.year != 0) {
        std::optional<std::chrono::sys_days> a = dayof(from), b = dayof(through);
        if (!a || !b || *b < *a)
            return r.fail(
                said("a span that ends before it begins: %s"_msg, {console::quote(word)}));
        if (*b - *a >= std::chrono::days{longestlead})
            return r.fail(said("a span of more than a year: %s"_msg, {console::quote(word)}));
    }
    r.day.rule = from;
    r.day.through = through;
    return true;
}

// The words that say which of a month's weekdays: 1 to 5, or -1 the last.
constexpr std::array<std::pair<std::string_view, int>, 11> ordinals{{
    {"last", -1},
    {"1st", 1},
    {"2nd", 2},
    {"3rd", 3},
    {"4th", 4},
    {"5th", 5},
    {"first", 1},
    {"second", 2},
    {"third", 3},
    {"fourth", 4},
    {"fifth", 5},
}};

int ordinal(std::string_view word) {
    for (const auto& [name, n] : ordinals)
        if (word == name)
            return n;
    return 0;
}

// A month of the calendar by its number or its name in any language; a
// lunar month's name may be words apart (Rabiʻ I), the most words that
// name one taken.
std::optional<int> monthof(Reading& r, Words& w) {
    std::string_view first = w.peek();
    std::optional<std::vector<long long>> n = numbers(first, r.separator());
    if (n && n->size() == 1 && n->front() >= 1 && n->front() <= 12) {
        w.take();
        return static_cast<int>(n->front());
    }
    if (r.calendar == Calendar::solar) {
        std::optional<int> m = names::monthnumber(first);
        if (m)
            w.take();
        return m;
    }
    if (r.calendar == Calendar::gregorian) {
        std::optional<int> m = names::gregorianmonthnumber(first);
        if (m)
            w.take();
        return m;
    }
    for (int count = 3; count >= 1; --count) {
        Words probe = w;
        std::string words;
        for (int k = 0; k < count && !probe.peek().empty(); ++k)
            (words += words.empty() ? "" : " ") += probe.take();
        if (std::optional<int> m = names::lunarmonthnumber(words)) {
            w = probe;
            return m;
        }
    }
    return std::nullopt;
}

// last|1st..5th WEEKDAY of MONTH: that weekday of the month every year.
bool nthweekday(Reading& r, Words& w) {
    int nth = ordinal(w.take());
    std::string_view name = w.take();
    int day = names::weekdaynumber(name);
    if (day < 0)
        return r.fail(said("no weekday %s"_msg, {console::quote(name)}));
    if (std::string_view of = w.take(); of != "of")
        return r.fail(said("'of' and a month after the weekday, not %s"_msg, {console::quote(of)}));
    std::string_view typed = w.peek();
    std::optional<int> month = monthof(r, w);
    if (!month)
        return r.fail(said("no month %s"_msg, {console::quote(typed)}));
    r.day.rule = {r.calendar, *month, 0, holidays::Special::nthweekday};
    // Saturday first, as the names count them; Sunday first, as the rule does.
    r.day.rule.weekday = (day + 6) % 7;
    r.day.rule.nth = nth;
    return true;
}

// The forms of a day, each known by its first word: the first whose test
// holds reads it.
struct Form {
    bool (*is)(std::string_view word, char separator);
    bool (*read)(Reading&, Words&);
};
constexpr std::array<Form, 4> forms{{
    {[](std::string_view w, char) { return ordinal(w) != 0; }, nthweekday},
    {[](std::string_view w, char sep) { return w.size() > 2 && w[0] == '*' && w[1] == sep; },
     everymonth},
    {[](std::string_view w, char) { return w.find("..") != std::string_view::npos; }, range},
    {[](std::string_view, char) { return true; }, date},
}};

// +N: the lead, the agenda's warning days.
bool lead(Reading& r, std::string_view word) {
    std::optional<std::vector<long long>> n = numbers(word.substr(1), '\0');
    if (!n || n->size() != 1 || n->front() > longestlead)
        return r.fail(
            said("not a lead of 0 to %d days: %s"_msg, {longestlead, console::quote(word)}));
    r.day.lead = static_cast<int>(n->front());
    return true;
}

} // namespace

std::optional<UserDay> parseeventline(std::string_view line, std::string& why) {
    why.clear();
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return std::nullopt;
    Words w{line};
    Reading r(why);
    // The keywords, each at most once, in this order.
    if (w.peek().starts_with('+') && !lead(r, w.take()))
        return std::nullopt;
    if (w.peek() == "yearly") {
        w.take();
        r.yearly = true;
    }
    if (w.peek() == "lunar" || w.peek() == "gregorian")
        r.calendar = w.take() == "lunar" ? Calendar::lunar : Calendar::gregorian;
    std::string_view first = w.peek();
    const Form& form = *std::find_if(forms.begin(), forms.end(),
                                     [&](const Form& f) { return f.is(first, r.separator()); });
    if (r.yearly && form.read != date) {
        why = said(yearlyalone);
        return std::nullopt;
    }
    if (!form.read(r, w))
        return std::nullopt;
    UserDay u = std::move(r.day);
    u.text = std::string(w.rest);
    if (u.text.empty()) {
        why = said("a date without text"_msg);
        return std::nullopt;
    }
    // A tab is a blank, as elsewhere in the line.
    for (char& c : u.text)
        c = c == '\t' ? ' ' : c;
    if (!console::showable(u.text)) {
        why = said("text that is not UTF-8, or has control characters"_msg);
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
        "%d more lines that are not days"_msg);
    return days;
}

} // namespace

const std::vector<UserDay>& userdays() {
    static const std::vector<UserDay> days = readevents();
    return days;
}

namespace {

// The year of a day in a calendar, as an anniversary counts it.
int yearin(Calendar calendar, std::chrono::sys_days day, const lunar::Months& months) {
    switch (calendar) {
    case Calendar::solar:
        return solar::fromgregorian(day)->year;
    case Calendar::lunar:
        if (std::optional<lunar::Date> d = months.date(day))
            return d->year;
        return 0;
    case Calendar::gregorian:
        break;
    }
    return static_cast<int>(std::chrono::year_month_day{day}.year());
}

} // namespace

std::vector<Occurrence> occurrences(const UserDay& u, int year, const lunar::Months& months) {
    std::vector<Occurrence> found;
    if (!u.through) {
        for (std::chrono::sys_days d : holidays::daysof(u.rule, year, months))
            found.push_back(
                {d, u.lead,
                 u.rule.since != 0 ? yearin(u.rule.calendar, d, months) - u.rule.since : 0});
        return found;
    }
    std::optional<solar::Year> info = solar::year(year);
    if (!info)
        return found;
    std::chrono::sys_days start = info->start,
                          end = info->start + std::chrono::days{info->leap ? 366 : 365};
    // Only a span's first day has the lead: the agenda tells of it once.
    for (const holidays::DaySpan& s : holidays::spansof(u.rule, *u.through, year, months))
        for (std::chrono::sys_days d = std::max(s.first, start); d <= s.last && d < end;
             d += std::chrono::days{1})
            found.push_back({d, d == s.first ? u.lead : 0, 0});
    return found;
}

std::vector<std::chrono::sys_days> userdaysin(int from, int to, const holidays::Country& country) {
    std::vector<std::chrono::sys_days> found;
    const std::vector<UserDay>& mine = userdays();
    for (int y = std::max(from, solar::firstyear);
         y <= std::min(to, solar::lastyear) && !mine.empty(); ++y)
        for (const UserDay& u : mine)
            for (const Occurrence& o : occurrences(u, y, country.months()))
                found.push_back(o.day);
    return found;
}

std::vector<Observed> observed(int year, const holidays::Country& country, bool everything) {
    std::vector<Observed> list;
    for (const holidays::Observance& o : holidays::yeardays(year, country, everything))
        list.push_back(
            {o.day, o.holiday ? Observed::Kind::holiday : Observed::Kind::occasion, o.id});
    if (everything) {
        for (const UserDay& u : userdays())
            for (const Occurrence& o : occurrences(u, year, country.months()))
                list.push_back(
                    {o.day, Observed::Kind::user, holidays::Id::count, &u.text, o.years, o.lead});
        std::stable_sort(list.begin(), list.end(),
                         [](const Observed& a, const Observed& b) { return a.day < b.day; });
    }
    return list;
}

std::vector<Observed> observed(std::chrono::sys_days from, std::chrono::sys_days to,
                               const holidays::Country& country, bool everything) {
    std::vector<Observed> list;
    if (from >= to)
        return list;
    // A day outside the calendar's years counts in its nearest, whose
    // days the range then leaves out.
    auto yearof = [](std::chrono::sys_days day) {
        if (std::optional<solar::Date> s = solar::fromgregorian(day))
            return s->year;
        return day < solar::detail::yearstart(solar::firstyear) ? solar::firstyear
                                                                : solar::lastyear;
    };
    for (int y = yearof(from), last = yearof(to - std::chrono::days{1}); y <= last; ++y)
        for (const Observed& o : observed(y, country, everything))
            if (o.day >= from && o.day < to)
                list.push_back(o);
    return list;
}

std::string_view nameof(const Observed& o, const names::Language& language) {
    if (o.kind != Observed::Kind::user)
        return names::holidayname(o.id, language);
    if (o.years <= 0)
        return *o.text;
    // An anniversary's name with its years, made once a run and kept, so
    // that it lives as long as the other names do.
    static std::map<std::tuple<const std::string*, int, const names::Language*>, std::string>
        counted;
    std::string& name = counted[{o.text, o.years, &language}];
    if (name.empty()) {
        name = *o.text + " (";
        names::appendnumber(name, o.years, language.digits);
        name += ')';
    }
    return name;
}

namespace {

const std::vector<UserDay>& nodays() {
    static const std::vector<UserDay> none;
    return none;
}

} // namespace

DayObserved::DayObserved(const holidays::Country& country, bool everything)
    : mine_(everything ? userdays() : nodays()), rules_(country, everything),
      months_(country.months()) {}

const std::vector<Observed>& DayObserved::laidout(const holidays::DayRules::Dates& day) const {
    auto [at, added] = years_.try_emplace(day.solar.year);
    if (added)
        for (const UserDay& u : mine_)
            for (const Occurrence& o : occurrences(u, day.solar.year, months_))
                at->second[o.day].push_back(
                    {o.day, Observed::Kind::user, holidays::Id::count, &u.text, o.years, o.lead});
    auto found = at->second.find(day.day);
    return found == at->second.end() ? none_ : found->second;
}
