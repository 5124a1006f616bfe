// The Moon in a place's sky, from ERFA's eraMoon98 (a shortened ELP
// theory: arcseconds about 2000, a little worse each century away), seen
// in a Sun's frame of date and time scale (sky.h) so that the two can be
// compared: its geocentric place, its place from a point on the WGS84
// ellipsoid (parallax), its altitude, and the moment it sets. And ΔT, the
// Earth's clock error, for the centuries on either side of leap seconds.
#pragma once

#include "calendar/sky.h"

#include <map>
#include <optional>

namespace sky {

// TT - UT1 in seconds in a (fractional) year, by Espenak and Meeus's
// polynomials (NASA's Five Millennium Canon, 2006), extrapolated past
// 2150 by their long-term parabola.
double deltat(double year);

class Moon {
  public:
    // Seen in `sun`'s frame and time scale; the Sun must outlive it.
    explicit Moon(const Sun& sun);

    // Where the Moon is from the Earth's centre, kilometres, on the true
    // equator of date.
    Vector geocentric(double at);
    // From the place (at sea level), kilometres.
    Vector topocentric(const Site& site, double at);
    // The topocentric altitude of its centre, airless, degrees.
    double altitude(const Site& site, double at);
    // The moment after `from` (within half a day) at which its upper limb
    // sets, with the standard refraction of 34'; nothing when it does not
    // set in that time.
    std::optional<double> setting(const Site& site, double from);

  private:
    const Vector& node(long hour); // at the start of an hour since 1970
    const Sun& sun_;
    double frame_[3][3]; // the Sun's, as ERFA takes it
    std::map<long, Vector> nodes_;
};

// The Moon's mean radius, kilometres (IAU).
inline constexpr double moonradius = 1737.4;

} // namespace sky
