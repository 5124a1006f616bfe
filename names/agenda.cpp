#include "names/agenda.h"

namespace names {

namespace {

constexpr AgendaWords inenglish{"today", "tomorrow", "in ", " days", ", "};
constexpr AgendaWords persian{"امروز", "فردا", "", " روز دیگر", "، "};
constexpr AgendaWords dari{"امروز", "فردا", "", " روز بعد", "، "};
// Pashto puts "په" before the number and "کې" after its days.
constexpr AgendaWords pashto{"نن", "سبا", "په ", " ورځو کې", "، "};

} // namespace

const AgendaWords& agendawords(const Language& language) {
    return bylanguage(language, inenglish, persian, dari, pashto);
}

} // namespace names
