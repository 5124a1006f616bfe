#include "names/crescent.h"

#include "names/translate.h"

namespace names {

CrescentWords crescentwords(const Language& language) {
    auto words = [&](Key key) { return translate(language, key); };
    return {
        words("Conjunction"_msg),
        words("Evening of %s, %s"_msg),
        words("Sunset"_msg),
        words("Moonset"_msg),
        words("Lag %d min"_msg),
        words("Age"_msg),
        words("Altitude"_msg),
        words("Elongation"_msg),
        words("V %s, %s"_msg),
        {words("visible to the eye"_msg), words("visible in perfect conditions"_msg),
         words("with optical aid only"_msg), words("not visible"_msg)},
        words("no crescent: the Moon sets first"_msg),
        words("no crescent: before the conjunction"_msg),
        words("the Sun does not set"_msg),
        words("no crescent at any of the country's province centres"_msg),
        words("Best seen in %s"_msg),
        words("%s, by the calendar"_msg),
        words("%s, by the sky"_msg),
        words("%s, by the calendar and by the sky"_msg),
        words("decimal separator\004."_msg),
    };
}

std::string_view zoneword(const CrescentWords& words, sky::Visibility zone) {
    return words.zones[static_cast<std::size_t>(zone)];
}

} // namespace names
