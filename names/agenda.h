// The words of --agenda in each language: how far a day is from today.
#pragma once

#include "names/language.h"

#include <string_view>

namespace names {

struct AgendaWords {
    std::string_view today, tomorrow;
    std::string_view inbefore, inafter; // around a number of days: "in 3 days"
    std::string_view comma;             // between a date and its distance, with its blank
};

const AgendaWords& agendawords(const Language& language);

} // namespace names
