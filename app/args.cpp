#include "app/args.h"

#include "app/language.h"
#include "app/lunarmonths.h"
#include "app/options.h"

#include "calendar/prayer.h"
#include "calendar/reckon.h"
#include "calendar/solar.h"
#include "console/digits.h"
#include "console/quote.h"
#include "names/datetext.h"
#include "names/monthname.h"
#include "names/text.h"
#include "names/translate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <getopt.h>
#include <initializer_list>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// parseargs reads the command line in three stages, each a function of
// its own: read() takes the options in the order typed and the operands
// (a Given), checkconflicts() refuses the options that do not go
// together, and build() makes the request of the kind they ask for. A
// mistake is thrown by the check that finds it, and caught once, in
// parseargs, as the usage request it is.

namespace {

using namespace options;

// ---- Mistakes ----

// A mistake on the command line, as its message says it (without the
// program's name).
struct Mistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The language of the mistakes: the locale's alone, since -L itself may be
// the mistake.
const names::Language& usagelanguage() {
    return localemessages(console::erroristerminal());
}

// A mistake in the words of the locale's language.
[[noreturn]] void mistake(names::Key key, std::initializer_list<names::Arg> args) {
    throw Mistake(names::message(usagelanguage(), key, args));
}

// Names as a mistake offers them, "a, b or c" in the mistakes' language,
// each kept as it is written.
template <class Items, class Name> std::string alternatives(const Items& items, Name name) {
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.emplace_back(std::invoke(name, item));
    std::vector<std::string_view> views(texts.begin(), texts.end());
    return names::alternatives(usagelanguage(), views);
}

// What a mistake offers instead of a bad argument: the name of each entry
// of the table that is searched for it.
template <class Table, class Name> std::string choices(const Table& table, Name name) {
    return alternatives(table, name);
}

// The name an option is known by in glibc's messages: its long form.
std::string_view longname(int val) {
    const Option* o = byid(val);
    return o != nullptr ? o->name : "";
}

// Not an option: in a list of what a request takes, the language options,
// those of the table's text group, whichever they are.
constexpr int languageoptions = 0;

// How a message names an option: by its letter when it has one (-g),
// else by its long form (--country); +FORMAT as --help writes it.
std::string spelling(int id) {
    const Option* o = byid(id);
    if (o == nullptr)
        return "";
    if (o->id == format)
        return "+" + std::string(o->argname);
    if (o->letter != 0)
        return {'-', o->letter};
    return "--" + std::string(o->name);
}

// What getopt_long could not take, said as glibc says it. `arg` is the
// word of the command line it stopped at.
[[noreturn]] void optionmistake(int code, int bad, std::string_view arg) {
    bool islong = arg.starts_with("--");
    std::string_view typed = arg.substr(0, arg.find('='));
    if (code == ':') {
        if (islong)
            mistake("option %s requires an argument"_msg,
                    {"'--" + std::string(longname(bad)) + "'"});
        char c = static_cast<char>(bad);
        mistake("option requires an argument -- %s"_msg, {console::quote(std::string_view(&c, 1))});
    }
    if (bad != 0 && islong)
        mistake("option %s doesn't allow an argument"_msg,
                {"'--" + std::string(longname(bad)) + "'"});
    if (bad != 0) {
        char c = static_cast<char>(bad);
        mistake("invalid option -- %s"_msg, {console::quote(std::string_view(&c, 1))});
    }
    std::string matches;
    int count = 0;
    int firstval = 0;
    for (const option& o : longoptions()) {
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
        mistake("option %s is ambiguous; possibilities:%s"_msg,
                {console::quote(typed), names::laidout(matches)});
    mistake("unrecognized option %s"_msg, {console::quote(arg)});
}

// ---- Values: what an option's argument or an operand may be ----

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

// --color's words, as ls and grep take them; a mistake names the first
// of each.
struct ColourWords {
    console::Colour when;
    std::array<std::string_view, 3> words;
};
constexpr std::array<ColourWords, 3> colourwords{{
    {console::Colour::always, {"always", "yes", "force"}},
    {console::Colour::never, {"never", "no", "none"}},
    {console::Colour::automatic, {"auto", "tty", "if-tty"}},
}};

std::optional<console::Colour> colourwhen(std::string_view when) {
    for (const ColourWords& c : colourwords)
        if (std::ranges::find(c.words, when) != c.words.end())
            return c.when;
    return std::nullopt;
}

// The standard forms date(1) writes, each a format, in the output
// calendar (-R's is Gregorian: take() sets it), chosen by its option and
// the word of its argument. An option's rows stand together, its default
// first.
struct Standard {
    int option;
    std::string_view word; // empty: the option takes none
    std::string_view format;
};
constexpr std::array<Standard, 9> standards{{
    {'I', "date", "%Y-%m-%d"},
    {'I', "hours", "%Y-%m-%dT%H%:z"},
    {'I', "minutes", "%Y-%m-%dT%H:%M%:z"},
    {'I', "seconds", "%Y-%m-%dT%H:%M:%S%:z"},
    {'I', "ns", "%Y-%m-%dT%H:%M:%S,%N%:z"},
    {rfc3339, "date", "%Y-%m-%d"},
    {rfc3339, "seconds", "%Y-%m-%d %H:%M:%S%:z"},
    {rfc3339, "ns", "%Y-%m-%d %H:%M:%S.%N%:z"},
    {'R', "", "%a, %d %b %Y %H:%M:%S %z"},
}};
constexpr std::array<int, 3> standardoptions{'I', rfc3339, 'R'};

// The format of option `id` for its argument (none: the default): the row
// whose word it is, or the one word it begins, as date(1) takes
// --iso-8601=s.
std::string standardformat(int id, const char* argument, std::string_view typed) {
    auto first = std::ranges::find(standards, id, &Standard::option);
    std::span<const Standard> rows(
        first, std::find_if(first, standards.end(), [&](auto& s) { return s.option != id; }));
    if (argument == nullptr)
        return std::string(rows.front().format);
    std::string_view word = argument;
    const Standard* found = nullptr;
    int count = 0;
    for (const Standard& s : rows) {
        if (s.word == word)
            return std::string(s.format);
        if (s.word.starts_with(word))
            found = &s, ++count;
    }
    if (count == 1)
        return std::string(found->format);
    mistake(count > 1 ? "ambiguous argument %s for %s: use %s"_msg
                      : "invalid argument %s for %s: use %s"_msg,
            {console::quote(word), console::quote(typed),
             names::laidout(choices(rows, &Standard::word))});
}

// A YEAR operand, of the solar calendar or of the one a view's months
// are in (reckon.h has each one's years); anything else is the mistake.
int year(std::string_view text, Calendar calendar = Calendar::solar) {
    std::optional<int> y = wholenumber(text);
    if (!y)
        mistake("invalid year %s: not a whole number"_msg, {console::quote(text)});
    reckon::Years years = reckon::years(calendar);
    if (!years.has(*y))
        mistake("year %s is outside %d..%d"_msg, {console::quote(text), years.first, years.last});
    return *y;
}

// Lunar month names whose words begin more than one month's name
// ("Rabi") are the mistake that names them.
void unambiguouslunar(std::string_view words) {
    std::vector<int> months = names::lunarmonthsbeginning(words);
    if (months.size() < 2 || names::lunarmonthnumber(words))
        return;
    auto name = [](int m) { return names::english().lunar[static_cast<std::size_t>(m - 1)]; };
    mistake("ambiguous lunar month %s: %s"_msg,
            {console::quote(words), names::laidout(alternatives(months, name))});
}

// A month's name in a calendar: the solar one's in any language, the
// Gregorian or the lunar one's (monthname.h).
std::optional<int> monthnamed(std::string_view text, Calendar calendar) {
    switch (calendar) {
    case Calendar::gregorian:
        return names::gregorianmonthnumber(text);
    case Calendar::lunar:
        unambiguouslunar(text);
        return names::lunarmonthnumber(text);
    case Calendar::solar:
        break;
    }
    return names::monthnumber(text);
}

// A MONTH operand, by number or by name; anything else is the mistake.
int month(std::string_view text, Calendar calendar = Calendar::solar) {
    std::optional<int> m = wholenumber(text);
    if (!m) {
        if (std::optional<int> named = monthnamed(text, calendar))
            return *named;
        mistake("invalid month %s: not a number or a month's name"_msg, {console::quote(text)});
    }
    if (*m < 1 || *m > 12)
        mistake("month %s is outside %d..%d"_msg, {console::quote(text), 1, 12});
    return *m;
}

// More operands than a request takes: the first past them is the mistake.
void extra(const std::vector<std::string_view>& operands, std::size_t most) {
    if (operands.size() > most)
        mistake("extra operand %s"_msg, {console::quote(operands[most])});
}

// Operands as one text, a blank between each and the next, as a shell
// would have passed them quoted together.
std::string joined(std::span<const std::string_view> words) {
    std::string text;
    for (std::string_view w : words)
        (text += text.empty() ? "" : " ") += w;
    return text;
}

// ---- The first stage: the command line read ----

// What the command line gave: what its options set, the options in the
// order typed, each as typed (--after, or -A inside "-gA"), +FORMAT among
// them, and the operands left.
struct Given {
    Request set; // of kind help or version when -h or -V ended the reading
    std::vector<std::pair<int, std::string>> options;
    std::vector<std::string_view> operands;

    bool has(int id) const {
        return std::ranges::any_of(options, [&](const auto& o) { return o.first == id; });
    }
    template <std::size_t n> bool hasany(const std::array<int, n>& ids) const {
        return std::ranges::any_of(ids, [&](int id) { return has(id); });
    }
};

// What option `id` sets, its argument checked as it is read. `typed` is
// the option as typed, `word` the word of the command line that holds it.
void take(Request& r, int id, const char* argument, std::string_view typed, std::string_view word) {
    switch (id) {
    case 'h':
        r.kind = Request::Kind::help;
        break;
    case 'V':
        r.kind = Request::Kind::version;
        break;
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
        std::optional<int> n = wholenumber(argument);
        if (!n)
            mistake("invalid argument %s for %s"_msg,
                    {console::quote(argument), console::quote(typed)});
        (id == 'A' ? r.after : r.before) = *n;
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
        r.language = names::findlanguage(argument);
        if (r.language == nullptr)
            mistake("invalid language %s: use %s"_msg,
                    {console::quote(argument),
                     names::laidout(choices(names::languages(), &names::Language::code))});
        break;
    case 'p':
        r.language = names::findlanguage("fa");
        break;
    case colour: {
        std::optional<console::Colour> when = colourwhen(argument != nullptr ? argument : "auto");
        if (!when)
            mistake("invalid argument %s for %s: use %s"_msg,
                    {console::quote(argument), console::quote(typed),
                     names::laidout(
                         choices(colourwords, [](const ColourWords& c) { return c.words[0]; }))});
        r.colour = *when;
        break;
    }
    case visual:
        r.bidi = console::findbidi("visual");
        break;
    case bidi:
        r.bidi = console::findbidi(argument);
        if (r.bidi == nullptr)
            mistake("invalid argument %s for %s: use %s"_msg,
                    {console::quote(argument), console::quote(typed),
                     names::laidout(choices(console::bidinames(), &console::BidiName::name))});
        break;
    case country:
        r.country = holidays::findcountry(argument);
        if (r.country == nullptr)
            mistake("invalid country %s: use %s"_msg,
                    {console::quote(argument),
                     names::laidout(choices(holidays::countries(), &holidays::Country::code))});
        break;
    case lunarmonths: {
        const CountName* count = findcount(argument);
        if (count == nullptr)
            mistake(
                "invalid argument %s for %s: use %s"_msg,
                {console::quote(argument), console::quote(typed), names::laidout(countchoices())});
        r.lunarmonths = count->count;
        break;
    }
    case ics:
        r.ics = true;
        break;
    case notes: {
        std::optional<NotesWhen> when = findnotes(argument != nullptr ? argument : "always");
        if (!when)
            mistake("invalid argument %s for %s: use %s"_msg,
                    {console::quote(argument), console::quote(typed),
                     names::laidout(choices(noteswords, &NotesWord::word))});
        r.notes = *when;
        break;
    }
    case 'a':
        if (argument != nullptr) {
            std::optional<int> n = wholenumber(argument);
            if (!n)
                mistake("invalid argument %s for %s: a number of days"_msg,
                        {console::quote(argument), console::quote(typed)});
            r.agendadays = *n;
        }
        break;
    case city: // read where the place is wanted (app/place.h)
        r.city = argument;
        break;
    case 'd':
        if (argument != nullptr)
            r.date = argument;
        break;
    case 'G':
        r.fromgregorian = true;
        break;
    case fromlunar:
        r.fromlunar = true;
        break;
    case 'f':
        r.file = argument;
        break;
    case 'r':
        r.reference = argument;
        break;
    case 'u':
        r.utc = true;
        break;
    case 'I':
    case rfc3339:
    case 'R':
        // One form a run (+FORMAT's rule is a conflict's, below), the
        // same one twice too, as date(1) has it.
        if (r.format)
            mistake("multiple output formats specified"_msg, {});
        r.format = standardformat(id, argument, typed);
        r.gregorian |= id == 'R';
        break;
    case 't':
        r.times = true;
        break;
    case at:
        r.at = argument;
        break;
    case method:
        if (prayer::findmethod(argument) == nullptr)
            mistake("invalid method %s: use %s"_msg,
                    {console::quote(argument),
                     names::laidout(choices(prayer::methods(), &prayer::Method::name))});
        r.method = argument;
        break;
    case asr:
        if (std::string_view(argument) != "standard" && std::string_view(argument) != "hanafi")
            mistake("invalid argument %s for %s: use %s"_msg,
                    {console::quote(argument), console::quote(typed),
                     names::laidout(choices(std::array<std::string_view, 2>{"standard", "hanafi"},
                                            [](std::string_view w) { return w; }))});
        r.asr = argument;
        break;
    case json:
        r.json = true;
        break;
    case 'y':
    case 'm':
    case diff:
    case options::holidays:
    case events:
    case nowruz:
    case crescent:
    case 'i':
        break; // the kind of request, which build() settles
    default:
        mistake("unexpected option %s"_msg, {console::quote(word)});
    }
}

// +FORMAT, as date(1) takes it: an operand of its own. "+N UNIT" (in one
// word or two) is a relative date instead. After -d, of several operands
// that begin with '+' the last is the format and the others the date
// ("-d '+1 fortnight' +%F" is an invalid date, not two formats).
void takeoperands(Given& g, const std::vector<std::string_view>& rest) {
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
    if (formats.size() > 1 && !(g.has('d') && !g.set.date))
        mistake("extra operand %s"_msg, {console::quote(g.operands[formats[1]])});
    if (!formats.empty()) {
        g.set.format = std::string(g.operands[formats.back()].substr(1));
        g.operands.erase(g.operands.begin() + static_cast<std::ptrdiff_t>(formats.back()));
        g.options.emplace_back(format, "+FORMAT");
    }
}

// The options in the order typed, each taken as it comes, so that of two
// mistakes the one typed first is told; then the operands. -h and -V end
// the reading: nothing after them is looked at. `words` is the command
// line in C's form, which getopt_long permutes; the operands point into
// it.
Given read(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    Given g;
    g.set.kind = Request::Kind::calendar;
    std::span<const option> longs = longoptions();
    ::opterr = 0;
    ::optind = 0; // a fresh scan, as if the program had just started
    for (;;) {
        int index = -1;
        int c = ::getopt_long(argc, argv.data(), shortoptions().data(), longs.data(), &index);
        if (c == -1)
            break;
        std::string_view word = argv[static_cast<std::size_t>(std::max(1, ::optind - 1))];
        if (c == '?' || c == ':')
            optionmistake(c, ::optopt, word);
        std::string typed = index >= 0
                                ? std::string("--") + longs[static_cast<std::size_t>(index)].name
                                : std::string("-") + static_cast<char>(c);
        take(g.set, c, ::optarg, typed, word);
        g.options.emplace_back(c, std::move(typed));
        if (g.set.kind == Request::Kind::help || g.set.kind == Request::Kind::version)
            return g;
    }
    takeoperands(g, std::vector<std::string_view>(argv.begin() + ::optind, argv.end() - 1));
    return g;
}

// ---- The second stage: the options that do not go together ----

// The options that make a request a calendar view.
// --bidi and --visual are not among them: they say how, never what.
constexpr std::array<int, 11> viewoptions{
    'y', 'm', 'l', '3', 'A', 'B', 'j', 'w', notes, options::holidays, events};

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
    // These and `id`.
    constexpr Ids with(int id) const {
        Ids s = *this;
        s.add(id);
        return s;
    }
    // Every id but these.
    constexpr Ids others() const {
        Ids s = *this;
        for (std::uint64_t& b : s.bits_)
            b = ~b;
        return s;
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
// first rule that holds is the message; its %s is the options `named`,
// listed (see only()), or where it names none the other option as typed.
struct Conflict {
    int option;
    Ids with;
    names::Key message;
    std::span<const int> named = {};
    bool languages = false; // the language options are let by, whichever the table has
    bool viewsonly = false; // holds only where the request shows months (a view, -i)
};

// A rule that holds only in a calendar view: the options it names may go
// together elsewhere (-G -g reads a Gregorian date and writes one).
constexpr Conflict inview(Conflict rule) {
    rule.viewsonly = true;
    return rule;
}

// A request that takes the options `named` and `unnamed` alone. Every
// other option is in `with`, so that one added to the table is refused
// until it is named here, and the message lists the very options the rule
// lets by: it cannot say one is taken that is not, or leave out one that
// is, but for `unnamed`.
constexpr Conflict only(int option, std::span<const int> named, Ids unnamed, names::Key message) {
    Ids taken = unnamed.with(option);
    for (int id : named)
        taken = taken.with(id);
    return {option, taken.others(), message, named,
            std::ranges::find(named, languageoptions) != named.end()};
}

// What each request of only() takes, in the order its message names them.
constexpr std::array<int, 16> interactivetakes{'d',  'g', 'H',     'G',         fromlunar, 'u',
                                               'L',  'p', country, lunarmonths, colour,    bidi,
                                               city, at,  method,  asr};
constexpr std::array<int, 2> nowruztakes{format, languageoptions};
constexpr std::array<int, 7> listtakes{'g', 'H', country, lunarmonths, ics, json, languageoptions};
// A list's days, as a view's months are given (-y, -m, -3, -A, -B, -G,
// --from-lunar), or a day (-d), in the time of -u.
constexpr Ids listspan{'y', 'm', '3', 'A', 'B', 'd', 'G', fromlunar, 'u'};
constexpr std::array<int, 9> agendatakes{'d',         'G',  fromlunar,      'g', 'H', country,
                                         lunarmonths, json, languageoptions};
constexpr std::array<int, 8> difftakes{'G',  fromlunar, 'g',         'H',
                                       json, country,   lunarmonths, languageoptions};
constexpr std::array<int, 11> crescenttakes{
    'd', 'G', fromlunar, 'g', 'H', 'u', city, at, country, lunarmonths, languageoptions};

constexpr std::array<Conflict, 27> conflicts{{
    // +FORMAT is named before the list, and --visual is --bidi's.
    only('i', interactivetakes, {format, visual},
         "--interactive takes a DATE or a MONTH and YEAR, +FORMAT and the options %s alone"_msg),
    // Taken as well, though the message does not say so: -u makes the
    // local time UTC, as everywhere, and --country and --lunar-months
    // change nothing.
    only(nowruz, nowruztakes, {'u', country, lunarmonths}, "--nowruz takes a year, %s alone"_msg),
    // --visual is --bidi's, a language option.
    only(crescent, crescenttakes, {visual}, "--crescent takes a DATE, %s alone"_msg),
    // Taken as well, unnamed: -u says which day today is.
    only('a', agendatakes, {'u'}, "--agenda takes a DATE, %s alone"_msg),
    // -u says which day today is, for a span that ends today.
    only(diff, difftakes, {'u', visual}, "--diff takes one or two DATEs, %s alone"_msg),
    // A view's own shapes; a view itself is refused where the request is
    // built, and a list's span is a list's.
    {json,
     {'l', 'j', 'w', notes, format, 'I', rfc3339, 'R', ics},
     "--json cannot be combined with %s"_msg},
    {options::holidays, {events}, "--holidays and --events cannot be given together"_msg},
    {'t',
     {'y', '3', 'A', 'B', 'l', 'j', 'w', notes, 'f', 'r', format, 'I', rfc3339, 'R',
      options::holidays, events},
     "--times cannot be combined with %s"_msg},
    {'d', {'f'}, "--date and --file cannot be given together"_msg},
    {'r', {'d', 'f', fromlunar}, "--reference cannot be combined with %s"_msg},
    {'G', {fromlunar}, "--from-gregorian and --from-lunar cannot be given together"_msg},
    {format, viewoptions, "+FORMAT writes dates, not a calendar view"_msg},
    {'f', viewoptions, "--file writes dates, not a calendar view"_msg},
    {'r', viewoptions, "--reference writes a date, not a calendar view"_msg},
    {format, standardoptions, "multiple output formats specified"_msg},
    {'I', viewoptions, "--iso-8601 writes dates, not a calendar view"_msg},
    {rfc3339, viewoptions, "--rfc-3339 writes dates, not a calendar view"_msg},
    {'R', viewoptions, "--rfc-email writes dates, not a calendar view"_msg},
    {'R', {'H'}, "--rfc-email writes a Gregorian date, not a lunar one"_msg},
    // Taken as well, unnamed: the options of listspan, which say its days.
    only(options::holidays, listtakes, listspan,
         "--holidays takes the months of a view (YEAR, MONTH YEAR, -y, -m, -3, -A, -B) or a "
         "DATE, and %s alone"_msg),
    only(events, listtakes, listspan,
         "--events takes the months of a view (YEAR, MONTH YEAR, -y, -m, -3, -A, -B) or a "
         "DATE, and %s alone"_msg),
    {'l',
     {'3', 'A', 'B', 'j', 'w', notes, 'L', 'p', 'H', 'G', fromlunar},
     "--long cannot be combined with %s"_msg},
    // Under the months of -G and --from-lunar stand the solar days, or
    // with -H and -g the lunar and the Gregorian ones: never their own.
    inview({'G',
            {'g'},
            "%s cannot be combined with a view of --from-gregorian: its days are Gregorian"_msg}),
    inview({fromlunar,
            {'H'},
            "%s cannot be combined with a view of --from-lunar: its days are lunar"_msg}),
    {'y', {'m'}, "--year and --month cannot be given together"_msg},
    {'y', {'3', 'A', 'B'}, "--year cannot be combined with %s"_msg},
    {ics, {'l', 'j', 'w', 'f', 'r', format}, "--ics writes the list of --holidays or --events"_msg},
}};

// The options a rule lets by, as its message lists them: "-d, -g and the
// language options", each option kept as it is written.
std::string optionlist(std::span<const int> ids) {
    const names::Language& l = usagelanguage();
    std::vector<std::string> texts;
    for (int id : ids)
        texts.push_back(id == languageoptions
                            ? std::string(names::translate(l, "the language options"_msg))
                            : spelling(id));
    std::vector<names::Arg> items;
    for (std::size_t k = 0; k < ids.size(); ++k)
        items.push_back(ids[k] == languageoptions ? names::laidout(texts[k])
                                                  : names::Arg(texts[k]));
    return names::listed(l, items, "list\004 and "_msg);
}

bool refuses(const Conflict& rule, int id) {
    // The language options are the table's text group, read there, so
    // that one added to the group is taken where the message says they are.
    if (!rule.with.has(id))
        return false;
    const Option* o = byid(id);
    return !(rule.languages && o != nullptr && o->group == Group::text);
}

// The rules that hold for any request, or (`view`) those that hold in a
// calendar view alone, checked once the request is known to be one.
void checkconflicts(const Given& g, bool view) {
    for (const Conflict& rule : conflicts) {
        if (rule.viewsonly != view || !g.has(rule.option))
            continue;
        for (const auto& [id, typed] : g.options) {
            if (!refuses(rule, id))
                continue;
            if (rule.named.empty())
                mistake(rule.message, {typed});
            mistake(rule.message, {names::laidout(optionlist(rule.named))});
        }
    }
}

// ---- The third stage: the request ----

// Options that say what to write. Without one of them and without an
// operand, the options given only say how, and stand for the request they
// modify, as cal -j, ncal -w and date -u do: the first rule that has one
// of them is the request. (Without arguments at all it is the menu.)
constexpr Ids requests{'y', 'm', '3',    'A', 'B', options::holidays, events, nowruz, 'i',      'd',
                       'f', 'r', format, ics, 'I', rfc3339,           'R',    't',    crescent, 'a',
                       diff};
struct Alone {
    Ids modifiers;
    int request;
    std::string_view typed;
};
constexpr std::array<Alone, 4> alone{{
    {{at, method, asr}, 't', "-t"},
    // Before the dates' rule: -j -u is this month seen in UTC, since a
    // view with -d would want a DATE.
    {{'j', 'w', 'l', notes}, 'm', "-m"},
    {{'u', 'G', fromlunar, json}, 'd', "-d"},
    {{'g', 'H', 'L', 'p', colour, bidi, visual, country, lunarmonths}, 'm', "-m"},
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

// -d's DATE: attached to --date=, or the operands, which need not be
// quoted when it is several words (1 Farvardin 1404).
void takedate(Request& r, Given& g) {
    if (!g.has('d') || r.date || g.operands.empty())
        return;
    r.date = joined(g.operands);
    g.operands.clear();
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
// ("1 Rabi 1447") is the mistake that names them.
void checklunarmonth(std::span<const std::string_view> operands, bool lunar) {
    if (!lunar || operands.size() < 3 || !wholenumber(operands.front()) ||
        !wholenumber(operands.back()))
        return;
    unambiguouslunar(joined(operands.subspan(1, operands.size() - 2)));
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

// Operands that begin with a date and go on: the first past the date is
// the mistake, as it is wherever a date is all a request takes ("1404/1/1
// extra" is no month and year). The date must read as one (" 1" has the
// shape of a day in words, but is none).
void checkdateandmore(const std::vector<std::string_view>& operands, const Request& r) {
    names::Named named = r.fromlunar       ? names::Named::lunar
                         : r.fromgregorian ? names::Named::none
                                           : names::Named::solar;
    for (std::size_t count = operands.size(); count-- > 1;) {
        std::vector<std::string_view> date(operands.begin(),
                                           operands.begin() + static_cast<std::ptrdiff_t>(count));
        if (isdate(date, r.fromlunar) && names::readexpr(joined(date), named))
            mistake("extra operand %s"_msg, {console::quote(operands[count])});
    }
}

// One builder a kind of request: it takes the operands that kind takes.

Request dates(Request r, Given& g) {
    takedate(r, g);
    // The standard forms' digits are ASCII, and -R's names English, as
    // the standards have them, whatever the language options say.
    if (g.hasany(standardoptions))
        r.language = &names::english();
    if (r.gregorian && r.lunar)
        mistake("--gregorian and --lunar cannot be given together with a date: "
                "a date is written in one calendar"_msg,
                {});
    extra(g.operands, 0);
    r.kind = Request::Kind::dates;
    return r;
}

// A request that takes at most one operand, a YEAR (this year's when it
// is not given) of `calendar`.
Request withyear(Request r, const std::vector<std::string_view>& operands,
                 Calendar calendar = Calendar::solar) {
    extra(operands, 1);
    if (!operands.empty())
        r.year = year(operands[0], calendar);
    return r;
}

// A lunar month's name may be words apart (Rabiʻ I): in a view of
// --from-lunar, the words before the first number are one MONTH, kept in
// `month`.
std::vector<std::string_view> lunarmonthwords(const std::vector<std::string_view>& operands,
                                              std::string& month) {
    auto number = std::ranges::find_if(
        operands, [](std::string_view w) { return wholenumber(w).has_value(); });
    auto words = static_cast<std::size_t>(number - operands.begin());
    if (words < 2)
        return operands;
    month = joined(std::span(operands).first(words));
    std::vector<std::string_view> taken{month};
    taken.insert(taken.end(), number, operands.end());
    return taken;
}

// Where -i starts: nothing (today), MONTH YEAR, YEAR (its Farvardin), a
// MONTH's name (that month of this year), or else a DATE of any words;
// after -d, the operands are its DATE, as everywhere.
// The calendar the operands' months and years are read in.
Calendar readin(const Request& r) {
    return r.fromgregorian ? Calendar::gregorian : r.fromlunar ? Calendar::lunar : Calendar::solar;
}

// -g and -H together, for a run that writes its dates in one calendar.
void onecalendar(const Request& r, std::string_view run, names::Key why) {
    if (r.gregorian && r.lunar)
        mistake("--gregorian and --lunar cannot be given together with %s: %s"_msg,
                {run, names::laidout(names::translate(usagelanguage(), why))});
}

Request interactive(Request r, Given& g) {
    r.kind = Request::Kind::interactive;
    // It draws the months of -G and --from-lunar as their views do.
    checkconflicts(g, true);
    onecalendar(r, "--interactive", "the date picked is written in one calendar"_msg);
    if (g.has('d')) {
        takedate(r, g);
        extra(g.operands, 0);
        return r;
    }
    // Its MONTH and YEAR are of the calendar its months are drawn in.
    Calendar c = readin(r);
    std::string words; // a lunar month's, joined
    const std::vector<std::string_view> operands =
        c == Calendar::lunar ? lunarmonthwords(g.operands, words) : g.operands;
    // Two words that look like a month and a year are one, as in a view,
    // and a month or a year out of range is the same mistake as there.
    if (operands.size() == 2 && wholenumber(operands[1]) &&
        (wholenumber(operands[0]) || monthnamed(operands[0], c))) {
        r.month = month(operands[0], c);
        r.year = year(operands[1], c);
        return r;
    }
    if (operands.size() == 1 && wholenumber(operands[0])) {
        r.year = year(operands[0], c);
        r.month = 1;
        return r;
    }
    if (operands.size() == 1 && (r.month = monthnamed(operands[0], c)))
        return r;
    if (!g.operands.empty())
        r.date = joined(g.operands);
    return r;
}

// A view's months: its MONTH and YEAR are of the calendar its dates are
// read in (-G, --from-lunar), whose months it shows.
Request viewmonths(Request r, const Given& g, bool dated) {
    bool monthsoptions = g.hasany(std::array<int, 3>{'3', 'A', 'B'});
    Calendar c = readin(r);
    std::string words; // a lunar month's, joined
    const std::vector<std::string_view> operands =
        c == Calendar::lunar ? lunarmonthwords(g.operands, words) : g.operands;
    if (dated) { // the date's month, or its year with -y
        extra(operands, 0);
        r.wholeyear = g.has('y');
        return r;
    }
    if (g.has('y')) { // as cal: -y [YEAR]
        r.wholeyear = true;
        return withyear(r, operands, c);
    }
    if (g.has('m')) { // as cal: -m [MONTH [YEAR]], a lone number a MONTH
        extra(operands, 2);
        if (!operands.empty())
            r.month = month(operands[0], c);
        if (operands.size() == 2)
            r.year = year(operands[1], c);
        return r;
    }
    extra(operands, 2);
    if (operands.empty()) {
        if (monthsoptions)
            return r; // months around this one
        mistake("a year, a month and a year, --year or --month is needed"_msg, {});
    }
    if (operands.size() == 2) {
        r.month = month(operands[0], c);
        r.year = year(operands[1], c);
        return r;
    }
    // One operand: a month's name is that month of this year, a number a year.
    if (!wholenumber(operands[0]) && (r.month = monthnamed(operands[0], c)))
        return r;
    r.year = year(operands[0], c);
    if (monthsoptions) {
        std::string_view first;
        for (const auto& [id, typed] : g.options)
            if (first.empty() && (id == '3' || id == 'A' || id == 'B'))
                first = typed;
        mistake("%s shows months: give a month, a month and a year, or none"_msg, {first});
    }
    r.wholeyear = true;
    return r;
}

Request calendar(Request r, const Given& g, bool dated) {
    checkconflicts(g, true);
    return viewmonths(r, g, dated);
}

// A list's days: the months a view would show, this year without them,
// or a DATE alone, whose month or year -m or -y asks for instead (and
// -3, -A and -B the months around it).
Request list(Request r, const Given& g, bool dated) {
    bool spanned = g.hasany(std::array<int, 5>{'y', 'm', '3', 'A', 'B'});
    r.kind = g.has(options::holidays) ? Request::Kind::holidays : Request::Kind::events;
    if (dated) {
        r = viewmonths(r, g, true);
        r.oneday = !spanned;
        return r;
    }
    if (g.operands.empty() && !spanned) {
        r.wholeyear = true;
        return r;
    }
    return viewmonths(r, g, false);
}

// -t: a day's times, DATE (after -d or alone) or today; or a month's
// table, of -m [MONTH [YEAR]] or MONTH YEAR, which is a view's month.
Request times(Request r, Given& g) {
    checklunarmonth(g.operands, r.fromlunar);
    bool dated = g.has('d') || isdate(g.operands, r.fromlunar);
    if (g.has('m') || (!dated && g.operands.size() == 2)) {
        if (dated) {
            takedate(r, g);
            if (!r.date)
                r.date = joined(g.operands);
            g.operands.clear();
        }
        r = calendar(r, g, dated);
        if (r.wholeyear)
            mistake("--times cannot be combined with a year"_msg, {});
        r.kind = Request::Kind::calendar;
        return r;
    }
    if (dated && !g.has('d'))
        r.date = joined(g.operands);
    else
        takedate(r, g);
    if (dated)
        g.operands.clear();
    if (!g.operands.empty())
        mistake("--times takes a DATE, or -m with a MONTH and YEAR, not %s"_msg,
                {console::quote(joined(g.operands))});
    r.kind = Request::Kind::times;
    return r;
}

// --crescent: the month next after DATE (alone or after -d, in any words
// -d reads), or after today.
Request crescentof(Request r, Given& g) {
    if (!g.has('d') && !g.operands.empty()) {
        checklunarmonth(g.operands, r.fromlunar);
        r.date = joined(g.operands);
        g.operands.clear();
    }
    takedate(r, g);
    extra(g.operands, 0);
    onecalendar(r, "--crescent", "a date is written in one calendar"_msg);
    r.kind = Request::Kind::crescent;
    return r;
}

// --agenda: from DATE (alone or after -d), or from today. A number is
// not its days, which only the long form takes.
Request agendaof(Request r, Given& g) {
    if (g.operands.size() == 1 && wholenumber(g.operands[0])) {
        std::string_view typed;
        for (const auto& [id, t] : g.options)
            if (typed.empty() && id == 'a')
                typed = t;
        mistake("extra operand %s: %s takes no number; use --agenda=N (%s)"_msg,
                {console::quote(g.operands[0]), typed, "--agenda=" + std::string(g.operands[0])});
    }
    takedate(r, g);
    extra(g.operands, 0);
    onecalendar(r, "--agenda", "a date is written in one calendar"_msg);
    r.kind = Request::Kind::agenda;
    return r;
}

// --diff: from the first DATE to the second, or to today; each is one
// operand, in any words -d reads.
Request diffof(Request r, Given& g) {
    if (g.operands.empty())
        mistake("--diff needs a DATE: --diff DATE [DATE]"_msg, {});
    extra(g.operands, 2);
    onecalendar(r, "--diff", "a span is counted in one calendar"_msg);
    r.date = std::string(g.operands[0]);
    if (g.operands.size() == 2)
        r.until = std::string(g.operands[1]);
    r.kind = Request::Kind::diff;
    return r;
}

// The request of the kind the options ask for (or, given alone, stand
// for), with the operands that kind takes.
Request build(Given& g) {
    takealone(g);
    Request r = g.set;
    if (g.has(nowruz)) {
        r.kind = Request::Kind::nowruz;
        return withyear(r, g.operands);
    }
    if (g.has(crescent))
        return crescentof(r, g);
    if (g.has(diff))
        return diffof(r, g);
    if (g.has('i'))
        return interactive(r, g);
    if (g.has('t'))
        return times(r, g);
    bool view = g.hasany(viewoptions);
    checklunarmonth(g.operands, r.fromlunar);
    // A date for an operand means what it means after -d.
    if (!g.has('d') && !r.file && !r.reference) {
        if (isdate(g.operands, r.fromlunar))
            g.options.emplace_back('d', "-d");
        else
            checkdateandmore(g.operands, r);
    }
    bool dated = g.has('d');
    if (g.has('a'))
        return agendaof(r, g);
    // Without a list, --ics has nothing to write, whatever the date.
    if (r.ics && !g.has(options::holidays) && !g.has(events))
        mistake("--ics writes the list of --holidays or --events"_msg, {});
    if (!view && (dated || r.file || r.reference || r.format))
        return dates(r, g);
    // A view of the date's month (or year), with the date as today.
    if (dated) {
        takedate(r, g);
        if (!r.date)
            mistake(g.has(options::holidays) || g.has(events)
                        ? "--date with a list needs a DATE"_msg
                        : "--date with a view needs a DATE"_msg,
                    {});
    }
    if (r.json && !g.has(options::holidays) && !g.has(events))
        mistake("--json writes dates, lists and times, not a calendar view"_msg, {});
    if (g.has(options::holidays) || g.has(events))
        return list(r, g, dated);
    return calendar(r, g, dated);
}

} // namespace

Request parseargs(std::span<const std::string_view> args) {
    if (args.empty())
        return {};
    // getopt_long wants the C form; the operands read point into it.
    std::vector<std::string> words{"taqvim"};
    words.insert(words.end(), args.begin(), args.end());
    try {
        Given g = read(words);
        if (g.set.kind == Request::Kind::help || g.set.kind == Request::Kind::version)
            return g.set;
        checkconflicts(g, false);
        return build(g);
    } catch (const Mistake& m) {
        Request r;
        r.kind = Request::Kind::usage;
        r.error = m.what();
        return r;
    }
}

namespace {

// The forms of the command line, as typed in every language: options and
// their arguments are not translated. A line that goes on is indented
// under the first's "taqvim".
constexpr std::string_view synopsis[]{
    "taqvim",
    "taqvim [OPTION]... [-y] YEAR",
    "taqvim [OPTION]... [MONTH] [YEAR]",
    "taqvim [OPTION]... -m [MONTH [YEAR]]",
    "taqvim [OPTION]... -y|-m|-3 [DATE]",
    "taqvim --holidays|--events [-g] [-H] [--country=CC] [--ics]\n"
    "       [YEAR | MONTH YEAR | -m [MONTH [YEAR]] | -y [YEAR] | -3 | DATE]",
    "taqvim -a|--agenda[=N] [-d] [DATE]",
    "taqvim [-G|--from-lunar] [-g|-H] [-d] [DATE] [+FORMAT]",
    "taqvim [-G|--from-lunar] [-g|-H] -f FILE [+FORMAT]",
    "taqvim [-g|-H] -r FILE [+FORMAT]",
    "taqvim [OPTION]... [-d] [DATE] -I|-R|--iso-8601=FMT|--rfc-3339=FMT",
    "taqvim --nowruz [YEAR] [+FORMAT]",
    "taqvim -i [[-d] DATE | MONTH YEAR] [+FORMAT]",
    "taqvim -t --at=LAT,LON [[-d] DATE | -m [MONTH [YEAR]] | MONTH YEAR]",
    "taqvim --crescent [--city=NAME|--at=LAT,LON] [-d] [DATE]",
    "taqvim --diff [-G|--from-lunar] [-g|-H] DATE [DATE]",
};

// "Usage:" or "or:", and the form after it, at the column of the wider of
// the two, as GNU tools line them up; in a right-to-left language the form
// isolated, so that it reads as typed.
void synopsisline(std::string& out, const names::Language& language, std::string_view lead,
                  std::size_t column, std::string_view form) {
    out += lead;
    out.append(column - static_cast<std::size_t>(names::displaywidth(lead)), ' ');
    for (;;) {
        std::size_t end = std::min(form.find('\n'), form.size());
        if (language.righttoleft)
            ((out += names::lri) += form.substr(0, end)) += names::pdi;
        else
            out += form.substr(0, end);
        out += '\n';
        if (end == form.size())
            break;
        form.remove_prefix(end + 1);
        std::size_t blanks = std::min(form.find_first_not_of(' '), form.size());
        form.remove_prefix(blanks);
        // Right to left, the forms stand flush at the right, the line that
        // goes on too.
        out.append(column + (language.righttoleft ? 0 : blanks), ' ');
    }
}

} // namespace

std::string usagetext(const names::Language& language) {
    using names::translate;
    std::string usage(translate(language, "Usage:"_msg));
    std::string either = "  " + std::string(translate(language, "or:"_msg));
    std::size_t column = static_cast<std::size_t>(
        std::max(names::displaywidth(usage), names::displaywidth(either)) + 1);
    std::string text;
    for (std::string_view form : synopsis)
        synopsisline(text, language, text.empty() ? usage : either, column, form);
    text += translate(language, "Print calendars of the Iranian solar (Solar Hijri) calendar."_msg);
    text += "\n\n";
    text += translate(language,
                      "Without arguments, ask on which weekday a year begins and show that\n"
                      "common year, in a menu. With a YEAR (1 to 3177), write the real twelve\n"
                      "months of that year; with a MONTH (1 to 12, or its name in English,\n"
                      "Persian, Dari or Pashto) and a YEAR, that month; a MONTH alone is that\n"
                      "month of this year, and so is a lone number after -m. With -G or\n"
                      "--from-lunar, MONTH and YEAR are Gregorian (622 to 3799) or lunar\n"
                      "Hijri (1 to 3275), and so are the months shown, the solar days under\n"
                      "them. A DATE (1404/1/1, '1 Farvardin 1404', with -G 2025-03-21) is\n"
                      "written as -d writes it, or with a view is the day taken as today.\n"
                      "Numbers may be written in Persian or Arabic-Indic digits. Options that\n"
                      "only say how, given alone, mean this month as with -m (taqvim -j), or\n"
                      "with -u, -G or --from-lunar today's date as with -d (taqvim -u)."_msg);
    text += "\n\n";
    text += options::helplines(language);
    text += "\n";
    for (names::Key key :
         {"Long options may be shortened to any unambiguous prefix: --greg, but not\n"
          "--from (--from-gregorian or --from-lunar), --i (--ics, --interactive or\n"
          "--iso-8601), --m (--month or --method), --a (--after, --agenda, --at or\n"
          "--asr), --d (--date or --diff), --j (--json or --julian) or --r\n"
          "(--reference, --rfc-3339 or --rfc-email)."_msg,
          "On a terminal, today is shown in standout, Fridays and holidays in red."_msg,
          "Exit status: 0 if all is well, 1 for an invalid date or output that\n"
          "could not be written, 2 for a mistake on the command line."_msg})
        (text += translate(language, key)) += '\n';
    text += "\n";
    (text += translate(language, "Full documentation: man taqvim"_msg)) += '\n';
    if (!language.righttoleft)
        return text;
    // Each line led by its mark, as the views' lines are into a pipe.
    std::string marked;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at) + 1;
        if (end > at + 1)
            marked += names::rlm;
        marked.append(text, at, end - at);
        at = end;
    }
    return marked;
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
