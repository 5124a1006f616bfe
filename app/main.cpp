// taqvim: without arguments, asks for the weekday on which a year begins
// and prints the twelve months of that common Iranian solar year; with
// them, runs what they ask for (args.h): a year's or a month's real
// calendar, dates, a list of days, the new year's moment or the browser.

#include "app/agenda.h"
#include "app/args.h"
#include "app/browse.h"
#include "app/crescent.h"
#include "app/dates.h"
#include "app/diff.h"
#include "app/language.h"
#include "app/lists.h"
#include "app/lunarmonths.h"
#include "app/menu.h"
#include "app/nowruz.h"
#include "app/output.h"
#include "app/times.h"
#include "app/version.h"
#include "app/views.h"
#include "console/console.h"
#include "layout/tab.h"
#include "names/translate.h"

#include <cstdlib>
#include <ctime>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view errorline = " Error This Number !! ";
constexpr std::string_view endbanner = "                    <<  END !!  >>    ";

constexpr std::int16_t saturday = 1, friday = 7;

// Where the shell's prompt goes after Exit: below the box, not in it.
constexpr short belowboxcol = 1, belowboxrow = 23;

int menu() {
    console::clrscr();
    std::int16_t day = showmenu();
    if (day < saturday) { // Exit, and any number below it
        console::gotoxy(belowboxcol, belowboxrow);
        return console::finish();
    }
    console::clrscr();
    if (day > friday) {
        console::out << errorline;
    } else {
        layout::printyear(console::out, day);
        console::out << endbanner;
    }
    console::getch();     // any key ends the program; which one is not looked at
    console::freshline(); // so that the prompt is not glued to the last line
    return console::finish();
}

// Runs a request other than the menu; returns the exit status.
int runrequest(const Request& r) {
    if (r.utc) { // as date -u: every local time is UTC's
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    usemonths(r);
    switch (r.kind) {
    case Request::Kind::usage:
        failedusage(r.error);
        return 2;
    case Request::Kind::help: {
        const names::Language& language = helplanguage(r);
        writetext(layout::Styled{usagetext(language), {}}, language, r.bidi);
        return 0;
    }
    case Request::Kind::version:
        console::out << versiontext(taqvimversion);
        return 0;
    case Request::Kind::calendar:
        return r.times ? runtimes(r) : runcalendar(r);
    case Request::Kind::times:
        return runtimes(r);
    case Request::Kind::holidays:
    case Request::Kind::events:
        return runlist(r);
    case Request::Kind::agenda:
        return runagenda(r);
    case Request::Kind::dates:
        return rundates(r);
    case Request::Kind::nowruz:
        return runnowruz(r);
    case Request::Kind::crescent:
        return runcrescent(r);
    case Request::Kind::diff:
        return rundiff(r);
    case Request::Kind::interactive:
        return runbrowser(r);
    case Request::Kind::menu:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Memory that cannot be had ends the run in words, after what was
    // written, wherever it is asked for.
    std::set_new_handler(console::outofmemory);
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    Request request = parseargs(args);
    usemessages(request);
    if (request.kind == Request::Kind::menu) {
        console::Session session(console::Mode::screen);
        return menu();
    }
    console::Session session(console::Mode::text);
    int status = runrequest(request);
    int written = console::finish();
    return status != 0 ? status : written;
}
