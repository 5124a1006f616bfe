// The calendar views: a month, the months around it, or a year, in the
// grid or in --long's tab layout, written to standard output.
#pragma once

#include "app/args.h"

// Runs a Request::Kind::calendar; returns the exit status.
int runcalendar(const Request& request);
