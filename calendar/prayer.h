// The times of prayer of a day at a place: the methods that set them, as
// one table (the angles below the horizon of the Sun's centre at which
// Fajr and Isha fall, Maghrib's, and where the night's middle is counted
// to), and the day's eight moments, from the Sun of sky.h.
//
// Sunrise and sunset are the upper limb at a sea-level horizon, with the
// standard refraction: the centre 0.833 degrees below. Fajr is never
// earlier than the middle of the night it ends (sunset to sunrise), nor
// Isha (or Maghrib by an angle) later than the middle of the night it
// begins: where the Sun does not reach their angles, or reaches them only
// past that middle, they are the middle, and marked; where it does not
// rise or set, the times that hang on it are left out, and marked.
#pragma once

#include "calendar/sky.h"

#include <array>
#include <chrono>
#include <span>
#include <string_view>

namespace prayer {

struct Method {
    std::string_view name; // as --method takes it
    double fajr, isha;     // degrees below the horizon
    double maghrib;        // degrees below; 0: Maghrib is sunset
    int ishaminutes;       // Isha this long after Maghrib instead of an angle (0: by angle)
    int ramadanminutes;    // the same in Ramadan
    bool midnightbyfajr;   // midnight halfway to the next Fajr, else to the next sunrise
};

std::span<const Method> methods();
// By its name, in any case; nothing for none.
const Method* findmethod(std::string_view name);

// Asr: when an object's shadow is its noon shadow and once (standard) or
// twice (hanafi) its length.
enum class Asr { standard = 1, hanafi = 2 };

enum Time { fajr, sunrise, dhuhr, asr, sunset, maghrib, isha, midnight };
inline constexpr int timecount = 8;

struct Times {
    std::array<double, timecount> at{};      // seconds since 1970 UTC
    std::array<bool, timecount> has{};       // false: none that day
    std::array<bool, timecount> estimated{}; // by the middle of the night
};

// The times of the day whose transit is nearest `around` (its noon in
// the place's own time, say), by a method and Asr's shadow; `ramadan`
// where the day is in it.
Times day(sky::Sun& sun, const sky::Site& site, double around, const Method& method, Asr asr,
          bool ramadan);
// The same for a date, by its mean noon at the place's meridian: the day
// of that date where the place's zone keeps to its longitude's time.
Times day(sky::Sun& sun, const sky::Site& site, std::chrono::sys_days date, const Method& method,
          Asr asr, bool ramadan);

} // namespace prayer
