// Today's civil date by the local clock and time zone (TZ is honoured).
#pragma once

#include <chrono>
#include <ctime>
#include <optional>

// The local civil date at time t; nothing when the time zone cannot place
// t, or its year lies beyond what std::chrono's civil dates can hold.
std::optional<std::chrono::sys_days> localdate(std::time_t t);

// The local civil date now; nothing when the clock cannot be read.
std::optional<std::chrono::sys_days> localtoday();
