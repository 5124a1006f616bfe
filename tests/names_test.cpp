// The names against CLDR as ICU gives them, and the reading of month names
// people type.

#include "names/language.h"
#include "names/monthname.h"
#include "names/text.h"
#include "oracle.h"

#include <gtest/gtest.h>
#include <set>
#include <unicode/dtfmtsym.h>

namespace {

using oracle::icunames;
using oracle::Names;

std::vector<std::string> strings(std::span<const std::string_view> names) {
    return {names.begin(), names.end()};
}

struct Source {
    const char* code;
    const char* locale; // CLDR's
};

class Language : public testing::TestWithParam<Source> {};

TEST_P(Language, NamesAreCldrs) {
    const names::Language* l = names::findlanguage(GetParam().code);
    ASSERT_NE(l, nullptr);
    std::string locale = GetParam().locale;
    EXPECT_EQ(strings(l->months), icunames(locale + "@calendar=persian", Names::months));
    EXPECT_EQ(strings(l->weekdays), icunames(locale + "@calendar=persian", Names::weekdays));
    EXPECT_EQ(strings(l->gregorianshort),
              icunames(locale + "@calendar=gregorian", Names::standaloneshortmonths));
    EXPECT_EQ(strings(l->gregorian), icunames(locale + "@calendar=gregorian", Names::months));
    // Pashto's lunar names are not CLDR's (language.cpp says whose they are).
    if (l->code != "ps") {
        EXPECT_EQ(strings(l->lunar), icunames(locale + "@calendar=islamic-civil", Names::months));
        EXPECT_EQ(strings(l->lunarshort),
                  icunames(locale + "@calendar=islamic-civil", Names::shortmonths));
    }
    EXPECT_EQ(std::set<std::string_view>(l->lunar.begin(), l->lunar.end()).size(), 12u);
    // The weekday line: CLDR's narrow forms where they tell the days apart
    // (fa, fa_AF), else a prefix of the whole name (en: two letters, as cal
    // writes them; ps, whose CLDR data has no narrow forms of its own).
    std::vector<std::string> narrow = icunames(locale + "@calendar=persian", Names::narrowweekdays);
    bool distinct = std::set<std::string>(narrow.begin(), narrow.end()).size() == 7;
    std::vector<std::string> wide = icunames(locale + "@calendar=persian", Names::weekdays);
    for (std::size_t k = 0; k < 7; ++k) {
        std::string shortname(l->weekdayshort[k]);
        if (distinct && l->righttoleft)
            EXPECT_EQ(shortname, narrow[k]);
        else
            EXPECT_TRUE(wide[k].starts_with(shortname)) << shortname << " of " << wide[k];
        EXPECT_LE(names::displaywidth(shortname), 2) << shortname;
    }
    EXPECT_EQ(std::set<std::string_view>(l->weekdayshort.begin(), l->weekdayshort.end()).size(),
              7u);
    // %p's words are CLDR's day periods.
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(locale.c_str()), status);
    ASSERT_TRUE(U_SUCCESS(status));
    int32_t count = 0;
    const icu::UnicodeString* periods = symbols.getAmPmStrings(count);
    ASSERT_EQ(count, 2);
    for (std::size_t k = 0; k < 2; ++k) {
        std::string cldr;
        periods[k].toUTF8String(cldr);
        EXPECT_EQ(l->dayperiods[k], cldr) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cldr, Language,
                         testing::Values(Source{"en", "en"}, Source{"fa", "fa"},
                                         Source{"prs", "fa_AF"}, Source{"ps", "ps"}),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(Language, FromTheLocalesName) {
    for (auto [locale, code] :
         {std::pair{"fa_IR.UTF-8", "fa"}, std::pair{"fa", "fa"}, std::pair{"fa_AF.UTF-8", "prs"},
          std::pair{"prs_AF", "prs"}, std::pair{"ps_AF.UTF-8", "ps"}, std::pair{"ps", "ps"},
          std::pair{"en_US.UTF-8", "en"}, std::pair{"C", "en"}, std::pair{"", "en"},
          std::pair{"fr_FR", "en"}, std::pair{"fax", "en"}, std::pair{"pst", "en"}})
        EXPECT_EQ(names::localelanguage(locale).code, code) << locale;
}

TEST(MonthName, AsPeopleTypeIt) {
    struct Case {
        const char* typed;
        std::optional<int> month;
    };
    for (Case c : std::initializer_list<Case>{
             {"Farvardin", 1},
             {"dey", 10},
             {"DEY", 10},
             {"Ordibehest", 2},
             {"ordi", 2},
             {"Khordaad", 3},
             {"Mordaad", 5},
             {"Aabaan", 8},
             {"Aazar", 9},
             {"esf", 12},
             {"Hamal", 1},
             {"hut", 12},
             {"\u062f\u06cc", 10},                  // دی
             {"\u0627\u0633\u0641", 12},            // اسف, a prefix
             {"\u0633\u0646\u0628\u0644\u0647", 6}, // سنبله, without its hamza
             {"\u0644\u064a\u0646\u062f\u06cd", 9}, // لیندۍ with an Arabic yeh
             {"\u06a9\u0628", 12},                  // کب, Pashto's Esfand
             {"Fa", std::nullopt},                  // too short for a prefix
             {"Farvarding", std::nullopt},
             {"", std::nullopt},
             {"13", std::nullopt},
         })
        EXPECT_EQ(names::monthnumber(c.typed), c.month) << c.typed;
}

// A Gregorian month by the names CLDR gives every locale, wide and short,
// in the forms of a date and alone; and as people type them.
TEST(MonthName, GregorianByAnyLanguagesName) {
    for (const char* locale : {"en", "fa", "fa_AF", "ps"})
        for (Names kind : {Names::months, Names::shortmonths, Names::standaloneshortmonths}) {
            std::vector<std::string> names =
                icunames(std::string(locale) + "@calendar=gregorian", kind);
            ASSERT_EQ(names.size(), 12u) << locale;
            for (std::size_t m = 0; m < names.size(); ++m)
                EXPECT_EQ(names::gregorianmonthnumber(names[m]), static_cast<int>(m) + 1)
                    << locale << ": " << names[m];
        }
    struct Case {
        const char* typed;
        std::optional<int> month;
    };
    for (Case c : std::initializer_list<Case>{
             {"december", 12},
             {"DEC", 12},
             {"Sept", 9},
             {"mar", 3},
             {"Ju", std::nullopt},  // June or July
             {"Dey", std::nullopt}, // a solar month
             {"Muharram", std::nullopt},
             {"12", std::nullopt},
             {"", std::nullopt},
         })
        EXPECT_EQ(names::gregorianmonthnumber(c.typed), c.month) << c.typed;
}

TEST(Text, WidthIsColumnsNotBytes) {
    EXPECT_EQ(names::displaywidth("Esfand"), 6);
    EXPECT_EQ(names::displaywidth("\u0633\u0646\u0628\u0644\u0647\u0654"), 5); // hamza above: none
    EXPECT_EQ(names::displaywidth("\u200f\u06f1\u06f4"), 2);                   // RLM: none
    EXPECT_EQ(names::displaywidth("\u0633\u0647\u200c\u0634"), 3);             // ZWNJ: none
    EXPECT_EQ(names::number(1404, names::persiandigits), "\u06f1\u06f4\u06f0\u06f4");
    EXPECT_EQ(names::number(7, names::asciidigits, 2), "07");
}

TEST(Text, AbbreviationsCountCharactersNotBytes) {
    EXPECT_EQ(names::firstcharacters("Farvardin", 3), "Far");
    EXPECT_EQ(names::firstcharacters("Фарв", 3), "Фар"); // Фарв
    EXPECT_EQ(names::firstcharacters("محرم", 3), "محر"); // محرم
    EXPECT_EQ(names::firstcharacters("Tir", 5), "Tir");
    EXPECT_EQ(names::firstcharacters("Ù", 3), "Ù"); // a cut character stays whole, or none
    EXPECT_EQ(names::abbreviated("Ordibehesht", names::english()), "Ord");
    EXPECT_EQ(names::abbreviated("محرم", *names::findlanguage("fa")), "محرم");
}

// What fits a number of columns, as -i cuts its lines to the window: whole
// characters, a mark taking no column, and the room that is left.
TEST(Text, CutsToColumnsKeepCharactersWhole) {
    struct Case {
        std::string_view text;
        int width;
        std::string_view start, end;
        int left;
    };
    for (const Case& c : {
             Case{"Esfand", 3, "Esf", "and", 0},
             Case{"Tir", 10, "Tir", "Tir", 7},
             Case{"Tir", 0, "", "", 0},
             Case{"\u0645\u062d\u0631\u0645", 2, "\u0645\u062d", "\u0631\u0645", 0}, // محرم
             Case{"\u0647\u0654x", 2, "\u0647\u0654x", "\u0647\u0654x", 0}, // hamza above: none
             Case{"x\u0647\u0654", 1, "x", "\u0647\u0654", 0},
         }) {
        int room = c.width;
        EXPECT_EQ(names::firstcolumns(c.text, room), c.start) << c.text << " " << c.width;
        EXPECT_EQ(room, c.left) << c.text << " " << c.width;
        room = c.width;
        EXPECT_EQ(names::lastcolumns(c.text, room), c.end) << c.text << " " << c.width;
        EXPECT_EQ(room, c.left) << c.text << " " << c.width;
    }
}

} // namespace
