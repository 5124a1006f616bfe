// The command line's options, one table: each option's names, its
// argument, its line of --help, its paragraph of the manual, what the bash
// completion offers after it, and its group. getopt_long's arrays are
// made from it when the program is compiled, --help at run time; the
// manual's OPTIONS section and the completion at build time
// (scripts/gendocs.cpp).
//
// Adding an option is adding an entry here and, in args.cpp, what it sets.
#pragma once

#include "names/translate.h"

#include <getopt.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace options {

enum class Argument { none, required, optional };

// What the completion offers for an option's argument.
enum class Values {
    none,      // nothing: a number, or free text
    words,     // the option's `words`
    files,     // file names
    languages, // the codes of names::languages()
    dates,     // a DATE's first word: the option's `words`, the weekdays and the month names
};

// Groups say what kind of thing an option changes; --help and the manual
// keep the table's order.
enum class Group {
    view,    // which months, or which view
    look,    // how a view looks
    text,    // language and colour
    dates,   // dates and their formats
    request, // a request of its own: holidays, the new year
    info,    // help and version
};

struct Option {
    int id;                   // what getopt_long returns: the short letter, or a number past 255
    std::string_view name;    // the long form without "--"; empty for +FORMAT, which is an operand
    char letter;              // the short form, or 0
    Argument argument;        // of the long form; a short form takes one only when it is required
    std::string_view argname; // as --help writes it: N, LANG; the manual writes it in lower case
    Group group;
    // The --help text after the option's column, a key of the messages'
    // catalogues; each '\n' begins a line indented under it. Empty: not
    // listed (an alias).
    names::Key help;
    std::string_view manual; // roff, the paragraph under the option's heading
    Values values = Values::none;
    std::string_view words = {}; // for Values::words, separated by blanks
};

// Ids of the options without a short form.
enum : int {
    colour = 256,
    visual,
    bidi,
    holidays,
    nowruz,
    fromlunar,
    events,
    country,
    ics,
    rfc3339,
    city,
    at,
    method,
    asr,
    crescent,
    lunarmonths,
    notes,
    diff,
    json,
    format, // +FORMAT: not an option to getopt, but listed as one
};

std::span<const Option> table();

// The entry of an id, or of a long name; nullptr for none.
const Option* byid(int id);
const Option* byname(std::string_view name);

// getopt_long's short option string and its array of long options, ended
// by the zero entry it wants.
std::string_view shortoptions();
std::span<const option> longoptions();

// The options' lines of --help in a language: in a right-to-left one the
// options isolated, so that they read as typed, and their column on the
// right.
std::string helplines(const names::Language& language);

} // namespace options
