#include "names/language.h"

namespace names {

namespace {

constexpr std::array<Language, 4> table{{
    // English: weekday initials of two letters, as cal writes them; %a and
    // %b the first three.
    {"en",
     false,
     asciidigits,
     3,
     "en",
     {"Farvardin", "Ordibehesht", "Khordad", "Tir", "Mordad", "Shahrivar", "Mehr", "Aban", "Azar",
      "Dey", "Bahman", "Esfand"},
     {"Sa", "Su", "Mo", "Tu", "We", "Th", "Fr"},
     {"Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"January", "February", "March", "April", "May", "June", "July", "August", "September",
      "October", "November", "December"},
     {"Muharram", "Safar", "Rabiʻ I", "Rabiʻ II", "Jumada I", "Jumada II", "Rajab", "Shaʻban",
      "Ramadan", "Shawwal", "Dhuʻl-Qiʻdah", "Dhuʻl-Hijjah"},
     {"Muh.", "Saf.", "Rab. I", "Rab. II", "Jum. I", "Jum. II", "Raj.", "Sha.", "Ram.", "Shaw.",
      "Dhuʻl-Q.", "Dhuʻl-H."},
     {"AM", "PM"},
     "%a %-d %b %Y %H:%M:%S",
     "%Y/%m/%d",
     "%H:%M:%S",
     {"under each day: ", {"solar", "Gregorian", "lunar"}, ", "}},
    // Persian, as in Iran.
    {"fa",
     true,
     persiandigits,
     0,
     "fa",
     {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر", "آبان", "آذر", "دی", "بهمن",
      "اسفند"},
     {"ش", "ی", "د", "س", "چ", "پ", "ج"},
     {"شنبه", "یکشنبه", "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنجشنبه", "جمعه"},
     {"ژانویه", "فوریه", "مارس", "آوریل", "مه", "ژوئن", "ژوئیه", "اوت", "سپتامبر", "اکتبر",
      "نوامبر", "دسامبر"},
     {"ژانویهٔ", "فوریهٔ", "مارس", "آوریل", "مهٔ", "ژوئن", "ژوئیهٔ", "اوت", "سپتامبر", "اکتبر",
      "نوامبر", "دسامبر"},
     {"محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول",
      "جمادی‌الثانی", "رجب", "شعبان", "رمضان", "شوال", "ذیقعدهٔ", "ذیحجهٔ"},
     {"محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول",
      "جمادی‌الثانی", "رجب", "شعبان", "رمضان", "شوال", "ذیقعدهٔ", "ذیحجهٔ"},
     {"قبل‌ازظهر", "بعدازظهر"},
     "%A %-d %B %Y %H:%M:%S",
     "%Y/%m/%d",
     "%H:%M:%S",
     {"زیر هر روز: ", {"خورشیدی", "میلادی", "قمری"}, "، "}},
    // Dari, as in Afghanistan (CLDR fa_AF): its own month names, and its
    // solar calendar shamsi.
    {"prs",
     true,
     persiandigits,
     0,
     "fa",
     {"حمل", "ثور", "جوزا", "سرطان", "اسد", "سنبلهٔ", "میزان", "عقرب", "قوس", "جدی", "دلو", "حوت"},
     {"ش", "ی", "د", "س", "چ", "پ", "ج"},
     {"شنبه", "یکشنبه", "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنجشنبه", "جمعه"},
     {"جنوری", "فبروری", "مارچ", "اپریل", "می", "جون", "جولای", "اگست", "سپتمبر", "اکتوبر", "نومبر",
      "دسمبر"},
     {"جنوری", "فبروری", "مارچ", "اپریل", "می", "جون", "جولای", "اگست", "سپتمبر", "اکتوبر", "نومبر",
      "دسمبر"},
     {"محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول",
      "جمادی‌الثانی", "رجب", "شعبان", "رمضان", "شوال", "ذیقعدهٔ", "ذیحجهٔ"},
     {"محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول",
      "جمادی‌الثانی", "رجب", "شعبان", "رمضان", "شوال", "ذیقعدهٔ", "ذیحجهٔ"},
     {"قبل‌ازظهر", "بعدازظهر"},
     "%A %-d %B %Y %H:%M:%S",
     "%Y/%m/%d",
     "%H:%M:%S",
     {"زیر هر روز: ", {"شمسی", "میلادی", "قمری"}, "، "}},
    // Pashto: CLDR has no narrow weekday forms, and its short ones are the
    // whole words; their first two letters tell the seven apart (the first
    // letter alone would not: Monday and Tuesday both begin with د).
    // CLDR's lunar month names are poor here (جماعه for Jumada I, Latin
    // numerals in ربيع II): these are the names Afghan Pashto writing uses,
    // as Sayed Raqib Hashimi lists them ("د کال تعین او اړول", Tolafghan,
    // 2 January 2016), the Dari spelling without the Persian ezafe. CLDR
    // names the calendars after peoples (فارسي جنتري); the legend has the
    // words Afghan Pashto writing uses for them: lamriz, miladi, qamari.
    {"ps",
     true,
     persiandigits,
     0,
     "fa",
     {"وری", "غویی", "غبرگولی", "چنگاښ", "زمری", "وږی", "تله", "لړم", "لیندۍ", "مرغومی", "سلواغه",
      "کب"},
     {"او", "يو", "دو", "در", "څل", "پي", "جم"},
     {"اونۍ", "يونۍ", "دونۍ", "درېنۍ", "څلرنۍ", "پينځنۍ", "جمعه"},
     {"جنوري", "فبروري", "مارچ", "اپریل", "مۍ", "جون", "جولای", "اګست", "سپتمبر", "اکتوبر", "نومبر",
      "دسمبر"},
     {"جنوري", "فبروري", "مارچ", "اپریل", "مۍ", "جون", "جولای", "اګست", "سېپتمبر", "اکتوبر",
      "نومبر", "دسمبر"},
     {"محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول",
      "جمادی‌الثانی", "رجب", "شعبان", "رمضان", "شوال", "ذیقعده", "ذیحجه"},
     {"محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول",
      "جمادی‌الثانی", "رجب", "شعبان", "رمضان", "شوال", "ذیقعده", "ذیحجه"},
     {"غ.م.", "غ.و."},
     "%A %-d %B %Y %H:%M:%S",
     "%Y/%m/%d",
     "%H:%M:%S",
     {"د هرې ورځې لاندې: ", {"لمریز", "میلادي", "قمري"}, "، "}},
}};

// English in Afghanistan: the solar months by the names of Afghanistan's
// official calendar, the Arabic names of the signs of the zodiac that the
// Dari entry writes (CLDR's fa_AF), romanized letter for letter without
// diacritics as English writing in Afghanistan has them and as the
// manual's holiday list spells them (Sawr, not Saur; Sunbula, not
// Sonbola). %b is their first three letters, as for Iran's months.
constexpr Language afghanenglish = [] {
    Language l = table[0];
    l.months = {"Hamal", "Sawr",  "Jawza", "Saratan", "Asad", "Sunbula",
                "Mizan", "Aqrab", "Qaws",  "Jadi",    "Dalw", "Hut"};
    return l;
}();

struct Variant {
    const Language* language;
    std::string_view country;
    const Language* written;
};
constexpr std::array<Language, 1> variantlanguages{afghanenglish};
constexpr std::array<Variant, 1> varianttable{{{&table[0], "AF", &variantlanguages[0]}}};

bool startswith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

std::span<const Language> languages() {
    return table;
}

const Language& english() {
    return table[0];
}

std::span<const Language> variants() {
    return variantlanguages;
}

const Language& incountry(const Language& language, std::string_view country) {
    for (const Variant& v : varianttable)
        if (v.language == &language && v.country == country)
            return *v.written;
    return language;
}

const Language* findlanguage(std::string_view name) {
    for (const Language& l : table)
        if (name == l.code)
            return &l;
    // fa_AF before fa: the longer name decides.
    if (startswith(name, "fa_AF") || startswith(name, "prs"))
        return findlanguage("prs");
    if (name == "fa" || startswith(name, "fa_") || startswith(name, "fa."))
        return findlanguage("fa");
    if (name == "ps" || startswith(name, "ps_") || startswith(name, "ps."))
        return findlanguage("ps");
    if (name == "en" || startswith(name, "en_") || startswith(name, "en."))
        return &english();
    return nullptr;
}

const Language& localelanguage(std::string_view locale) {
    const Language* l = findlanguage(locale);
    return l != nullptr ? *l : english();
}

} // namespace names
