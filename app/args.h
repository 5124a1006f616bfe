// The command line. Without arguments the program is the interactive
// menu; with them it writes one calendar view and ends, in the manner of
// GNU tools (see --help and the manual).
#pragma once

#include <span>
#include <string>
#include <string_view>

struct Request {
    enum class Kind {
        menu,    // no arguments
        year,    // a year's twelve months
        month,   // one month of a year
        help,    // usage on standard output
        version, // name and version on standard output
        usage,   // a mistake on the command line: error says which
    };
    Kind kind = Kind::menu;
    bool current = false; // the year or month is today's, so year and month are unset
    int year = 0;
    int month = 0;
    bool gregorian = false;
    std::string error; // for Kind::usage, without the program's name
};

Request parseargs(std::span<const std::string_view> args);

// Usage text for --help.
std::string usagetext();
