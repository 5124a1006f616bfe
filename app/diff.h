// --diff: the days from one date to another, and the same span in years,
// months and days of a calendar.
#pragma once

#include "app/args.h"
#include "calendar/calendars.h"
#include "names/span.h"

#include <chrono>
#include <optional>

// The span from `from` to `to` in `calendar`: its months are the most that
// step::addmonths can add to `from` (or take from it, for a span that runs
// back) without passing `to`, twelve of them a year, and its days what is
// left. Nothing where a month's step leaves the calendar's years.
std::optional<names::Span> spanof(std::chrono::sys_days from, std::chrono::sys_days to,
                                  Calendar calendar);

// Runs a Request::Kind::diff; returns the exit status.
int rundiff(const Request& request);
