#include "app/args.h"

#include "calendar/solar.h"
#include "console/digits.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view yearrange = "1..3177";
static_assert(solar::firstyear == 1 && solar::lastyear == 3177, "yearrange says otherwise");

struct Option {
    std::string_view name; // long form, without "--"
    char letter;           // short form, or 0 for none
};

constexpr std::array<Option, 5> options{{
    {"year", 'y'},
    {"month", 'm'},
    {"gregorian", 'g'},
    {"help", 0},
    {"version", 0},
}};

// A long option written in full or shortened to any unambiguous prefix, as
// getopt_long allows.
const Option* findlong(std::string_view name) {
    const Option* found = nullptr;
    for (const Option& o : options) {
        if (o.name == name)
            return &o;
        if (o.name.starts_with(name)) {
            if (found != nullptr)
                return nullptr;
            found = &o;
        }
    }
    return found;
}

const Option* findshort(char c) {
    for (const Option& o : options)
        if (o.letter != 0 && o.letter == c)
            return &o;
    return nullptr;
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

} // namespace

Request parseargs(std::span<const std::string_view> args) {
    if (args.empty())
        return {};
    bool year = false, month = false, gregorian = false;
    std::vector<std::string_view> operands;
    bool optionsend = false;
    for (std::string_view arg : args) {
        if (optionsend || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        std::vector<const Option*> given;
        if (arg == "--") {
            optionsend = true;
            continue;
        }
        if (arg.starts_with("--")) {
            std::string_view body = arg.substr(2);
            std::size_t eq = body.find('=');
            const Option* o = findlong(body.substr(0, eq));
            if (o == nullptr)
                return mistake({"unrecognized option '", arg, "'"});
            if (eq != std::string_view::npos)
                return mistake({"option '--", o->name, "' doesn't allow an argument"});
            given.push_back(o);
        } else {
            for (char c : arg.substr(1)) {
                const Option* o = findshort(c);
                if (o == nullptr)
                    return mistake({"invalid option -- '", std::string_view(&c, 1), "'"});
                given.push_back(o);
            }
        }
        for (const Option* o : given) {
            if (o->name == "help") {
                Request r;
                r.kind = Request::Kind::help;
                return r;
            }
            if (o->name == "version") {
                Request r;
                r.kind = Request::Kind::version;
                return r;
            }
            year |= o->name == "year";
            month |= o->name == "month";
            gregorian |= o->name == "gregorian";
        }
    }

    Request r;
    r.gregorian = gregorian;
    if (year && month)
        return mistake({"--year and --month cannot be given together"});
    if (year || month) {
        if (!operands.empty())
            return mistake({"extra operand '", operands[0], "'"});
        r.kind = year ? Request::Kind::year : Request::Kind::month;
        r.current = true;
        return r;
    }
    if (operands.empty())
        return mistake({"a year, a month and a year, --year or --month is needed"});
    if (operands.size() > 2)
        return mistake({"extra operand '", operands[2], "'"});

    std::string_view yeartext = operands.back();
    if (operands.size() == 2) {
        std::optional<int> m = wholenumber(operands[0]);
        if (!m)
            return mistake({"invalid month '", operands[0], "': not a whole number"});
        if (*m < 1 || *m > 12)
            return mistake({"month '", operands[0], "' is outside 1..12"});
        r.month = *m;
    }
    std::optional<int> y = wholenumber(yeartext);
    if (!y)
        return mistake({"invalid year '", yeartext, "': not a whole number"});
    if (!solar::inrange(*y))
        return mistake({"year '", yeartext, "' is outside ", yearrange});
    r.year = *y;
    r.kind = operands.size() == 2 ? Request::Kind::month : Request::Kind::year;
    return r;
}

std::string usagetext() {
    return "Usage: taqvim\n"
           "  or:  taqvim [-g] YEAR\n"
           "  or:  taqvim [-g] MONTH YEAR\n"
           "  or:  taqvim [-g] -y|-m\n"
           "Print calendars of the Iranian solar (Solar Hijri) calendar.\n"
           "\n"
           "Without arguments, ask on which weekday a year begins and show that\n"
           "common year, in a menu. With a YEAR (1 to 3177), write the real twelve\n"
           "months of that year, with its true first weekday and a 30-day Esfand\n"
           "in leap years; with a MONTH (1 to 12) and a YEAR, that month alone.\n"
           "Numbers may be written in Persian or Arabic-Indic digits.\n"
           "\n"
           "  -y, --year       this year, by the local date\n"
           "  -m, --month      this month, by the local date\n"
           "  -g, --gregorian  also show the Gregorian day of every day, and the\n"
           "                     Gregorian months each month spans\n"
           "      --help       display this help and exit\n"
           "      --version    output version information and exit\n"
           "\n"
           "On a terminal, today is shown in standout.\n"
           "Exit status: 0 if all is well, 1 if output could not be written,\n"
           "2 for a mistake on the command line.\n";
}
