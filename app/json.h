// --json: what the runs write for scripts, as JSON Lines (layout/json.h),
// each day with what it is: its holidays, occasions and the user's own days.
#pragma once

#include "app/args.h"
#include "app/events.h"
#include "layout/json.h"
#include "names/language.h"

#include <array>
#include <chrono>
#include <string>

// A day's object, made for a run's language and country.
class JsonDays {
  public:
    explicit JsonDays(const Request& request);
    // The day's object, or with `open` all of it but its closing brace.
    void append(std::string& out, std::chrono::sys_days day, const solar::Date& date,
                bool open = false) const;
    // The day's object and a line feed, to standard output.
    void write(std::chrono::sys_days day, const solar::Date& date) const;
    // Its dates alone, {"solar": ..., "gregorian": ..., "lunar": ...}.
    void dates(std::string& out, std::chrono::sys_days day, const solar::Date& date) const;

  private:
    const names::Language& language_;
    lunar::Months months_;
    DayObserved observed_;
    std::array<std::string, 7> weekdays_; // quoted, Saturday first
};

// The kind of an item as the objects name it: holiday, occasion or own.
std::string_view jsonkind(Observed::Kind kind);

// A day's weekday in the language, quoted for JSON, as the objects have it.
std::string jsonweekday(const names::Language& language, std::chrono::sys_days day);

// --holidays and --events with --json: a line a day that has any, in date
// order. Returns the exit status.
int runjsonlist(const Request& request, int year);
