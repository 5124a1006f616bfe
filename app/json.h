// --json: what the runs write for scripts, as JSON Lines (layout/json.h),
// each day with what it is: its holidays, occasions and the user's own days.
#pragma once

#include "app/args.h"
#include "app/events.h"
#include "console/sink.h"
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
    console::Sink& sink_;
    lunar::Months months_;
    DayObserved observed_;
    std::array<layout::json::Part, 7> weekdays_; // Saturday first
    // The tables' days as items, {"kind":...,"name":...}, each made the
    // first time it is written.
    mutable std::array<std::string, 2 * holidays::idcount> items_;
    const std::string& itemof(holidays::Id id, bool holiday) const;
};

// The kind of an item as the objects name it: holiday, occasion or own.
std::string_view jsonkind(Observed::Kind kind);

// --holidays and --events with --json: a line a day that has any, in date
// order. Returns the exit status.
int runjsonlist(const Request& request, std::chrono::sys_days from, std::chrono::sys_days to);
