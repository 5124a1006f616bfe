// The words of --agenda in a language, from the messages' catalogues
// (names/translate.h): a day's date and how far it is from the first.
#pragma once

#include "names/language.h"

#include <string>
#include <string_view>

namespace names {

// "Saturday 1 Farvardin 1405, today", "…, tomorrow", "…, in 3 days": the
// date as it is written (-d's), and `away` days from the first (0 today).
std::string agendaday(const Language& language, std::string_view date, long away);

} // namespace names
