// The Sun in a place's sky, from ERFA: its apparent place (the Earth by
// eraPlan94 at 0h UTC of each day, light's aberration, precession and
// nutation IAU 2006/2000A evaluated once for the days asked about), the
// altitude of its centre at a moment, and the moments it crosses an
// altitude or the meridian, each found by iteration to under a second.
// Altitudes are geometric and geocentric: refraction and parallax are the
// caller's to allow for (sunrise's 0.833 degrees holds both).
//
// Moments are seconds since 1970 UTC; UT1 is taken as UTC (within 0.9 s)
// and TT - UTC as it is at the first moment asked about, unless the caller
// gives TT - UT1 (for the centuries before leap seconds and after them).
#pragma once

#include <array>
#include <limits>
#include <map>

namespace sky {

struct Site {
    double latitude, longitude; // degrees, north and east positive
};

// Where a crossing was looked for: the moment, or why there is none.
struct Crossing {
    enum class Kind { crosses, above, below }; // above, below: all day long
    Kind kind = Kind::crosses;
    double at = 0;
};

using Vector = std::array<double, 3>;

class Sun {
  public:
    // For moments within a few weeks of `around` (a frame of date is taken
    // there; further off, the precession left out grows by 4" a month).
    explicit Sun(double around);
    Sun(double around, double ttminusut);

    // The Sun's apparent direction at a moment: unit, on the true equator
    // of date.
    Vector direction(double at);
    // The place's apparent sidereal time at a moment, radians.
    double sidereal(const Site& site, double at) const;
    // What the frame holds, for other bodies seen in it (moon.h).
    const double (&frame() const)[3][3] { return rnpb_; }
    double ttminusut() const { return ttminusutc_; }
    double obliquity() const { return obliquity_; } // true, of date, radians

    // The altitude of the Sun's centre at a moment, degrees.
    double altitude(const Site& site, double at);
    // The Sun's declination at a moment, degrees.
    double declination(double at);
    // The meridian crossing (upper) nearest to `near`.
    double transit(const Site& site, double near);
    // The crossing of an altitude (degrees) before the transit `noon`
    // (rising) or after it (setting).
    Crossing crossing(const Site& site, double noon, double altitude, bool rising);

  private:
    const Vector& node(long day); // at 0h UTC of a day since 1970
    double hourangle(const Site& site, double at, const Vector& q);
    double rnpb_[3][3]{};             // GCRS to true equator and equinox of date
    double reference_ = 0, gast_ = 0; // a moment and the sidereal time then
    double ttminusutc_ = 0;           // seconds
    double obliquity_ = 0;
    std::map<long, Vector> nodes_;
    long windowday_ = std::numeric_limits<long>::min(); // whose nodes window_ holds
    std::array<Vector, 4> window_{};
};

// The altitude of a direction on the true equator of date (degrees), seen
// from a place whose sidereal time is `sidereal`.
double altitude(const Site& site, double sidereal, const Vector& q);

} // namespace sky
