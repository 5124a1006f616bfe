// The times of prayer at a place (app/place.h): a day's eight, one a line
// under a title, or a month's table, a row a day.
#pragma once

#include "app/args.h"

// Runs a Request::Kind::times, and a calendar request with `times` (a
// month's table); returns the exit status.
int runtimes(const Request& request);
