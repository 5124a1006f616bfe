// ICU's Persian calendar as the oracle for ours: it keeps the 33-year
// arithmetic rule, which agrees with the calendar as it is really kept for
// the years 1178 to 1633. Only the tests link ICU.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace oracle {

// A lunar month as Iran's published lists give it: its first day, and
// whether it is starred (observed on another day than published).
struct Listed {
    std::chrono::sys_days first;
    bool starred;
};
// Every month of the lists (consolidated.txt and each official-YYYY.txt),
// read here, by year and month; a line that is none throws.
std::map<std::pair<int, int>, Listed> listedlunarmonths();

// ICU's years agree with the real calendar's in this range.
inline constexpr int agreefrom = 1178, agreeto = 1633;

struct PersianDate {
    int year, month, day; // month 1 (Farvardin) to 12 (Esfand)
    friend bool operator==(const PersianDate&, const PersianDate&) = default;
};

// One of ICU's calendars, in UTC so that a day is a day; months from 1.
class IcuCalendar {
  public:
    explicit IcuCalendar(const char* locale); // "en@calendar=persian"
    ~IcuCalendar();
    IcuCalendar(const IcuCalendar&) = delete;
    IcuCalendar& operator=(const IcuCalendar&) = delete;

    std::chrono::sys_days gregorian(int year, int month, int day);
    int monthdays(int year, int month);

  protected:
    struct Fields {
        int year, month, day;
    };
    Fields fields(std::chrono::sys_days day);

  private:
    void** cal_; // ICU's UCalendar*, UCalendar being a void*
};

class Icu : public IcuCalendar {
  public:
    Icu() : IcuCalendar("en@calendar=persian") {}
    std::chrono::sys_days farvardin1(int year) { return gregorian(year, 1, 1); }
    PersianDate date(std::chrono::sys_days day) {
        Fields f = fields(day);
        return {f.year, f.month, f.day};
    }
};

// ICU's tabular Islamic calendar (islamic-civil), the oracle for the lunar
// calendar outside Iran's table.
class IcuCivil : public IcuCalendar {
  public:
    IcuCivil() : IcuCalendar("en@calendar=islamic-civil") {}
    struct Date {
        int year, month, day; // month 1 (Muharram) to 12
        friend bool operator==(const Date&, const Date&) = default;
    };
    Date date(std::chrono::sys_days day) {
        Fields f = fields(day);
        return {f.year, f.month, f.day};
    }
};

// Iran's lunar months as the program counts them by default, told from
// what it is built of rather than from it: ICU's civil months before the
// lists, the lists, and after their last month the sky's rule applied to
// the build's header of the crescent's first evenings (a month that
// began on day S ends on the day after its evening, held to S + 29 ..
// S + 30). Keyed by first day; the last entry is the calendar's end.
struct LunarMonth {
    int year, month;
};
const std::map<std::chrono::sys_days, LunarMonth>& iranmonths();
// A day's date in them.
IcuCivil::Date iranlunar(std::chrono::sys_days day);

// CLDR's names as ICU gives them for a locale ("fa_AF@calendar=persian"):
// kind is one of ICU's UDateFormatSymbolType values, given by name here so
// that the tests need not include ICU's headers.
enum class Names { months, shortmonths, weekdays, narrowweekdays, standaloneshortmonths };
// Months from the first; weekdays from Saturday.
std::vector<std::string> icunames(const std::string& locale, Names kind);

// "2024-3-20": this standard library's <chrono> cannot print dates yet.
std::string text(const std::chrono::year_month_day& d);

} // namespace oracle
