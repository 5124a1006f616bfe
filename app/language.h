// The language a run writes in: the one asked for, else the locale's.
#pragma once

#include "app/args.h"
#include "names/language.h"

// -L or -p; else LC_ALL, else LC_TIME, else LANG. Where the output is a
// terminal known to draw no right-to-left text, a language from the
// locale gives way to English.
const names::Language& languageof(const Request& request);

// The locale's name the texts follow: LC_ALL, else LC_TIME, else LANG, as
// the run began; empty for none.
std::string_view localename();

// The language of the messages as the locale gives it, in gettext's order:
// the first language of LANGUAGE's list that taqvim has, unless the locale
// is C or unset (gettext then ignores LANGUAGE), else LC_ALL, else
// LC_MESSAGES, else LANG. For messages bound for a terminal (`terminal`)
// that draws no right-to-left text, a right-to-left one gives way to
// English, as the views' language does.
const names::Language& localemessages(bool terminal);

// The language of --help, a message on standard output: -L's or -p's,
// else the locale's as for the messages (localemessages), English on a
// terminal that draws no right-to-left text.
const names::Language& helplanguage(const Request& request);

// The run's messages on standard error (app/output.h): in the language of
// -L or -p when given, else the locale's; a mistake on the command line in
// the locale's alone, since -L itself may be the mistake. Their order is
// standard error's own: --bidi's, else the environment's on a terminal,
// else logical.
void usemessages(const Request& request);
