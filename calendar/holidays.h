// The days a calendar marks, as data: each a rule keyed by a calendar
// (solar, lunar Hijri, Gregorian), a month and a day, or a day that is
// found, not fixed ("the month's last day", "the last Friday of
// Ramadan", "the eve of the year's last Wednesday"). A country is one
// table of holidays, the red days, and which lunar months it keeps; the
// occasions are one table more, marked but not red. The user's own days
// are rules of the same kind (with a year, for a day that comes once;
// every month; the nth weekday of a month; from a year on, for an
// anniversary), or spans of days from one rule's day to another's.
//
// yeardays() lays the rules out on the days of a solar year. Nothing else
// in the program knows which days are red. Names are in names/holidays.h.
#pragma once

#include "calendar/calendars.h"
#include "calendar/lunar.h"
#include "calendar/solar.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace holidays {

// A day found in its month (or year) instead of a day of the month.
enum class Special : unsigned char {
    none,
    lastday,       // the month's last day: Safar's 29th or 30th
    lastfriday,    // the month's last Friday
    lastwednesday, // the eve of the solar year's last Wednesday: the Tuesday before it
    nthweekday,    // the rule's `nth` `weekday` of the month: the 2nd Saturday, the last Friday
};

// What a day is, for its name (names/holidays.h) and its stable key.
enum class Id : unsigned char {
    // Iran's holidays
    nowruz,
    nowruzholiday,
    republicday,
    natureday,
    khomeinideath,
    khordaduprising,
    revolution,
    oilnationalisation,
    tasua,
    ashura,
    arbaeen,
    prophetdeath,
    rezamartyrdom,
    askarimartyrdom,
    prophetbirth,
    fatimamartyrdom,
    alibirth,
    mabath,
    mahdibirth,
    alimartyrdom,
    eidalfitr,
    eidalfitrholiday,
    sadiqmartyrdom,
    eidaladha,
    ghadir,
    // Afghanistan's own
    mujahideenvictory,
    independence,
    martyrsday,
    sovietwithdrawal,
    mawlid,
    ramadanbegins,
    arafah,
    eidaladhaholiday,
    // The occasions
    yalda,
    chaharshanbesuri,
    tirgan,
    mehregan,
    sadeh,
    sadiday,
    teachersday,
    ferdowsiday,
    hafezday,
    mothersday,
    qadrnight,
    qudsday,
    count
};
inline constexpr std::size_t idcount = static_cast<std::size_t>(Id::count);

// A short ASCII word for a day's kind, unchanged from release to release
// (.ics UIDs are made of it).
std::string_view key(Id id);

struct Rule {
    Calendar calendar;
    int month; // 1..12; 0 for every month of its calendar
    int day;   // 1..31 (a day its month lacks that year is its last); 0 for a Special one
    Special special = Special::none;
    int year = 0; // only in this year of its calendar; 0 for every year
    // For Special::nthweekday: the weekday, 0 Sunday to 6 Saturday as
    // std::chrono::weekday counts them, and which of the month's it is: 1
    // to 5, or -1 for the last. A month without a fifth has none that year.
    int weekday = 0, nth = 0;
    int since = 0; // every year from this year of its calendar on; 0 for every year
};

struct Holiday {
    Id id;
    Rule rule;
};

struct Country {
    std::string_view code; // ISO 3166: IR, AF
    lunar::Keeper keeper;  // whose lunar months it keeps
    std::span<const Holiday> holidays;
    // Those months, as the run counts them.
    lunar::Months months() const { return lunar::months(keeper); }
};

// Iran first: the default.
std::span<const Country> countries();
const Country* findcountry(std::string_view code); // IR or AF, in either case
std::span<const Holiday> occasions();

// The days of solar year `year` (1..3177) that a rule falls on, in
// order: none, one, or two (a lunar day comes twice in some solar years),
// or for a rule of every month one a month.
std::vector<std::chrono::sys_days> daysof(const Rule& rule, int year, const lunar::Months& months);

// A span of days, both ends in it.
struct DaySpan {
    std::chrono::sys_days first, last;
    friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

// The spans from a day of `from` through the first day of `through` on or
// after it that overlap solar year `year`, in order (whole, not cut to the
// year). A span is at most a year of its calendar long when the rules come
// every year; rules of one year each give their one span, which the caller
// keeps to a year's length (a longer one is not found in every year it
// overlaps).
std::vector<DaySpan> spansof(const Rule& from, const Rule& through, int year,
                             const lunar::Months& months);

struct Observance {
    std::chrono::sys_days day;
    Id id;
    bool holiday; // a red day
};

// The holidays of a country in a solar year, and the occasions too when
// asked, in date order; on a day with more than one, holidays first, each
// table in its order. An occasion on a day that already has it as a
// holiday is left out.
std::vector<Observance> yeardays(int year, const Country& country, bool withoccasions);

// The same days found one day at a time, without laying out its year: a
// batch of dates from every century (-f --json) would lay out a year a
// line. The rules are filed once by their calendar and month, so that a
// day looks at the few of its months. `extra` are rules of the caller's
// (the user's own days), after the tables, each matched by its index.
class DayRules {
  public:
    DayRules(const Country& country, bool withoccasions, std::span<const Rule> extra = {});

    // What one day matches, in yeardays()'s order and then the extra
    // rules' (their Id is Id::count, `extra` the rule's index).
    struct Match {
        Id id;
        bool holiday;
        std::size_t extra; // for an extra rule
    };
    // A day in the three calendars, its lunar date in the country's months
    // (none before 1 Muharram 1), as the caller has them already.
    struct Dates {
        std::chrono::sys_days day;
        solar::Date solar;
        std::chrono::year_month_day gregorian;
        std::optional<lunar::Date> lunar;
    };
    Dates datesof(std::chrono::sys_days day, const solar::Date& date) const {
        return {day, date, std::chrono::year_month_day{day}, months_.date(day)};
    }
    // The matches of a day, into `out` (as many as it holds); how many.
    // Most days are none of their months' rules, which is told here.
    std::size_t find(const Dates& day, std::span<Match> out) const {
        if (!mayhave(Calendar::solar, day.solar.month, day.solar.day) &&
            !(day.lunar && mayhave(Calendar::lunar, day.lunar->month, day.lunar->day)) &&
            !mayhave(Calendar::gregorian,
                     static_cast<int>(static_cast<unsigned>(day.gregorian.month())),
                     static_cast<int>(static_cast<unsigned>(day.gregorian.day()))))
            return 0;
        return search(day, out);
    }
    // Whether a day has any.
    bool any(const Dates& day) const;

  private:
    bool mayhave(Calendar c, int month, int day) const {
        unsigned at = static_cast<unsigned>(c) * 12 + static_cast<unsigned>(month - 1);
        return ((named_[at] >> (day & 31)) & 1) != 0 || (day > 20 && late_[at]);
    }
    std::size_t search(const Dates& day, std::span<Match> out) const;
    struct Filed {
        Rule rule;
        Id id;
        bool holiday;
        bool occasion;
        std::size_t extra;
        unsigned order; // in the tables, then the extra rules
    };
    std::vector<Filed> rules_; // filed by calendar and month, each in the tables' order
    // Where each calendar's month's rules begin in rules_, [calendar * 12 +
    // month - 1], and the end.
    std::array<unsigned, 37> from_{};
    // For each month, the days of the month its rules name (bit d for day
    // d), and whether any rule may fall elsewhere: a day its month lacks,
    // which is its last, or a day found (a last Friday), all of them past
    // the 20th. Most days are none of a month's, told by these alone.
    std::array<std::uint32_t, 36> named_{};
    std::array<bool, 36> late_{};
    lunar::Months months_;
};

} // namespace holidays
