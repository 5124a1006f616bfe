// The calendar views: a month, the months around it, or a year, in the
// grid or in --long's tab layout, written to standard output.
#pragma once

#include "app/args.h"
#include "calendar/reckon.h"
#include "layout/month.h"

#include <optional>

// Runs a Request::Kind::calendar; returns the exit status.
int runcalendar(const Request& request);

// The months a request shows, of `calendar`: its year, or its month with
// the months before and after it, today's (in that calendar) where it
// names none.
layout::MonthSpan requestmonths(const Request& request, Calendar calendar,
                                const std::optional<reckon::Date>& today);
