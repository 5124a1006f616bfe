// The user's own days, from $XDG_CONFIG_HOME/taqvim/events (by default
// ~/.config/taqvim/events), one a line: [+N] [yearly] [lunar|gregorian]
// WHEN TEXT, where WHEN is
//   MM/DD                    every year (solar; lunar, Gregorian MM-DD)
//   YYYY/MM/DD               once; after "yearly", every year from then on,
//                            its years counted after the text
//   */DD                     every month
//   last|1st..5th WEEKDAY of MONTH   in every year (names in any language)
//   A..B                     each day from date A through date B
// and +N shows it in the agenda N days before. Blank lines and lines that
// begin with '#' are skipped, and so is a byte-order mark that begins the
// file; digits may be Persian or Arabic-Indic. A day its month lacks that
// year (30 Esfand, lunar 30, gregorian 02-29) falls on the month's last
// day.
#pragma once

#include "calendar/holidays.h"
#include "names/language.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct UserDay {
    holidays::Rule rule;                   // its day, or a span's first
    std::optional<holidays::Rule> through; // a span's last day
    int lead = 0;                          // the days before it the agenda tells of it
    std::string text;
};

// The longest lead, and the longest span of days of one year, a line may have.
inline constexpr int longestlead = 366;

// One line of the file: a day, nothing for a blank line or a comment, or
// (with `why` set) the mistake it is, in the messages' language
// (app/output.h).
std::optional<UserDay> parseeventline(std::string_view line, std::string& why);

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME says where.
std::string eventspath();

// The file's days, read the first time they are asked for in a run; each
// bad line is reported then as "taqvim: FILE:LINE: why" on standard error,
// and the others still count. No file is no days.
const std::vector<UserDay>& userdays();

// A user's day in a solar year: each day it falls on, with its lead (a
// span's first day alone has one) and an anniversary's years.
struct Occurrence {
    std::chrono::sys_days day;
    int lead = 0, years = 0;
};
std::vector<Occurrence> occurrences(const UserDay& u, int year, const lunar::Months& months);

// The user's own days in the solar years from..to (clamped to the
// calendar's), as the country counts lunar months.
std::vector<std::chrono::sys_days> userdaysin(int from, int to, const holidays::Country& country);

// What a day of a solar year is: one of the country's holidays, an
// occasion, or a day of the user's own.
struct Observed {
    enum class Kind { holiday, occasion, user };
    std::chrono::sys_days day;
    Kind kind;
    holidays::Id id = holidays::Id::count; // for a holiday or an occasion
    const std::string* text = nullptr;     // for the user's own
    int years = 0; // an anniversary's years, which its name counts; 0 for none
    int lead = 0;  // the user's own: the days before it the agenda tells of it
};

// The country's holidays of a solar year in date order; with `everything`
// the occasions and the user's own days among them (on one day: the
// holidays, the occasions, then the user's in the file's order).
std::vector<Observed> observed(int year, const holidays::Country& country, bool everything);
// The same of the days from..to (to excluded), of whichever solar years.
std::vector<Observed> observed(std::chrono::sys_days from, std::chrono::sys_days to,
                               const holidays::Country& country, bool everything);

// Its name in the language; an anniversary's with its years, "(65)".
std::string_view nameof(const Observed& o, const names::Language& language);

// The same days one day at a time, in observed()'s order for that day,
// without laying out the day's year: for a batch of dates of any years.
class DayObserved {
  public:
    DayObserved(const holidays::Country& country, bool everything);
    // A day's dates, as find() takes them.
    holidays::DayRules::Dates datesof(std::chrono::sys_days day, const solar::Date& date) const {
        return rules_.datesof(day, date);
    }
    // The day's holidays and occasions, in order, into `out` (as many as
    // it holds); how many.
    std::size_t find(const holidays::DayRules::Dates& day,
                     std::span<holidays::DayRules::Match> out) const {
        return rules_.find(day, out);
    }
    // What a match of find() is.
    Observed observed(const holidays::DayRules::Dates& day,
                      const holidays::DayRules::Match& m) const {
        return {day.day, m.holiday ? Observed::Kind::holiday : Observed::Kind::occasion, m.id};
    }
    // The user's own days of the day, in the file's order: they take every
    // form the file has, so they are laid out a solar year at a time, as
    // observed() does, and kept.
    const std::vector<Observed>& mine(const holidays::DayRules::Dates& day) const {
        return mine_.empty() ? none_ : laidout(day);
    }
    // Each of the day's, in order, to `f`.
    template <class F> void each(const holidays::DayRules::Dates& day, F&& f) const {
        std::array<holidays::DayRules::Match, 16> found;
        std::size_t count = rules_.find(day, found);
        for (std::size_t k = 0; k < count; ++k)
            f(observed(day, found[k]));
        for (const Observed& o : mine(day))
            f(o);
    }

  private:
    const std::vector<UserDay>& mine_;
    holidays::DayRules rules_;
    lunar::Months months_;
    // By solar year, the user's days of each day of it.
    mutable std::map<int, std::map<std::chrono::sys_days, std::vector<Observed>>> years_;
    const std::vector<Observed>& laidout(const holidays::DayRules::Dates& day) const;
    std::vector<Observed> none_;
};
