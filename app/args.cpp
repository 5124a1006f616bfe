#include "app/args.h"

#include "calendar/solar.h"
#include "console/digits.h"
#include "names/monthname.h"

#include <algorithm>
#include <array>
#include <getopt.h>
#include <initializer_list>
#include <vector>

namespace {

constexpr std::string_view yearrange = "1..3177";
static_assert(solar::firstyear == 1 && solar::lastyear == 3177, "yearrange says otherwise");

// Long options that have no short form.
enum : int { optcolor = 256, optvisual, optholidays, optnowruz };

constexpr std::string_view shortoptions = ":ymg3A:B:jwlL:phVdGf:";
const std::array<option, 23> longoptions{{
    {"year", no_argument, nullptr, 'y'},
    {"month", no_argument, nullptr, 'm'},
    {"gregorian", no_argument, nullptr, 'g'},
    {"three", no_argument, nullptr, '3'},
    {"after", required_argument, nullptr, 'A'},
    {"before", required_argument, nullptr, 'B'},
    {"julian", no_argument, nullptr, 'j'},
    {"week", no_argument, nullptr, 'w'},
    {"long", no_argument, nullptr, 'l'},
    {"lang", required_argument, nullptr, 'L'},
    {"persian", no_argument, nullptr, 'p'},
    {"color", optional_argument, nullptr, optcolor},
    {"colour", optional_argument, nullptr, optcolor},
    {"visual", no_argument, nullptr, optvisual},
    {"holidays", no_argument, nullptr, optholidays},
    {"nowruz", no_argument, nullptr, optnowruz},
    {"date", optional_argument, nullptr, 'd'},
    {"from-gregorian", no_argument, nullptr, 'G'},
    {"file", required_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
    {nullptr, 0, nullptr, 0},
}};

// The name an option is known by in messages: its long form.
std::string_view longname(int val) {
    for (const option& o : longoptions)
        if (o.name != nullptr && o.val == val)
            return o.name;
    return "";
}

struct Chars {
    std::string_view s;
    std::size_t at = 0;
    int get() { return at < s.size() ? static_cast<unsigned char>(s[at++]) : console::nomorebytes; }
};

// Digits only, in any of the scripts the menu reads; no sign, no blanks.
// Values too large for any check saturate.
std::optional<int> wholenumber(std::string_view text) {
    constexpr int cap = 1'000'000;
    Chars in{text};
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
        return mistake({"option requires an argument -- '", std::string_view(&c, 1), "'"});
    }
    if (bad != 0 && islong)
        return mistake({"option '--", longname(bad), "' doesn't allow an argument"});
    if (bad != 0) {
        char c = static_cast<char>(bad);
        return mistake({"invalid option -- '", std::string_view(&c, 1), "'"});
    }
    std::string matches;
    int count = 0;
    int firstval = 0;
    for (const option& o : longoptions) {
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
        return mistake({"option '", typed, "' is ambiguous; possibilities:", matches});
    return mistake({"unrecognized option '", arg, "'"});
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
        mistaken = mistake({"invalid year '", text, "': not a whole number"});
    else if (!solar::inrange(*y))
        mistaken = mistake({"year '", text, "' is outside ", yearrange});
    return y && solar::inrange(*y) ? y : std::nullopt;
}

// A MONTH operand, by number or by name, or the mistake it is.
std::optional<int> month(std::string_view text, Request& mistaken) {
    std::optional<int> m = wholenumber(text);
    if (!m)
        if (std::optional<int> named = names::monthnumber(text))
            return named;
    if (!m)
        mistaken = mistake({"invalid month '", text, "': not a number or a month's name"});
    else if (*m < 1 || *m > 12)
        mistaken = mistake({"month '", text, "' is outside 1..12"});
    return m && *m >= 1 && *m <= 12 ? m : std::nullopt;
}

// A request that takes at most one operand, a YEAR (this year's when it
// is not given).
Request withyear(Request r, const std::vector<std::string_view>& operands) {
    if (operands.size() > 1)
        return mistake({"extra operand '", operands[1], "'"});
    Request bad;
    if (!operands.empty() && !(r.year = year(operands[0], bad)))
        return bad;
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
    bool thisyear = false, thismonth = false, holidays = false, dateflag = false, nowruz = false;
    // The options that choose a view's months or look, as typed, for the
    // messages about what does not go together.
    std::vector<std::string> monthsoptions, lookoptions;
    std::string name;
    ::opterr = 0;
    ::optind = 0; // a fresh scan, as if the program had just started
    for (;;) {
        int index = -1;
        int c = ::getopt_long(argc, argv.data(), shortoptions.data(), longoptions.data(), &index);
        if (c == -1)
            break;
        std::string_view arg = argv[static_cast<std::size_t>(std::max(1, ::optind - 1))];
        // How the option was written: --after, or -A inside "-gA".
        std::string typed =
            index >= 0 ? std::string("--") + longoptions[static_cast<std::size_t>(index)].name
                       : std::string("-") + static_cast<char>(c);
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
        case 'y':
            thisyear = true;
            break;
        case 'm':
            thismonth = true;
            break;
        case 'g':
            r.gregorian = true;
            break;
        case '3':
            r.before = std::max(r.before, 1);
            r.after = std::max(r.after, 1);
            monthsoptions.push_back(typed);
            break;
        case 'A':
        case 'B': {
            std::optional<int> n = wholenumber(::optarg);
            if (!n)
                return mistake({"invalid argument '", ::optarg, "' for '", typed, "'"});
            (c == 'A' ? r.after : r.before) = *n;
            monthsoptions.push_back(typed);
            break;
        }
        case 'j':
            r.dayofyear = true;
            lookoptions.push_back(typed);
            break;
        case 'w':
            r.weeknumbers = true;
            lookoptions.push_back(typed);
            break;
        case 'l':
            r.longlayout = true;
            break;
        case 'L':
            r.language = names::findlanguage(::optarg);
            if (r.language == nullptr)
                return mistake({"invalid language '", ::optarg, "': use en, fa, prs or ps"});
            lookoptions.push_back(typed);
            break;
        case 'p':
            r.language = names::findlanguage("fa");
            lookoptions.push_back(typed);
            break;
        case optcolor: {
            std::optional<console::Colour> when = colourwhen(::optarg ? ::optarg : "auto");
            if (!when)
                return mistake({"invalid argument '", ::optarg, "' for '", typed,
                                "': use always, never or auto"});
            r.colour = *when;
            break;
        }
        case optvisual:
            r.visual = true;
            lookoptions.push_back(typed);
            break;
        case optholidays:
            holidays = true;
            break;
        case optnowruz:
            nowruz = true;
            break;
        case 'd':
            dateflag = true;
            if (::optarg != nullptr)
                r.date = ::optarg;
            break;
        case 'G':
            r.fromgregorian = true;
            break;
        case 'f':
            r.file = ::optarg;
            break;
        default:
            return mistake({"unexpected option '", arg, "'"});
        }
    }
    std::vector<std::string_view> operands(argv.begin() + ::optind, argv.end() - 1);

    // +FORMAT, as date(1) takes it: an operand of its own.
    for (auto at = operands.begin(); at != operands.end(); ++at) {
        if (!at->starts_with('+'))
            continue;
        if (r.format)
            return mistake({"extra operand '", *at, "'"});
        r.format = std::string(at->substr(1));
        at = operands.erase(at) - 1;
    }
    bool view = thisyear || thismonth || holidays || r.longlayout || !monthsoptions.empty() ||
                r.dayofyear || r.weeknumbers || r.visual;
    if (nowruz) {
        if (view || dateflag || r.file || r.gregorian || r.fromgregorian)
            return mistake({"--nowruz takes a year, +FORMAT and the language options alone"});
        r.kind = Request::Kind::nowruz;
        return withyear(r, operands);
    }
    if (dateflag || r.file || r.format) {
        if (r.file && dateflag)
            return mistake({"--date and --file cannot be given together"});
        if (view && (r.format || r.file))
            return mistake({r.format ? "+FORMAT" : "--file", " writes dates, not a calendar view"});
        if (r.file && !operands.empty())
            return mistake({"extra operand '", operands[0], "'"});
        if (dateflag && !operands.empty()) {
            if (r.date)
                return mistake({"extra operand '", operands[0], "'"});
            // A date of several words need not be quoted: 1 Farvardin 1404.
            std::string words;
            for (std::string_view w : operands)
                (words += words.empty() ? "" : " ") += w;
            r.date = words;
            operands.clear();
        }
        if (!view) {
            if (!operands.empty())
                return mistake({"extra operand '", operands[0], "'"});
            r.kind = Request::Kind::dates;
            return r;
        }
        // A view of the date's month (or year), with the date as today.
        if (!r.date)
            return mistake({"--date with a view needs a DATE"});
        if (!thisyear && !holidays)
            thismonth = true;
    }

    if (holidays) {
        r.kind = Request::Kind::holidays;
        for (bool given : {thisyear, thismonth, r.longlayout, r.gregorian, r.dayofyear,
                           r.weeknumbers, !monthsoptions.empty()})
            if (given)
                return mistake({"--holidays takes a year and the language options alone"});
        return withyear(r, operands);
    }
    if (r.longlayout) {
        std::vector<std::string> other = monthsoptions;
        other.insert(other.end(), lookoptions.begin(), lookoptions.end());
        if (!other.empty())
            return mistake({"--long cannot be combined with ", other.front()});
    }
    if (thisyear && thismonth)
        return mistake({"--year and --month cannot be given together"});
    if (thisyear && !monthsoptions.empty())
        return mistake({"--year cannot be combined with ", monthsoptions.front()});
    if (thisyear || thismonth) {
        if (!operands.empty())
            return mistake({"extra operand '", operands[0], "'"});
        r.wholeyear = thisyear;
        return r;
    }
    if (operands.size() > 2)
        return mistake({"extra operand '", operands[2], "'"});
    if (operands.empty()) {
        if (!monthsoptions.empty())
            return r; // months around this one
        return mistake({"a year, a month and a year, --year or --month is needed"});
    }
    Request bad;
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
    if (!monthsoptions.empty())
        return mistake({monthsoptions.front(), " shows months: give a month, a month and a year, "
                                               "or none"});
    r.wholeyear = true;
    return r;
}

std::string usagetext() {
    return "Usage: taqvim\n"
           "  or:  taqvim [OPTION]... YEAR\n"
           "  or:  taqvim [OPTION]... [MONTH] [YEAR]\n"
           "  or:  taqvim [OPTION]... -y|-m|-3\n"
           "  or:  taqvim --holidays [YEAR]\n"
           "  or:  taqvim [-G] [-g] [-d] [DATE] [+FORMAT]\n"
           "  or:  taqvim [-G] [-g] -f FILE [+FORMAT]\n"
           "  or:  taqvim --nowruz [YEAR] [+FORMAT]\n"
           "Print calendars of the Iranian solar (Solar Hijri) calendar.\n"
           "\n"
           "Without arguments, ask on which weekday a year begins and show that\n"
           "common year, in a menu. With a YEAR (1 to 3177), write the real twelve\n"
           "months of that year; with a MONTH (1 to 12, or its name in English,\n"
           "Persian, Dari or Pashto) and a YEAR, that month; a MONTH alone is that\n"
           "month of this year. Numbers may be written in Persian or Arabic-Indic\n"
           "digits.\n"
           "\n"
           "  -y, --year         this year, by the local date\n"
           "  -m, --month        this month, by the local date\n"
           "  -3, --three        the month before, the month and the month after\n"
           "  -A, --after=N      N months after the month as well\n"
           "  -B, --before=N     N months before the month as well\n"
           "  -g, --gregorian    the Gregorian day under every day, and the\n"
           "                       Gregorian months each month spans\n"
           "  -j, --julian       the day of the year (1 to 366) in each cell\n"
           "  -w, --week         week numbers; week 1 holds 1 Farvardin\n"
           "  -l, --long         the menu's tab-separated layout\n"
           "  -L, --lang=LANG    names in LANG: en, fa (Persian), prs (Dari), ps (Pashto)\n"
           "  -p, --persian      the same as --lang=fa\n"
           "      --visual       right-to-left lines in visual order, for terminals\n"
           "                       that do no bidi\n"
           "      --color[=WHEN] mark today, Fridays and holidays: auto, never, always\n"
           "      --holidays     list Iran's fixed holidays of the year\n"
           "  -d, --date[=DATE]  write DATE (Y/M/D, '1 Farvardin 1404', today, yesterday,\n"
           "                       tomorrow; today without one); with a view, the day\n"
           "                       taken as today\n"
           "  -G, --from-gregorian  DATE and the lines of FILE are Gregorian (Y-M-D)\n"
           "  -f, --file=FILE    a date a line of FILE ('-' for standard input)\n"
           "  +FORMAT            as date(1): %Y %m %d %B %A %j %F %H %M %S %s ...;\n"
           "                       with -g the Gregorian date is written\n"
           "      --nowruz       the moment of the March equinox that begins YEAR (the\n"
           "                       next one without it), in Iran time and local time\n"
           "  -h, --help         display this help and exit\n"
           "  -V, --version      output version information and exit\n"
           "\n"
           "On a terminal, today is shown in standout, Fridays and holidays in red.\n"
           "Exit status: 0 if all is well, 1 for an invalid date or output that\n"
           "could not be written,\n"
           "2 for a mistake on the command line.\n";
}
