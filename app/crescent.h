// --crescent: the report on the young Moon that begins the lunar month
// next after a day, at a place (app/place.h, Tehran when none is set): the
// conjunction, the evenings of the 29th and the next day with the Moon's
// figures and Odeh's judgement (calendar/crescent.h), where over the
// country it is best seen, and the day the month begins by the run's
// months and by the sky. The one run that asks the sky about the Moon:
// the others take the build's table.
#pragma once

#include "app/args.h"

// Runs a Request::Kind::crescent; returns the exit status.
int runcrescent(const Request& request);
