#include "names/crescent.h"

namespace names {

namespace {

constexpr CrescentWords inenglish{
    "Conjunction",
    {"Evening of ", ""},
    "Sunset",
    "Moonset",
    "Lag",
    "min",
    "Age",
    "Altitude",
    "Elongation",
    {"visible to the eye", "visible in perfect conditions", "with optical aid only", "not visible"},
    "no crescent: the Moon sets first",
    "no crescent: before the conjunction",
    "the Sun does not set",
    "no crescent at any of the country's province centres",
    {"Best seen in ", ""},
    "by the calendar",
    "by the sky",
    "by the calendar and by the sky",
    ", ",
    ".",
};

// The words of Iran's own reports on the crescent: مقارنه, مکث ماه, سن ماه.
constexpr CrescentWords persian{
    "مقارنه",
    {"شامگاه ", ""},
    "غروب آفتاب",
    "غروب ماه",
    "مکث ماه",
    "دقیقه",
    "سن ماه",
    "ارتفاع",
    "جدایی",
    {"با چشم غیرمسلح دیده می‌شود",
     "در شرایط جوی عالی با چشم دیده می‌شود",
     "تنها با ابزار نوری دیده می‌شود", "دیده نمی‌شود"},
    "هلالی نیست: ماه پیش از خورشید غروب می‌کند",
    "هلالی نیست: پیش از مقارنه",
    "خورشید غروب نمی‌کند",
    "در هیچ‌یک از مراکز استان‌ها هلالی نیست",
    {"بهترین رؤیت در ", ""},
    "به حساب تقویم",
    "به حساب آسمان",
    "به حساب تقویم و به حساب آسمان",
    "، ", // ARABIC COMMA
    "٫",  // ARABIC DECIMAL SEPARATOR
};

// Dari: the Sun is آفتاب, an age عمر, and the places the provinces'
// (ولایات) centres.
constexpr CrescentWords dari{
    "مقارنه",
    {"شام ", ""},
    "غروب آفتاب",
    "غروب ماه",
    "مکث ماه",
    "دقیقه",
    "عمر ماه",
    "ارتفاع",
    "جدایی",
    {"با چشم دیده می‌شود",
     "در هوای بسیار صاف با چشم دیده می‌شود",
     "تنها با دوربین دیده می‌شود", "دیده نمی‌شود"},
    "هلال نیست: ماه پیش از آفتاب غروب می‌کند",
    "هلال نیست: پیش از مقارنه",
    "آفتاب غروب نمی‌کند",
    "در هیچ‌یک از مراکز ولایات هلال نیست",
    {"بهترین رؤیت در ", ""},
    "به حساب تقویم",
    "به حساب آسمان",
    "به حساب تقویم و به حساب آسمان",
    "، ",
    "٫",
};

// Pashto puts "د" before a name and the word it qualifies after it.
constexpr CrescentWords pashto{
    "مقارنه",
    {"د ", " ماښام"},
    "لمر لوېده",
    "سپوږمۍ لوېده",
    "ځنډ",
    "دقیقې",
    "عمر",
    "لوړوالی",
    "واټن",
    {"په سترګو لیدل کېږي", "په ډېره صافه هوا کې په سترګو لیدل کېږي", "یوازې په دوربین لیدل کېږي",
     "نه لیدل کېږي"},
    "هلال نشته: سپوږمۍ تر لمر مخکې لوېږي",
    "هلال نشته: تر مقارنې مخکې",
    "لمر نه لوېږي",
    "د هېواد په هېڅ ولایتي مرکز کې هلال نشته",
    {"تر ټولو ښه لید په ", " کې"},
    "د تقویم له مخې",
    "د اسمان له مخې",
    "د تقویم او اسمان له مخې",
    "، ",
    "٫",
};

} // namespace

const CrescentWords& crescentwords(const Language& language) {
    return bylanguage(language, inenglish, persian, dari, pashto);
}

std::string_view zoneword(const CrescentWords& words, sky::Visibility zone) {
    return words.zones[static_cast<std::size_t>(zone)];
}

} // namespace names
