// The lunar Hijri calendar as Iran keeps it: from 1265 AH (1848) to the
// latest year Iran's official calendar has published, the months as Iran
// observed them (data/iran-lunar-months, compiled in by the build); before
// and after, the tabular civil calendar (civil.h). The two meet without a
// day twice or one skipped: the civil month before the table (Dhu al-Hijja
// 1264) ends the day before the table's first month, and the table's last
// listed month takes its civil length.
//
// Offered: every day from 1 Muharram 1 (19 July 622) to the end of
// lastyear, which holds the last day of the solar calendar's years.
// Gregorian dates are std::chrono's proleptic civil dates.
#pragma once

#include <chrono>
#include <optional>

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

// 1 Muharram 1.
std::chrono::sys_days firstday();

// Whose months are counted: Iran's as this header says, or the tabular
// civil calendar's alone (civil.h), as Afghanistan keeps them here.
enum class Count : unsigned char { iran, civil };

// A way of counting the lunar months, which answers every question about
// them: a day's lunar date, a month's first day and length. Every caller
// asks one of these, never the table or the arithmetic behind it, so that
// what lies behind (a table, corrections laid over it) is this class's
// own business.
class Months {
  public:
    explicit constexpr Months(Count count) : count_(count) {}
    Count count() const { return count_; }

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
    Count count_;
};

// Iran's months, which -H and the lunar holidays of Iran count in.
inline constexpr Months iran{Count::iran};
// The tabular civil calendar's.
inline constexpr Months civilmonths{Count::civil};

} // namespace lunar
