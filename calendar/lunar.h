// The lunar Hijri calendar, in three counts of its months:
//
// - iran: Iran's. From 1265 AH (1848) to the last month Iran's official
//   calendar has published, the months as Iran observed them
//   (data/iran-lunar-months, compiled in by the build); before them the
//   tabular civil calendar (civil.h), whose Dhu al-Hijja 1264 ends the day
//   before the table's first month; after them the sky's months over Iran,
//   the table's last listed month ending where the sky says. Afghanistan,
//   which has no table, counts the sky's months over it from the first.
// - sky: the months the crescent alone gives over the country, from
//   1 Muharram 1 (the build's skytable.h).
// - civil: the tabular civil calendar's, the same for every country.
//
// The sky continues any run of months, whatever day a month began on: a
// month that begins on day S ends where the crescent after it is first
// seen, on the day after that evening, but never before S + 29 or after
// S + 30. A run a day off the sky's own months so rejoins them within a
// month or two and follows them from there. The user's corrections
// (Corrected) are laid over the iran count the same way.
//
// Offered: every day from 1 Muharram 1 (19 July 622) to the end of
// lastyear, which holds the last day of the solar calendar's years.
// Gregorian dates are std::chrono's proleptic civil dates.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lunar {

inline constexpr int firstyear = 1;
inline constexpr int lastyear = 3275;

inline constexpr bool inrange(int year) {
    return year >= firstyear && year <= lastyear;
}

struct Date {
    int year, month, day; // month 1 (Muharram) to 12 (Dhu al-Hijja)
    friend bool operator==(const Date&, const Date&) = default;
};

// 1 Muharram 1, the first day of every count.
std::chrono::sys_days firstday();

// How the months are counted (see above).
enum class Count : unsigned char { iran, sky, civil };
// Whose months: the countries table (holidays.h) says which a country keeps.
enum class Keeper : unsigned char { iran, afghanistan };

// A year of a count: its first day, and which of its months have 30 days.
struct Year {
    std::int32_t first;   // 1 Muharram, in days since 1970-01-01
    std::uint16_t thirty; // bit m - 1 set when month m has 30 days
};

// One count's months, which answer every question about them: a day's
// lunar date, a month's first day and length. Every caller asks one of
// these, never the tables behind it. A view of years kept elsewhere (the
// compiled ones, or a Corrected's), cheap to copy.
class Months {
  public:
    // Years firstyear..lastyear, and then the day after the last one's end.
    explicit constexpr Months(const Year* years) : years_(years) {}

    // The lunar date of a Gregorian day; nothing before 1 Muharram 1 or
    // after the end of lastyear.
    std::optional<Date> date(std::chrono::sys_days day) const;
    // The Gregorian day of a lunar date; nothing for a date that is no day
    // of the calendar (a 30th in a month of 29 days, month 13, a year
    // outside).
    std::optional<std::chrono::sys_days> day(const Date& date) const;
    // 29 or 30; 0 for a month outside the calendar.
    int length(int year, int month) const;
    // Its first day; nothing for a month outside the calendar.
    std::optional<std::chrono::sys_days> first(int year, int month) const {
        return day({year, month, 1});
    }
    // The day of its year (1..355) of a date of the calendar.
    int dayofyear(const Date& date) const;

  private:
    friend class Corrected;
    const Year* years_;
};

// A keeper's months in a count, as the build compiled them.
Months compiled(Keeper keeper, Count count);

// Why a correction is refused.
struct Refusal {
    enum class Why : unsigned char {
        range,  // no month of the calendar that can move (the first one cannot), or no day of it
        length, // the month `year`/`month` would have `days` days
    };
    Why why;
    int year = 0, month = 0;
    long days = 0;
};

// A keeper's months in the iran count with the user's corrections laid
// over them, each the first day of a month. Inside Iran's table, and
// before it, a month ends where it did; after the table's last listed
// month (and for Afghanistan, anywhere) the months after a corrected one
// follow the sky from its first day until they meet the months they were.
// The years are copied at the first correction, not before.
class Corrected {
  public:
    explicit Corrected(Keeper keeper) : keeper_(keeper) {}
    // Month `month` of `year` begins on `first`; nothing changes when that
    // is refused: when it would make the month before it, or (where a
    // month keeps its end) the month itself, other than 29 or 30 days.
    std::optional<Refusal> correct(int year, int month, std::chrono::sys_days first);
    Months months() const;

  private:
    Keeper keeper_;
    std::vector<Year> years_;
};

// The run's months of a keeper, which everything asks: the iran count as
// compiled, until the run says otherwise.
Months months(Keeper keeper);
// Once, at the run's start and before any question: the count the run
// takes, its corrections laid over (the months are kept by the caller).
void usemonths(Keeper keeper, Months months);

} // namespace lunar
