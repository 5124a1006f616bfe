#include "names/prayer.h"

#include "names/translate.h"

namespace names {

namespace {

constexpr std::array<Key, 8> times{"Fajr"_msg,   "Sunrise"_msg, "Dhuhr"_msg, "Asr"_msg,
                                   "Sunset"_msg, "Maghrib"_msg, "Isha"_msg,  "Midnight"_msg};

} // namespace

PrayerWords prayerwords(const Language& language) {
    PrayerWords w;
    for (std::size_t k = 0; k < times.size(); ++k)
        w.times[k] = translate(language, times[k]);
    w.estimated = translate(
        language, "by the middle of the night: the Sun does not reach the method's angle"_msg);
    w.none = translate(language, "the Sun does not rise or does not set"_msg);
    w.guessed = translate(language, "by the local time zone"_msg);
    w.day = translate(language, "Day"_msg);
    return w;
}

} // namespace names
