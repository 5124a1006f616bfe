// Months and years added to a day in one of the calendars, as date(1)'s
// "+1 month" and "-2 years" do, each calendar by its own months: the day
// of the month is kept, or the month's last day where the month is
// shorter (1404/06/31 and one month is 1404/07/30).
#pragma once

#include "calendar/calendars.h"

#include <chrono>
#include <optional>

namespace step {

// Nothing when the day or the result lies outside the calendar's years.
std::optional<std::chrono::sys_days> addmonths(std::chrono::sys_days day, long months,
                                               Calendar calendar);

} // namespace step
