// The times of prayer at a place (app/place.h): a day's eight, one a line
// under a title, or a month's table, a row a day.
#pragma once

#include "app/args.h"
#include "app/place.h"
#include "calendar/sky.h"
#include "names/language.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Runs a Request::Kind::times, and a calendar request with `times` (a
// month's table); returns the exit status.
int runtimes(const Request& request);

// HH:MM of a moment (seconds since 1970) in local time, rounded to the
// nearest minute, in `digits`.
void appendclock(std::string& out, double moment, const names::Digits& digits);

// The place as a title names it: a city of data/cities by its own name in
// the languages that write it, else as Place::name; the title says too
// when the place is the local zone's guess.
std::string placename(const Place& place, const names::Language& language);
std::string placetitle(const Place& place, const names::Language& language);

// Makes the place's zone, where it has one, the run's local time: the
// times, and the dates and today with them, are the place's.
void usezone(const Place& place);

// Days' eight times at the place, one "NAME  HH:MM" each as -t writes
// them (the language's names and digits, '*' after one set by the night's
// middle, --:-- for none), in the local time (usezone); nothing where
// ERFA cannot be loaded. It keeps the Sun of the days asked about, so
// that a day near the last costs little.
class DayTimes {
  public:
    std::vector<std::string> of(const Request& r, const Place& place, std::chrono::sys_days day);

  private:
    std::optional<sky::Sun> sun_;
    std::chrono::sys_days around_{};
};
