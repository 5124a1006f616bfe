// The red days and the occasions: Iran's holidays of 1404 against its
// official calendar, Afghanistan's lunar ones against ICU's islamic-civil,
// Chaharshanbe Suri in years that end on a Tuesday and years that do not,
// the rules' edges (a day a month lacks, a lunar day twice in a solar
// year), the user's events file line by line, and every day's names.

#include "app/events.h"
#include "calendar/holidays.h"
#include "calendar/solar.h"
#include "names/holidays.h"
#include "names/language.h"
#include "oracle.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <unicode/ucal.h>

namespace {

using namespace std::chrono;
using holidays::Id;

const holidays::Country& country(std::string_view code) {
    const holidays::Country* c = holidays::findcountry(code);
    if (c == nullptr)
        throw std::runtime_error("no country " + std::string(code));
    return *c;
}

struct Day {
    sys_days day;
    Id id;
};

// Iran's official calendar for 1404 (Calendar Center of the University of
// Tehran), its red days in its order: Ramadan 21 falls on 2 Farvardin and
// Shawwal 2 on 12 Farvardin, so 28 holidays take 26 days.
const std::vector<Day> iran1404{
    {2025y / March / 21, Id::nowruz},
    {2025y / March / 22, Id::nowruzholiday},
    {2025y / March / 22, Id::alimartyrdom},
    {2025y / March / 23, Id::nowruzholiday},
    {2025y / March / 24, Id::nowruzholiday},
    {2025y / March / 31, Id::eidalfitr},
    {2025y / April / 1, Id::republicday},
    {2025y / April / 1, Id::eidalfitrholiday},
    {2025y / April / 2, Id::natureday},
    {2025y / April / 24, Id::sadiqmartyrdom},
    {2025y / June / 4, Id::khomeinideath},
    {2025y / June / 5, Id::khordaduprising},
    {2025y / June / 6, Id::eidaladha},
    {2025y / June / 14, Id::ghadir},
    {2025y / July / 5, Id::tasua},
    {2025y / July / 6, Id::ashura},
    {2025y / August / 14, Id::arbaeen},
    {2025y / August / 22, Id::prophetdeath},
    {2025y / August / 24, Id::rezamartyrdom}, // Safar 1447 has 30 days
    {2025y / September / 1, Id::askarimartyrdom},
    {2025y / September / 10, Id::prophetbirth},
    {2025y / November / 24, Id::fatimamartyrdom},
    {2026y / January / 3, Id::alibirth},
    {2026y / January / 17, Id::mabath},
    {2026y / February / 4, Id::mahdibirth},
    {2026y / February / 11, Id::revolution},
    {2026y / March / 11, Id::alimartyrdom},
    {2026y / March / 20, Id::oilnationalisation},
};

TEST(Holidays, IranIn1404AsItsOfficialCalendarHasThem) {
    std::vector<holidays::Observance> got = holidays::yeardays(1404, country("IR"), false);
    ASSERT_EQ(got.size(), iran1404.size());
    std::set<sys_days> days;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].day, iran1404[k].day) << k << ": " << holidays::key(iran1404[k].id);
        EXPECT_EQ(got[k].id, iran1404[k].id) << k << ": " << holidays::key(iran1404[k].id);
        EXPECT_TRUE(got[k].holiday);
        days.insert(got[k].day);
    }
    EXPECT_EQ(days.size(), 26u);
}

// ICU's islamic-civil, the calendar Afghanistan's lunar days are counted in.
sys_days civil(int year, int month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* cal = ucal_open(u"UTC", -1, "en@calendar=islamic-civil", UCAL_DEFAULT, &status);
    ucal_setDateTime(cal, year, month - 1, day, 12, 0, 0, &status);
    UDate ms = ucal_getMillis(cal, &status);
    ucal_close(cal);
    if (U_FAILURE(status))
        throw std::runtime_error(u_errorName(status));
    return floor<days>(sys_time<milliseconds>(milliseconds(static_cast<long long>(ms))));
}

// In the civil count, whose days ICU tells: the rules put each holiday on
// its lunar day of the country's months.
TEST(Holidays, AfghanistansLunarDaysInTheCivilMonths) {
    lunar::usemonths(lunar::Keeper::afghanistan,
                     lunar::compiled(lunar::Keeper::afghanistan, lunar::Count::civil));
    oracle::Icu icu;
    for (int year : {1399, 1404, 1410}) {
        sys_days from = icu.farvardin1(year), to = icu.farvardin1(year + 1);
        std::multiset<std::pair<sys_days, Id>> expected;
        for (const holidays::Holiday& h : country("AF").holidays) {
            if (h.rule.calendar == Calendar::solar) {
                expected.insert({icu.gregorian(year, h.rule.month, h.rule.day), h.id});
                continue;
            }
            for (int lunaryear = year + 40; lunaryear <= year + 43; ++lunaryear) {
                sys_days d = civil(lunaryear, h.rule.month, h.rule.day);
                if (d >= from && d < to)
                    expected.insert({d, h.id});
            }
        }
        std::multiset<std::pair<sys_days, Id>> got;
        for (const holidays::Observance& o : holidays::yeardays(year, country("AF"), false))
            got.insert({o.day, o.id});
        EXPECT_EQ(got, expected) << year;
    }
    lunar::usemonths(lunar::Keeper::afghanistan,
                     lunar::compiled(lunar::Keeper::afghanistan, lunar::Count::iran));
}

TEST(Holidays, ChaharshanbeSuriIsTheEveOfTheYearsLastWednesday) {
    oracle::Icu icu;
    struct Case {
        int year;
        sys_days eve;
    };
    // 1402 and 1413 end on a Tuesday: the eve is a week before it.
    for (Case c : {Case{1402, 2024y / March / 12}, Case{1403, 2025y / March / 18},
                   Case{1404, 2026y / March / 17}, Case{1405, 2027y / March / 16},
                   Case{1413, 2035y / March / 13}}) {
        sys_days last = icu.farvardin1(c.year + 1) - days{1};
        if (c.year == 1402 || c.year == 1413) {
            ASSERT_EQ(weekday{last}, Tuesday) << c.year;
        }
        std::vector<sys_days> found;
        for (const holidays::Observance& o : holidays::yeardays(c.year, country("IR"), true))
            if (o.id == Id::chaharshanbesuri)
                found.push_back(o.day);
        ASSERT_EQ(found.size(), 1u) << c.year;
        EXPECT_EQ(found[0], c.eve) << c.year << ": " << oracle::text(year_month_day{found[0]});
        EXPECT_EQ(weekday{found[0]}, Tuesday);
        EXPECT_GT(last - found[0], days{0});
        EXPECT_LE(last - found[0], days{7});
    }
}

TEST(Holidays, RulesAtTheirEdges) {
    using holidays::Rule;
    struct Case {
        const char* what;
        Rule rule;
        int year;
        std::vector<sys_days> days;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"30 Esfand in a leap year", {Calendar::solar, 12, 30}, 1403, {2025y / March / 20}},
             {"30 Esfand in a common year", {Calendar::solar, 12, 30}, 1404, {2026y / March / 20}},
             {"once, in its year", {Calendar::solar, 4, 22, {}, 1404}, 1404, {2025y / July / 13}},
             {"once, in another year", {Calendar::solar, 4, 22, {}, 1405}, 1404, {}},
             {"Gregorian 29 February", {Calendar::gregorian, 2, 29}, 1402, {2024y / February / 29}},
             {"Gregorian 29 February, no leap",
              {Calendar::gregorian, 2, 29},
              1403,
              {2025y / February / 28}},
             {"Gregorian, once",
              {Calendar::gregorian, 1, 1, {}, 2026},
              1404,
              {2026y / January / 1}},
             {"a lunar day twice",
              {Calendar::lunar, 9, 21},
              1404,
              {2025y / March / 22, 2026y / March / 11}},
             {"lunar 30 in a 29-day month", {Calendar::lunar, 4, 30}, 1403, {2024y / November / 2}},
             {"lunar, once", {Calendar::lunar, 9, 21, {}, 1447}, 1404, {2026y / March / 11}},
             // Solar year 1 begins before the lunar calendar does.
             {"the lunar calendar's first day", {Calendar::lunar, 1, 1}, 1, {622y / July / 19}},
             {"a lunar year 1 day after solar year 1", {Calendar::lunar, 12, 1}, 1, {}},
         }) {
        EXPECT_EQ(holidays::daysof(c.rule, c.year, lunar::months(lunar::Keeper::iran)), c.days)
            << c.what;
    }
}

TEST(Holidays, EveryDayHasAKeyAndANameInEveryLanguage) {
    std::set<std::string_view> keys;
    for (std::size_t k = 0; k < holidays::idcount; ++k) {
        auto id = static_cast<Id>(k);
        std::string_view key = holidays::key(id);
        EXPECT_FALSE(key.empty()) << k;
        EXPECT_TRUE(keys.insert(key).second) << key;
        for (char c : key)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-') << key;
        std::set<std::string_view> seen;
        for (const names::Language& l : names::languages()) {
            std::string_view name = names::holidayname(id, l);
            EXPECT_FALSE(name.empty()) << key << " in " << l.code;
            seen.insert(name);
        }
        // English and Persian at least differ; Dari and Pashto may share a name.
        EXPECT_GE(seen.size(), 2u) << key;
    }
}

// A day's rules, found one day at a time, are the year's laid out: every
// day of years around the lunar calendar's start, a 30-day Esfand, the
// years' ends and far ones, both countries, with rules of the caller's
// that need a month's length (a 31st, a lunar 30th, 29 February, once).
TEST(Holidays, ADaysRulesAreTheYearsLaidOut) {
    std::vector<holidays::Rule> extra{
        {Calendar::solar, 6, 31},
        {Calendar::solar, 12, 30},
        {Calendar::lunar, 9, 30},
        {Calendar::gregorian, 2, 29},
        {Calendar::solar, 1, 1, holidays::Special::none, 1404},
        {Calendar::lunar, 1, 9},
        {Calendar::gregorian, 12, 31},
    };
    for (const char* code : {"IR", "AF"}) {
        const holidays::Country& c = country(code);
        holidays::DayRules rules(c, true, extra);
        lunar::Months months = c.months();
        for (int year : {1, 2, 1343, 1403, 1404, 1407, 3177}) {
            // The year's, in order: its observances, then the extra rules'
            // days, each in the order of the rules on one day.
            std::vector<std::pair<sys_days, holidays::DayRules::Match>> want;
            for (const holidays::Observance& o : holidays::yeardays(year, c, true))
                want.push_back({o.day, {o.id, o.holiday, 0}});
            for (std::size_t k = 0; k < extra.size(); ++k)
                for (sys_days d : holidays::daysof(extra[k], year, months))
                    want.push_back({d, {holidays::Id::count, false, k}});
            std::stable_sort(want.begin(), want.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::pair<sys_days, holidays::DayRules::Match>> got;
            solar::Year y = *solar::year(year);
            for (sys_days d = y.start; d < y.start + days{y.leap ? 366 : 365}; d += days{1}) {
                std::array<holidays::DayRules::Match, 16> found;
                std::size_t n = rules.find(rules.datesof(d, *solar::fromgregorian(d)), found);
                EXPECT_EQ(n > 0, rules.any(rules.datesof(d, *solar::fromgregorian(d))));
                for (std::size_t k = 0; k < n; ++k)
                    got.push_back({d, found[k]});
            }
            ASSERT_EQ(got.size(), want.size()) << code << " " << year;
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].first, want[k].first) << code << " " << year << " #" << k;
                EXPECT_EQ(got[k].second.id, want[k].second.id) << code << " " << year << " #" << k;
                EXPECT_EQ(got[k].second.holiday, want[k].second.holiday) << code << " " << year;
                if (want[k].second.id == holidays::Id::count) {
                    EXPECT_EQ(got[k].second.extra, want[k].second.extra) << code << " " << year;
                }
            }
        }
    }
}

TEST(Holidays, CountriesByCode) {
    EXPECT_EQ(holidays::countries().front().code, "IR");
    EXPECT_EQ(&country("af"), &country("AF"));
    for (std::string_view bad : {"", "I", "IRN", "US", "A"})
        EXPECT_EQ(holidays::findcountry(bad), nullptr) << bad;
}

// The days each form of an events-file line falls on in a solar year, as
// YYYY/MM/DD (a lead after a '+', an anniversary's years in brackets).
TEST(EventsFile, TheDaysEachFormFallsOn) {
    auto daysof = [](std::string_view line, int year) {
        std::string why;
        std::optional<UserDay> u = parseeventline(line, why);
        if (!u)
            return "bad: " + why;
        std::string out;
        for (const Occurrence& o : occurrences(*u, year, lunar::months(lunar::Keeper::iran))) {
            solar::Date d = *solar::fromgregorian(o.day);
            char text[48];
            std::snprintf(text, sizeof text, "%s%04d/%02d/%02d", out.empty() ? "" : " ", d.year,
                          d.month, d.day);
            out += text;
            if (o.lead != 0)
                out += "+" + std::to_string(o.lead);
            if (o.years != 0)
                out += "[" + std::to_string(o.years) + "]";
        }
        return out;
    };
    // The months of a year's second half, and its Esfand: what */DD gives
    // at a month's end.
    auto lastmonths = [](const std::string& days) {
        return days.substr(days.size() > 54 ? days.size() - 54 : 0);
    };
    struct Case {
        std::string_view line;
        int year;
        std::string days;
    };
    for (const Case& c : std::initializer_list<Case>{
             // Every month: Mehr to Esfand have 30 days, Esfand 1404 29.
             {"*/30 rent", 1404, "1404/08/30 1404/09/30 1404/10/30 1404/11/30 1404/12/29"},
             {"*/31 rent", 1403, "1403/08/30 1403/09/30 1403/10/30 1403/11/30 1403/12/30"},
             {"*/۵ digits", 1404, ""}, // checked below: twelve days
             // The last Friday of a 29-day Esfand is its last day; of a
             // 30-day one, whose last day is a Thursday, the 24th.
             {"last friday of esfand x", 1404, "1404/12/29"},
             {"last friday of esfand x", 1403, "1403/12/24"},
             {"last Friday of Esfand x", 1403, "1403/12/24"},
             {"last \u062c\u0645\u0639\u0647 of \u0627\u0633\u0641\u0646\u062f x", 1403,
              "1403/12/24"},
             {"last fri of hut x", 1403, "1403/12/24"},
             {"last friday of 12 x", 1403, "1403/12/24"},
             {"2nd saturday of farvardin x", 1404, "1404/01/09"},
             {"1st friday of farvardin x", 1404, "1404/01/01"},
             {"5th friday of farvardin x", 1404, "1404/01/29"},
             {"5th saturday of farvardin x", 1404, "1404/01/30"},
             {"5th saturday of esfand x", 1404, ""}, // Esfand 1404 has four
             // Quds Day's own rule, from the lunar month's name.
             {"lunar last friday of ramadan x", 1404, "1404/01/08 1404/12/29"},
             {"lunar 1st monday of rabi ii x", 1404, "1404/07/07"},
             {"gregorian 2nd sunday of may x", 1404, "1404/02/21"},
             // Spans: once across a year's end, and every year across it.
             {"1404/12/27..1405/01/02 trip", 1404, "1404/12/27 1404/12/28 1404/12/29"},
             {"1404/12/27..1405/01/02 trip", 1405, "1405/01/01 1405/01/02"},
             {"12/28..01/02 trip", 1404, "1404/01/01 1404/01/02 1404/12/28 1404/12/29"},
             {"+3 12/28..01/02 trip", 1404, "1404/01/01 1404/01/02 1404/12/28+3 1404/12/29"},
             {"gregorian 12-30..01-01 new year", 1404, "1404/10/09 1404/10/10 1404/10/11"},
             {"lunar 1447/09/29..1447/10/02 eid", 1404, "1404/12/28 1404/12/29"},
             // Leads, and anniversaries.
             {"+7 05/17 Maman", 1404, "1404/05/17+7"},
             {"yearly 1340/05/17 Maman", 1405, "1405/05/17[65]"},
             {"+10 yearly 1340/05/17 Maman", 1341, "1341/05/17+10[1]"},
             {"yearly 1340/05/17 Maman", 1340, "1340/05/17"},
             {"yearly 1340/05/17 Maman", 1339, ""},
             {"yearly lunar 1400/09/01 fast", 1404, "1404/11/30[47]"},
             {"yearly gregorian 2000-02-29 leap", 1404, "1404/12/09[26]"},
             // Mistakes.
             {"yearly 05/17 x", 1404,
              "bad: 'yearly' counts the years from a date with its year "
              "(yearly YYYY/MM/DD)"},
             {"yearly */05 x", 1404,
              "bad: 'yearly' counts the years from a date with its year "
              "(yearly YYYY/MM/DD)"},
             {"lunar yearly 1400/09/01 x", 1404,
              "bad: not a day (MM/DD, YYYY/MM/DD, */DD, A..B "
              "or 'last friday of esfand', after 'lunar' or "
              "alone) followed by text"},
             {"*/32 x", 1404, "bad: not a day of every month (*/1 to */31): '*/32'"},
             {"*/0 x", 1404, "bad: not a day of every month (*/1 to */31): '*/0'"},
             {"*/x x", 1404, "bad: not a day of every month (*/1 to */31): '*/x'"},
             {"last funday of esfand x", 1404, "bad: no weekday 'funday'"},
             {"last friday in esfand x", 1404, "bad: 'of' and a month after the weekday, not 'in'"},
             {"last friday of x", 1404, "bad: no month 'x'"},
             {"last friday of 13 x", 1404, "bad: no month '13'"},
             {"last friday of esfand", 1404, "bad: a date without text"},
             {"1405/01/05..1404/12/25 x", 1404,
              "bad: a span that ends before it begins: '1405/01/05..1404/12/25'"},
             {"1400/01/01..1401/01/01 x", 1401, "1401/01/01"}, // a year and a day
             {"1400/01/01..1401/01/02 x", 1404,
              "bad: a span of more than a year: '1400/01/01..1401/01/02'"},
             {"1404/01/01..05/01 x", 1404,
              "bad: a span's two days both have a year or neither has: '1404/01/01..05/01'"},
             {"01/01..13/01 x", 1404, "bad: no month 13"},
             {"+367 05/17 x", 1404, "bad: not a lead of 0 to 366 days: '+367'"},
             {"+x 05/17 x", 1404, "bad: not a lead of 0 to 366 days: '+x'"},
             {"+ 05/17 x", 1404, "bad: not a lead of 0 to 366 days: '+'"},
         }) {
        std::string days = daysof(c.line, c.year);
        if (c.line.starts_with("*/31") || c.line.starts_with("*/30"))
            days = lastmonths(days);
        if (c.line.starts_with("*/۵")) {
            EXPECT_EQ(days.size(), 12 * 11 - 1) << days;
            EXPECT_TRUE(days.starts_with("1404/01/05 1404/02/05")) << days;
            continue;
        }
        EXPECT_EQ(days, c.days) << c.line << " in " << c.year;
    }
    // A lunar 30th of every month is each month's last day, of 29 days or 30.
    std::string why;
    std::optional<UserDay> thirtieth = parseeventline("lunar */30 x", why);
    ASSERT_TRUE(thirtieth) << why;
    const lunar::Months& iran = lunar::months(lunar::Keeper::iran);
    std::set<int> lengths;
    for (const Occurrence& o : occurrences(*thirtieth, 1404, iran)) {
        EXPECT_EQ(iran.date(o.day + days{1})->day, 1);
        lengths.insert(iran.date(o.day)->day);
    }
    EXPECT_EQ(lengths, (std::set<int>{29, 30}));
}

// Lines of the events file: what each is read as, or that it is a mistake.
TEST(EventsFile, LinesAsTheyAreRead) {
    struct Case {
        std::string_view line;
        bool bad;
        Calendar calendar = Calendar::solar;
        int year = 0, month = 0, day = 0;
        std::string_view text = {};
    };
    for (const Case& c : std::initializer_list<Case>{
             {"04/20 My birthday", false, Calendar::solar, 0, 4, 20, "My birthday"},
             {"  4/5\tTwo\tblanks  ", false, Calendar::solar, 0, 4, 5, "Two blanks"},
             {"1404/12/30 once, though 1404 has no 30 Esfand", false, Calendar::solar, 1404, 12, 30,
              "once, though 1404 has no 30 Esfand"},
             {"\u06f0\u06f4/\u06f2\u06f0 \u062a\u0648\u0644\u062f", false, Calendar::solar, 0, 4,
              20, "\u062a\u0648\u0644\u062f"},
             {"\u0664/\u0665 Arabic-Indic", false, Calendar::solar, 0, 4, 5, "Arabic-Indic"},
             {"lunar 09/27 x", false, Calendar::lunar, 0, 9, 27, "x"},
             {"lunar 1447/1/30 y", false, Calendar::lunar, 1447, 1, 30, "y"},
             {"gregorian 02-29 leap day", false, Calendar::gregorian, 0, 2, 29, "leap day"},
             {"gregorian 2026-12-25 z # not a comment", false, Calendar::gregorian, 2026, 12, 25,
              "z # not a comment"},
             {"Windows line\r", true},
             {"04/20 crlf\r", false, Calendar::solar, 0, 4, 20, "crlf"},
             {"13/01 no such month", true},
             {"00/10 no such month", true},
             {"07/31 Mehr has 30 days", true},
             {"lunar 01/31 no lunar 31", true},
             {"gregorian 02-30 no 30 February", true},
             {"gregorian 04/01 slashes", true},
             {"04-01 dashes for a solar date", true},
             {"0/04/01 year 0", true},
             {"04/20", true},
             {"04/20    ", true},
             {"1/2/3/4 four numbers", true},
             {"lunar", true},
             {"lunar04/01 joined", true},
             {"birthday 04/20", true},
             {"04/20 bell \a", true},
             {"04/20 \xff\xfe", true},
             // C1 controls, which a terminal acts on (U+009B is CSI), and
             // what only looks like UTF-8: overlong, a surrogate, past U+10FFFF.
             {"04/20 csi \u009b6n", true},
             {"04/20 raw csi \x9b", true},
             {"04/20 next line \u0085", true},
             {"04/20 overlong \xe0\x80\xaf", true},
             {"04/20 surrogate \xed\xa0\x80", true},
             {"04/20 too far \xf4\x90\x80\x80", true},
             {"04/20 cut \xe2\x80", true},
             {"04/20 del \x7f", true},
             {"04/20 \u00a0no-break and \U0001F600", false, Calendar::solar, 0, 4, 20,
              "\u00a0no-break and \U0001F600"},
         }) {
        std::string why;
        std::optional<UserDay> u = parseeventline(c.line, why);
        if (c.bad) {
            EXPECT_FALSE(u) << c.line;
            EXPECT_FALSE(why.empty()) << c.line;
            continue;
        }
        ASSERT_TRUE(u) << c.line << ": " << why;
        EXPECT_EQ(u->rule.calendar, c.calendar) << c.line;
        EXPECT_EQ(u->rule.year, c.year) << c.line;
        EXPECT_EQ(u->rule.month, c.month) << c.line;
        EXPECT_EQ(u->rule.day, c.day) << c.line;
        EXPECT_EQ(u->text, c.text) << c.line;
    }
    for (std::string_view skipped : {"", "   ", "# a comment", "  # indented 04/20 x", "\t"}) {
        std::string why = "stale";
        EXPECT_FALSE(parseeventline(skipped, why)) << skipped;
        EXPECT_EQ(why, "") << skipped;
    }
}

} // namespace
