// The runs with arguments: one calendar view, help or version, written to
// standard output, and the exit status for them.
#pragma once

#include "app/args.h"

// Runs a request other than the menu; returns the exit status.
int runrequest(const Request& request);
