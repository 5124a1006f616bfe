// --agenda: today and the days after it that have something, each with
// its holidays, occasions and the user's own days, and after them the
// user's days whose lead reaches into the span. The days are gathered as
// data first and then written, so that another writer can take them.
#pragma once

#include "app/args.h"
#include "app/events.h"
#include "calendar/holidays.h"
#include "names/language.h"

#include <chrono>
#include <string>
#include <vector>

struct AgendaItem {
    Observed::Kind kind;
    std::string name;
};

struct AgendaDay {
    std::chrono::sys_days day;
    std::vector<AgendaItem> items; // holidays, occasions, then the user's own
};

// The days from `first` through `last` that have something, in order,
// then those after `last` with a day of the user's whose lead reaches
// `last` (with those days alone). Days past the calendar's are left out.
std::vector<AgendaDay> agendadays(std::chrono::sys_days first, std::chrono::sys_days last,
                                  const holidays::Country& country,
                                  const names::Language& language);

// Runs a Request::Kind::agenda; returns the exit status.
int runagenda(const Request& request);
