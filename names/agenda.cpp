#include "names/agenda.h"

#include "names/translate.h"

namespace names {

std::string agendaday(const Language& language, std::string_view date, long away) {
    // The date is put in as it is written, as the words around it are.
    if (away == 0)
        return message(language, "%s, today"_msg, {laidout(date)});
    if (away == 1)
        return message(language, "%s, tomorrow"_msg, {laidout(date)});
    return message(language, "%s, in %d days"_msg, {laidout(date), away});
}

} // namespace names
