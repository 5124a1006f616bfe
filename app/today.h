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

// Now, by the clock; nothing when it cannot be read.
std::optional<std::time_t> now();

// The first moment of a civil day that exists in the local time zone
// (midnight, unless the clocks skipped it); nothing where the zone cannot
// say.
std::optional<std::time_t> firstmoment(std::chrono::sys_days day);

// The same local time a number of days later (or earlier), as date(1)'s
// "tomorrow" and "yesterday".
std::optional<std::time_t> daysafter(std::time_t t, int days);

// The local zone's offset from UTC at time t, in seconds east, as
// localtime_r gives it; nothing where the zone cannot place t. For a
// batch of moments: the offsets are kept by spans of some days, each
// found once, so that most moments cost a lookup.
std::optional<long> localoffset(std::time_t t);
