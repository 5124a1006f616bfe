// The user's own days, from $XDG_CONFIG_HOME/taqvim/events (by default
// ~/.config/taqvim/events), one a line:
//   MM/DD text               every solar year
//   YYYY/MM/DD text          once
//   lunar MM/DD text         every lunar Hijri year (lunar YYYY/MM/DD: once)
//   gregorian MM-DD text     every Gregorian year (gregorian YYYY-MM-DD: once)
// Blank lines and lines that begin with '#' are skipped, and so is a
// byte-order mark that begins the file; digits may be Persian or
// Arabic-Indic. A day its month lacks that year (30 Esfand, lunar 30,
// gregorian 02-29) falls on the month's last day.
#pragma once

#include "calendar/holidays.h"
#include "names/language.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct UserDay {
    holidays::Rule rule;
    std::string text;
};

// One line of the file: a day, nothing for a blank line or a comment, or
// (with `why` set) the mistake it is.
std::optional<UserDay> parseeventline(std::string_view line, std::string& why);

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME says where.
std::string eventspath();

// The file's days, read the first time they are asked for in a run; each
// bad line is reported then as "taqvim: FILE:LINE: why" on standard error,
// and the others still count. No file is no days.
const std::vector<UserDay>& userdays();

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
};

// The country's holidays of a solar year in date order; with `everything`
// the occasions and the user's own days among them (on one day: the
// holidays, the occasions, then the user's in the file's order).
std::vector<Observed> observed(int year, const holidays::Country& country, bool everything);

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
    // The day's, in order, into `out` (as many as it holds); how many.
    std::size_t find(const holidays::DayRules::Dates& day,
                     std::span<holidays::DayRules::Match> out) const {
        return rules_.find(day, out);
    }
    // What a match of find() is.
    Observed observed(const holidays::DayRules::Dates& day,
                      const holidays::DayRules::Match& m) const {
        if (m.id == holidays::Id::count)
            return {day.day, Observed::Kind::user, m.id, &mine_[m.extra].text};
        return {day.day, m.holiday ? Observed::Kind::holiday : Observed::Kind::occasion, m.id};
    }
    // Each of the day's, in order, to `f`.
    template <class F> void each(const holidays::DayRules::Dates& day, F&& f) const {
        std::array<holidays::DayRules::Match, 16> found;
        std::size_t count = rules_.find(day, found);
        for (std::size_t k = 0; k < count; ++k)
            f(observed(day, found[k]));
    }

  private:
    const std::vector<UserDay>& mine_;
    holidays::DayRules rules_;
};
