// The three calendars a date is reckoned in, one type for every folder:
// the Solar Hijri calendar (solar.h), the proleptic Gregorian one
// (std::chrono's civil dates) and the lunar Hijri one (lunar.h).
#pragma once

enum class Calendar : unsigned char { solar, gregorian, lunar };
