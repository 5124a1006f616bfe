// The command line, read with getopt_long. Without arguments the program
// is the interactive menu; with them it writes one view and ends, in the
// manner of GNU tools (see --help and the manual).
#pragma once

#include "app/settings.h"
#include "calendar/holidays.h"
#include "console/bidi.h"
#include "console/console.h"
#include "names/language.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Request {
    enum class Kind {
        menu,        // no arguments
        calendar,    // a year, or months around one
        holidays,    // the country's holidays of a span (a year, months, a day), one a line
        events,      // the holidays, the occasions and the user's own days of a span
        agenda,      // today and the days after it that have something
        dates,       // a date, or a file of them, each written in a format (and calendar)
        nowruz,      // the moment of the March equinox that begins a year
        times,       // a day's times of prayer at a place (a month's: calendar with `times`)
        crescent,    // the young Moon that begins the lunar month after a day, at a place
        diff,        // the days from one date to another, and the same in years, months and days
        interactive, // browse months on the terminal, and pick a date
        help,        // usage on standard output
        version,     // name and version on standard output
        usage,       // a mistake on the command line: error says which
    };
    Kind kind = Kind::menu;
    std::string error; // for Kind::usage, without the program's name

    // Which months: a whole year, or a month with `before` months before
    // it and `after` after it: a view's of the calendar its dates are read
    // in (-G, --from-lunar), the others' solar. A year or month left unset
    // is today's.
    bool wholeyear = false;
    std::optional<int> year;
    std::optional<int> month;
    int before = 0, after = 0;
    bool oneday = false; // a list of the day of `date` alone

    // How they are shown.
    bool longlayout = false;                   // the menu's tab layout
    bool gregorian = false;                    // Gregorian days too
    bool lunar = false;                        // -H: lunar Hijri days too
    bool dayofyear = false;                    // -j
    bool weeknumbers = false;                  // -w
    const console::BidiName* bidi = nullptr;   // --bidi, --visual; none: TAQVIM_BIDI, auto
    const names::Language* language = nullptr; // none: the locale's
    console::Colour colour = console::Colour::automatic;
    const holidays::Country* country = nullptr; // none: the locale's
    std::optional<lunar::Count> lunarmonths;    // none: the settings file's, else iran
    bool ics = false;                           // --holidays, --events as iCalendar
    std::optional<NotesWhen> notes;             // none: the settings file's, else auto
    int agendadays = 7;                         // --agenda: the days after today it looks at

    // Dates. With a view, `date` is the day taken as today.
    std::optional<std::string> date;      // as written: a day, or today, yesterday, tomorrow
    std::optional<std::string> format;    // after the '+'
    std::optional<std::string> file;      // -f: a date a line; "-" is standard input
    bool fromgregorian = false;           // -G: dates given are Gregorian
    bool fromlunar = false;               // --from-lunar: dates given are lunar Hijri
    std::optional<std::string> reference; // -r: the modification time of this file
    bool utc = false;                     // -u: UTC is the local time
    std::optional<std::string> until;     // --diff's second DATE, as written; none: today
    bool json = false;                    // --json: a JSON object a line instead of text

    // The times of prayer (-t): a day's, or with a month a table of them.
    bool times = false;
    std::optional<std::string> at, city; // the place, as written (app/place.h)
    std::optional<std::string> method;   // --method: a name of prayer::methods()
    std::optional<std::string> asr;      // --asr: standard or hanafi
    // -i starts at `date` when given, else at `month` of `year`, either
    // of them today's when unset.
};

Request parseargs(std::span<const std::string_view> args);

// Usage text for --help in a language, in logical order (in a
// right-to-left one each line led by RIGHT-TO-LEFT MARK), and the
// --version text for a version number.
std::string usagetext(const names::Language& language);
std::string versiontext(std::string_view version);
