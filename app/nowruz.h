// The moment of the new year: the March equinox that begins a solar year,
// in Iran Standard Time and the user's own, the first day, the time left,
// and whether the sky settles which day that is.
#pragma once

#include "app/args.h"

// Runs a Request::Kind::nowruz; returns the exit status.
int runnowruz(const Request& request);
