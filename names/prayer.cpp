#include "names/prayer.h"

namespace names {

namespace {

constexpr PrayerWords inenglish{
    {"Fajr", "Sunrise", "Dhuhr", "Asr", "Sunset", "Maghrib", "Isha", "Midnight"},
    "by the middle of the night: the Sun does not reach the method's angle",
    "the Sun does not rise or does not set",
    "by the local time zone",
    "Day"};

constexpr PrayerWords persian{{"اذان صبح", "طلوع آفتاب", "اذان ظهر", "عصر", "غروب آفتاب",
                               "اذان مغرب", "عشا", "نیمه‌شب شرعی"},
                              "به قاعدهٔ نیمهٔ شب: خورشید به زاویهٔ این روش "
                              "نمی‌رسد",
                              "خورشید طلوع یا غروب نمی‌کند",
                              "از منطقهٔ زمانی",
                              "روز"};

// Dari: Maghrib is the evening's (shaam) and Isha khoftan, as Afghan
// timetables name them.
constexpr PrayerWords dari{
    {"اذان صبح", "طلوع آفتاب", "اذان ظهر", "عصر", "غروب آفتاب", "اذان شام", "خفتن",
     "نیمه‌شب شرعی"},
    "به قاعدهٔ نیمهٔ شب: آفتاب به زاویهٔ این روش نمی‌رسد",
    "آفتاب طلوع یا غروب نمی‌کند",
    "از منطقهٔ زمانی",
    "روز"};

constexpr PrayerWords pashto{
    {"سهار", "لمر خاته", "ماسپښین", "مازدیګر", "لمر لوېده", "ماښام", "ماسخوتن", "نیمه شپه"},
    "د شپې د نیمایي له مخې: لمر د دې طریقې زاویې ته نه رسېږي",
    "لمر نه راخېژي یا نه لوېږي",
    "د ځایي وخت له سیمې",
    "ورځ"};

} // namespace

const PrayerWords& prayerwords(const Language& language) {
    return bylanguage(language, inenglish, persian, dari, pashto);
}

} // namespace names
