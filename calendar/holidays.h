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

#include <chrono>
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

} // namespace holidays
