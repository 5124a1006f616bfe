#include "app/args.h"

#include "app/options.h"

#include "calendar/solar.h"
#include "console/digits.h"
#include "console/quote.h"
#include "names/datetext.h"
#include "names/monthname.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <getopt.h>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::string_view yearrange = "1..3177";
static_assert(solar::firstyear == 1 && solar::lastyear == 3177, "yearrange says otherwise");

// The name an option is known by in messages: its long form.
std::string_view longname(int val) {
    const options::Option* o = options::byid(val);
    return o != nullptr ? o->name : "";
}

// Digits only, in any of the scripts the menu reads; no sign, no blanks.
// Values too large for any check saturate.
std::optional<int> wholenumber(std::string_view text) {
    constexpr int cap = 1'000'000;
    console::TextBytes in{text};
    int c = in.get();
    if (c == console::nomorebytes)
        return std::nullopt;
    int value = 0;
    for (; c != console::nomorebytes; c = in.get()) {
        int digit = console::takedigit(in, c);
        if (digit < 0)
            return std::nullopt;
        value = std::min(cap, value * 10 + digit);
    }
    return value;
}

// The error's words, with each argument in quotes, as GNU tools say them.
Request mistake(std::initializer_list<std::string_view> words) {
    Request r;
    r.kind = Request::Kind::usage;
    for (std::string_view w : words)
        r.error.append(w);
    return r;
}

// What getopt_long could not take, said as glibc says it. `arg` is the
// word of the command line it stopped at.
Request optionmistake(int code, int bad, std::string_view arg) {
    bool islong = arg.starts_with("--");
    std::string_view typed = arg.substr(0, arg.find('='));
    if (code == ':') {
        if (islong)
            return mistake({"option '--", longname(bad), "' requires an argument"});
        char c = static_cast<char>(bad);
        return mistake(
            {"option requires an argument -- ", console::quote(std::string_view(&c, 1))});
    }
    if (bad != 0 && islong)
        return mistake({"option '--", longname(bad), "' doesn't allow an argument"});
    if (bad != 0) {
        char c = static_cast<char>(bad);
        return mistake({"invalid option -- ", console::quote(std::string_view(&c, 1))});
    }
    std::string matches;
    int count = 0;
    int firstval = 0;
    for (const option& o : options::longoptions()) {
        if (o.name == nullptr || !std::string_view(o.name).starts_with(typed.substr(2)))
            continue;
        if (count > 0 && o.val == firstval)
            continue; // --color and --colour are one option
        firstval = o.val;
        matches += " '--";
        matches += o.name;
        matches += "'";
        ++count;
    }
    if (count > 1)
        return mistake(
            {"option ", console::quote(typed), " is ambiguous; possibilities:", matches});
    return mistake({"unrecognized option ", console::quote(arg)});
}

std::optional<console::Colour> colourwhen(std::string_view when) {
    for (std::string_view w : {"always", "yes", "force"})
        if (when == w)
            return console::Colour::always;
    for (std::string_view w : {"never", "no", "none"})
        if (when == w)
            return console::Colour::never;
    for (std::string_view w : {"auto", "tty", "if-tty"})
        if (when == w)
            return console::Colour::automatic;
    return std::nullopt;
}

// A YEAR operand, or the mistake it is.
std::optional<int> year(std::string_view text, Request& mistaken) {
    std::optional<int> y = wholenumber(text);
    if (!y)
        mistaken = mistake({"invalid year ", console::quote(text), ": not a whole number"});
    else if (!solar::inrange(*y))
        mistaken = mistake({"year ", console::quote(text), " is outside ", yearrange});
    return y && solar::inrange(*y) ? y : std::nullopt;
}

// A MONTH operand, by number or by name, or the mistake it is.
std::optional<int> month(std::string_view text, Request& mistaken) {
    std::optional<int> m = wholenumber(text);
    if (!m)
        if (std::optional<int> named = names::monthnumber(text))
            return named;
    if (!m)
        mistaken =
            mistake({"invalid month ", console::quote(text), ": not a number or a month's name"});
    else if (*m < 1 || *m > 12)
        mistaken = mistake({"month ", console::quote(text), " is outside 1..12"});
    return m && *m >= 1 && *m <= 12 ? m : std::nullopt;
}

// More operands than a request takes: the first past them is the mistake.
bool extra(const std::vector<std::string_view>& operands, std::size_t most, Request& mistaken) {
    if (operands.size() <= most)
        return false;
    mistaken = mistake({"extra operand ", console::quote(operands[most])});
    return true;
}

// A request that takes at most one operand, a YEAR (this year's when it
// is not given).
Request withyear(Request r, const std::vector<std::string_view>& operands) {
    Request bad;
    if (extra(operands, 1, bad))
        return bad;
    if (!operands.empty() && !(r.year = year(operands[0], bad)))
        return bad;
    return r;
}

// What the command line gave: the options in the order typed, each as
// typed (--after, or -A inside "-gA"), +FORMAT among them, and the
// operands left.
struct Given {
    std::vector<std::pair<int, std::string>> options;
    std::vector<std::string_view> operands;

    bool has(int id) const {
        return std::ranges::any_of(options, [&](const auto& o) { return o.first == id; });
    }
    template <std::size_t n> bool hasany(const std::array<int, n>& ids) const {
        return std::ranges::any_of(ids, [&](int id) { return has(id); });
    }
};

using namespace options;

// The options that make a request a calendar view.
// --bidi and --visual are not among them: they say how, never what.
constexpr std::array<int, 10> viewoptions{
    'y', 'm', 'l', '3', 'A', 'B', 'j', 'w', options::holidays, events};

// A set of option ids, as a constant: the table is made when the program
// is compiled, not at every run.
class Ids {
  public:
    constexpr Ids(std::initializer_list<int> ids) {
        for (int id : ids)
            add(id);
    }
    template <std::size_t n> constexpr Ids(const std::array<int, n>& ids) {
        for (int id : ids)
            add(id);
    }
    constexpr bool has(int id) const {
        auto k = static_cast<unsigned>(id);
        return k < 64 * bits_.size() && ((bits_[k / 64] >> (k % 64)) & 1u) != 0;
    }

  private:
    // In a constant, an id past the set's end does not compile: its
    // index leaves the array.
    constexpr void add(int id) {
        auto k = static_cast<unsigned>(id);
        bits_[k / 64] |= std::uint64_t{1} << (k % 64);
    }
    std::array<std::uint64_t, 5> bits_{};
};
static_assert(options::format < 64 * 5, "Ids holds the ids up to 319");

// Options that do not go together: `option` with any of `with`. The
// first rule that holds is the message; '%' in it is the other option as
// typed.
struct Conflict {
    int option;
    Ids with;
    std::string_view message;
};
constexpr std::array<Conflict, 15> conflicts{{
    {'i',
     {'y', 'm', 'l', '3', 'A', 'B', 'j', 'w', options::holidays, events, ics, nowruz, 'd', 'f',
      'r'},
     "--interactive takes a DATE or a MONTH and YEAR, +FORMAT and the options -g, -H, -G, "
     "--from-lunar, -u, -L, -p, --country, --color and --bidi alone"},
    {nowruz,
     {'y', 'm', 'l', '3', 'A', 'B', 'j', 'w', options::holidays, events, ics, 'd', 'f', 'r', 'g',
      'G', 'H', fromlunar},
     "--nowruz takes a year, +FORMAT and the language options alone"},
    {options::holidays, {events}, "--holidays and --events cannot be given together"},
    {'d', {'f'}, "--date and --file cannot be given together"},
    {'r', {'d', 'f', fromlunar}, "--reference cannot be combined with %"},
    {'G', {fromlunar}, "--from-gregorian and --from-lunar cannot be given together"},
    {format, viewoptions, "+FORMAT writes dates, not a calendar view"},
    {'f', viewoptions, "--file writes dates, not a calendar view"},
    {'r', viewoptions, "--reference writes a date, not a calendar view"},
    {options::holidays,
     {'y', 'm', 'l', 'j', 'w', '3', 'A', 'B'},
     "--holidays takes a year, -g, -H, --country, --ics and the language options alone"},
    {events,
     {'y', 'm', 'l', 'j', 'w', '3', 'A', 'B'},
     "--events takes a year, -g, -H, --country, --ics and the language options alone"},
    {'l', {'3', 'A', 'B', 'j', 'w', 'L', 'p', 'H'}, "--long cannot be combined with %"},
    {'y', {'m'}, "--year and --month cannot be given together"},
    {'y', {'3', 'A', 'B'}, "--year cannot be combined with %"},
    {ics,
     {'y', 'm', 'l', '3', 'A', 'B', 'j', 'w', 'f', 'r', format},
     "--ics writes the list of --holidays or --events"},
}};

// Options that say what to write. Without one of them and without an
// operand, the options given only say how, and stand for the request they
// modify, as cal -j, ncal -w and date -u do: the first rule that has one
// of them is the request. (Without arguments at all it is the menu.)
constexpr Ids requests{'y', 'm', '3', 'A',    'B', options::holidays, events, nowruz, 'i',
                       'd', 'f', 'r', format, ics};
struct Alone {
    Ids modifiers;
    int request;
    std::string_view typed;
};
constexpr std::array<Alone, 3> alone{{
    // Before the dates' rule: -j -u is this month seen in UTC, since a
    // view with -d would want a DATE.
    {{'j', 'w', 'l'}, 'm', "-m"},
    {{'u', 'G', fromlunar}, 'd', "-d"},
    {{'g', 'H', 'L', 'p', colour, bidi, visual, country}, 'm', "-m"},
}};

void takealone(Given& g) {
    if (!g.operands.empty() ||
        std::ranges::any_of(g.options, [](const auto& o) { return requests.has(o.first); }))
        return;
    for (const Alone& rule : alone)
        if (std::ranges::any_of(g.options,
                                [&](const auto& o) { return rule.modifiers.has(o.first); })) {
            g.options.emplace_back(rule.request, rule.typed);
            return;
        }
}

std::optional<Request> conflict(const Given& g) {
    for (const Conflict& rule : conflicts) {
        if (!g.has(rule.option))
            continue;
        for (const auto& [id, typed] : g.options) {
            if (!rule.with.has(id))
                continue;
            std::string_view m = rule.message;
            std::size_t at = m.find('%');
            if (at == std::string_view::npos)
                return mistake({m});
            return mistake({m.substr(0, at), typed, m.substr(at + 1)});
        }
    }
    return std::nullopt;
}

// Operands as one text, a blank between each and the next, as a shell
// would have passed them quoted together.
std::string joined(std::span<const std::string_view> words) {
    std::string text;
    for (std::string_view w : words)
        (text += text.empty() ? "" : " ") += w;
    return text;
}

// -d's DATE: attached to --date=, or the operands, which need not be
// quoted when it is several words (1 Farvardin 1404).
void takedate(Request& r, Given& g) {
    if (!g.has('d') || r.date || g.operands.empty())
        return;
    r.date = joined(g.operands);
    g.operands.clear();
}

// One validator a kind of request: it takes the operands that kind takes.

Request dates(Request r, Given& g) {
    takedate(r, g);
    if (r.gregorian && r.lunar)
        return mistake({"--gregorian and --lunar cannot be given together with a date: "
                        "a date is written in one calendar"});
    Request bad;
    if (extra(g.operands, 0, bad))
        return bad;
    r.kind = Request::Kind::dates;
    return r;
}

// Whether the last `count` operands are "+N UNIT".
bool endsinshift(std::span<const std::string_view> operands, std::size_t count) {
    if (operands.size() < count)
        return false;
    return names::isshiftoperand(joined(operands.last(count)));
}

// The operands are a day: one word with a '/' or with a '-' between
// digits (2025-03-21), a day named in words as one word ("1 Farvardin
// 1404"), or as three (DAY MONTHNAME YEAR), a lunar month's name (of
// --from-lunar) in the words it has ("1 Rabi I 1447"). "1 1404" is a
// month and a year.
bool isday(std::span<const std::string_view> operands, bool lunar) {
    if (lunar && operands.size() >= 3 && wholenumber(operands.front()) &&
        wholenumber(operands.back())) {
        return names::lunarmonthnumber(joined(operands.subspan(1, operands.size() - 2)))
            .has_value();
    }
    if (operands.size() == 3)
        return wholenumber(operands[0]) && !wholenumber(operands[1]) &&
               names::monthnumber(operands[1]) && wholenumber(operands[2]);
    if (operands.size() != 1)
        return false;
    std::string_view w = operands[0];
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t k = 1; k + 1 < w.size(); ++k)
        if (w[k] == '-' && digit(w[k - 1]) && digit(w[k + 1]))
            return true;
    return w.find('/') != std::string_view::npos || w.find(' ') != std::string_view::npos;
}

// A lunar day whose month's words begin more than one month's name
// ("1 Rabi 1447"), as the mistake that names them.
std::optional<Request> ambiguouslunar(std::span<const std::string_view> operands, bool lunar) {
    if (!lunar || operands.size() < 3 || !wholenumber(operands.front()) ||
        !wholenumber(operands.back()))
        return std::nullopt;
    std::string words = joined(operands.subspan(1, operands.size() - 2));
    std::vector<int> months = names::lunarmonthsbeginning(words);
    if (months.size() < 2 || names::lunarmonthnumber(words))
        return std::nullopt;
    std::string which;
    for (std::size_t k = 0; k < months.size(); ++k)
        which += std::string(k == 0                   ? ""
                             : k + 1 == months.size() ? " or "
                                                      : ", ") +
                 std::string(names::english().lunar[static_cast<std::size_t>(months[k] - 1)]);
    return mistake({"ambiguous lunar month ", console::quote(words), ": ", which});
}

// The operands are a date: a day, "+N UNIT" (in one word or two) alone,
// or a day and "+N UNIT" after it, as -d reads them together.
bool isdate(const std::vector<std::string_view>& operands, bool lunar) {
    for (std::size_t count : {1u, 2u})
        if (endsinshift(operands, count) &&
            (operands.size() == count ||
             isday(std::span(operands).first(operands.size() - count), lunar)))
            return true;
    return isday(operands, lunar);
}

// Where -i starts: nothing (today), MONTH YEAR, YEAR (its Farvardin), a
// MONTH's name (that month of this year), or else a DATE of any words.
Request interactive(Request r, const std::vector<std::string_view>& operands) {
    r.kind = Request::Kind::interactive;
    if (r.gregorian && r.lunar)
        return mistake({"--gregorian and --lunar cannot be given together with --interactive: "
                        "the date picked is written in one calendar"});
    Request bad;
    // Two words that look like a month and a year are one, as in a view,
    // and a month or a year out of range is the same mistake as there.
    if (operands.size() == 2 && wholenumber(operands[1]) &&
        (wholenumber(operands[0]) || names::monthnumber(operands[0]))) {
        if (!(r.month = month(operands[0], bad)) || !(r.year = year(operands[1], bad)))
            return bad;
        return r;
    }
    if (operands.size() == 1 && wholenumber(operands[0])) {
        if (!(r.year = year(operands[0], bad)))
            return bad;
        r.month = 1;
        return r;
    }
    if (operands.size() == 1 && (r.month = names::monthnumber(operands[0])))
        return r;
    if (!operands.empty())
        r.date = joined(operands);
    return r;
}

Request calendar(Request r, const Given& g, bool dated) {
    bool monthsoptions = g.hasany(std::array<int, 3>{'3', 'A', 'B'});
    const std::vector<std::string_view>& operands = g.operands;
    Request bad;
    if (dated) // the date's month, or its year with -y
        return extra(operands, 0, bad) ? bad : (r.wholeyear = g.has('y'), r);
    if (g.has('y')) { // as cal: -y [YEAR]
        r.wholeyear = true;
        return withyear(r, operands);
    }
    if (g.has('m')) { // as cal: -m [MONTH [YEAR]], a lone number a MONTH
        if (extra(operands, 2, bad))
            return bad;
        if (!operands.empty() && !(r.month = month(operands[0], bad)))
            return bad;
        if (operands.size() == 2 && !(r.year = year(operands[1], bad)))
            return bad;
        return r;
    }
    if (extra(operands, 2, bad))
        return bad;
    if (operands.empty()) {
        if (monthsoptions)
            return r; // months around this one
        return mistake({"a year, a month and a year, --year or --month is needed"});
    }
    if (operands.size() == 2) {
        if (!(r.month = month(operands[0], bad)) || !(r.year = year(operands[1], bad)))
            return bad;
        return r;
    }
    // One operand: a month's name is that month of this year, a number a year.
    if (!wholenumber(operands[0]) && (r.month = names::monthnumber(operands[0])))
        return r;
    if (!(r.year = year(operands[0], bad)))
        return bad;
    if (monthsoptions) {
        std::string_view first;
        for (const auto& [id, typed] : g.options)
            if (first.empty() && (id == '3' || id == 'A' || id == 'B'))
                first = typed;
        return mistake({first, " shows months: give a month, a month and a year, or none"});
    }
    r.wholeyear = true;
    return r;
}

} // namespace

Request parseargs(std::span<const std::string_view> args) {
    if (args.empty())
        return {};
    // getopt_long wants the C form, and permutes it.
    std::vector<std::string> words{"taqvim"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    Request r;
    r.kind = Request::Kind::calendar;
    Given g;
    std::span<const option> longs = longoptions();
    ::opterr = 0;
    ::optind = 0; // a fresh scan, as if the program had just started
    for (;;) {
        int index = -1;
        int c = ::getopt_long(argc, argv.data(), shortoptions().data(), longs.data(), &index);
        if (c == -1)
            break;
        std::string_view arg = argv[static_cast<std::size_t>(std::max(1, ::optind - 1))];
        std::string typed = index >= 0
                                ? std::string("--") + longs[static_cast<std::size_t>(index)].name
                                : std::string("-") + static_cast<char>(c);
        if (c != '?' && c != ':')
            g.options.emplace_back(c, typed);
        switch (c) {
        case '?':
        case ':':
            return optionmistake(c, ::optopt, arg);
        case 'h':
            r.kind = Request::Kind::help;
            return r;
        case 'V':
            r.kind = Request::Kind::version;
            return r;
        case 'g':
            r.gregorian = true;
            break;
        case 'H':
            r.lunar = true;
            break;
        case '3':
            r.before = std::max(r.before, 1);
            r.after = std::max(r.after, 1);
            break;
        case 'A':
        case 'B': {
            std::optional<int> n = wholenumber(::optarg);
            if (!n)
                return mistake({"invalid argument ", console::quote(::optarg), " for ",
                                console::quote(typed)});
            (c == 'A' ? r.after : r.before) = *n;
            break;
        }
        case 'j':
            r.dayofyear = true;
            break;
        case 'w':
            r.weeknumbers = true;
            break;
        case 'l':
            r.longlayout = true;
            break;
        case 'L':
            r.language = names::findlanguage(::optarg);
            if (r.language == nullptr)
                return mistake(
                    {"invalid language ", console::quote(::optarg), ": use en, fa, prs or ps"});
            break;
        case 'p':
            r.language = names::findlanguage("fa");
            break;
        case colour: {
            std::optional<console::Colour> when = colourwhen(::optarg ? ::optarg : "auto");
            if (!when)
                return mistake({"invalid argument ", console::quote(::optarg), " for ",
                                console::quote(typed), ": use always, never or auto"});
            r.colour = *when;
            break;
        }
        case visual:
            r.bidi = console::findbidi("visual");
            break;
        case bidi:
            r.bidi = console::findbidi(::optarg);
            if (r.bidi == nullptr)
                return mistake({"invalid argument ", console::quote(::optarg), " for ",
                                console::quote(typed), ": use terminal, visual, lines or auto"});
            break;
        case country:
            r.country = holidays::findcountry(::optarg);
            if (r.country == nullptr)
                return mistake({"invalid country ", console::quote(::optarg), ": use IR or AF"});
            break;
        case ics:
            r.ics = true;
            break;
        case 'd':
            if (::optarg != nullptr)
                r.date = ::optarg;
            break;
        case 'G':
            r.fromgregorian = true;
            break;
        case fromlunar:
            r.fromlunar = true;
            break;
        case 'f':
            r.file = ::optarg;
            break;
        case 'r':
            r.reference = ::optarg;
            break;
        case 'u':
            r.utc = true;
            break;
        case 'y':
        case 'm':
        case options::holidays:
        case events:
        case nowruz:
        case 'i':
            break; // the kind of request, settled below
        default:
            return mistake({"unexpected option ", console::quote(arg)});
        }
    }
    // +FORMAT, as date(1) takes it: an operand of its own. "+N UNIT" (in
    // one word or two) is a relative date instead. After -d, of several
    // operands that begin with '+' the last is the format and the others
    // the date ("-d '+1 fortnight' +%F" is an invalid date, not two
    // formats).
    std::vector<std::string_view> rest(argv.begin() + ::optind, argv.end() - 1);
    std::vector<std::size_t> formats;
    for (std::size_t k = 0; k < rest.size(); ++k) {
        std::string_view w = rest[k];
        if (!w.starts_with('+') || names::isshiftoperand(w)) {
            g.operands.push_back(w);
        } else if (k + 1 < rest.size() &&
                   names::isshiftoperand(std::string(w) + " " + std::string(rest[k + 1]))) {
            g.operands.push_back(w);
            g.operands.push_back(rest[++k]);
        } else {
            formats.push_back(g.operands.size());
            g.operands.push_back(w);
        }
    }
    if (formats.size() > 1 && !(g.has('d') && !r.date))
        return mistake({"extra operand ", console::quote(g.operands[formats[1]])});
    if (!formats.empty()) {
        r.format = std::string(g.operands[formats.back()].substr(1));
        g.operands.erase(g.operands.begin() + static_cast<std::ptrdiff_t>(formats.back()));
        g.options.emplace_back(format, "+FORMAT");
    }

    if (std::optional<Request> bad = conflict(g))
        return *bad;
    takealone(g);
    if (g.has(nowruz)) {
        r.kind = Request::Kind::nowruz;
        return withyear(r, g.operands);
    }
    if (g.has('i'))
        return interactive(r, g.operands);
    bool view = g.hasany(viewoptions);
    if (std::optional<Request> bad = ambiguouslunar(g.operands, r.fromlunar))
        return *bad;
    // A date for an operand means what it means after -d.
    if (!g.has('d') && !r.file && !r.reference && isdate(g.operands, r.fromlunar))
        g.options.emplace_back('d', "-d");
    bool dated = g.has('d');
    // With a list, -d is the day taken as today, as for a view; without
    // one, --ics has nothing to write, whatever the date.
    if (r.ics && !g.has(options::holidays) && !g.has(events))
        return mistake({"--ics writes the list of --holidays or --events"});
    if (!view && (dated || r.file || r.reference || r.format))
        return dates(r, g);
    // A view of the date's month (or year), with the date as today.
    if (dated) {
        takedate(r, g);
        if (!r.date)
            return mistake({"--date with a view needs a DATE"});
    }
    if (g.has(options::holidays) || g.has(events)) {
        r.kind = g.has(options::holidays) ? Request::Kind::holidays : Request::Kind::events;
        return withyear(r, g.operands);
    }
    return calendar(r, g, dated);
}

std::string usagetext() {
    return "Usage: taqvim\n"
           "  or:  taqvim [OPTION]... [-y] YEAR\n"
           "  or:  taqvim [OPTION]... [MONTH] [YEAR]\n"
           "  or:  taqvim [OPTION]... -m [MONTH [YEAR]]\n"
           "  or:  taqvim [OPTION]... -y|-m|-3 [DATE]\n"
           "  or:  taqvim --holidays|--events [-g] [-H] [--country=CC] [--ics] [YEAR]\n"
           "  or:  taqvim [-G|--from-lunar] [-g|-H] [-d] [DATE] [+FORMAT]\n"
           "  or:  taqvim [-G|--from-lunar] [-g|-H] -f FILE [+FORMAT]\n"
           "  or:  taqvim [-g|-H] -r FILE [+FORMAT]\n"
           "  or:  taqvim --nowruz [YEAR] [+FORMAT]\n"
           "  or:  taqvim -i [DATE | MONTH YEAR] [+FORMAT]\n"
           "Print calendars of the Iranian solar (Solar Hijri) calendar.\n"
           "\n"
           "Without arguments, ask on which weekday a year begins and show that\n"
           "common year, in a menu. With a YEAR (1 to 3177), write the real twelve\n"
           "months of that year; with a MONTH (1 to 12, or its name in English,\n"
           "Persian, Dari or Pashto) and a YEAR, that month; a MONTH alone is that\n"
           "month of this year, and so is a lone number after -m. A DATE (1404/1/1,\n"
           "'1 Farvardin 1404', with -G 2025-03-21) is written as -d writes it, or\n"
           "with a view is the day taken as today. Numbers may be written in Persian\n"
           "or Arabic-Indic digits. Options that only say how, given alone, mean\n"
           "this month as with -m (taqvim -j), or with -u, -G or --from-lunar\n"
           "today's date as with -d (taqvim -u).\n"
           "\n" +
           options::helplines() +
           "\n"
           "Long options may be shortened to any unambiguous prefix: --greg, but not\n"
           "--from, which could be --from-gregorian or --from-lunar.\n"
           "On a terminal, today is shown in standout, Fridays and holidays in red.\n"
           "Exit status: 0 if all is well, 1 for an invalid date or output that\n"
           "could not be written, 2 for a mistake on the command line.\n"
           "\n"
           "Full documentation: man taqvim\n";
}

std::string versiontext(std::string_view version) {
    std::string text = "taqvim ";
    text += version;
    text += "\n"
            "Copyright (C) 2026 the taqvim authors.\n"
            "License MIT: use, copy, change and share it freely, keeping this notice.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}
