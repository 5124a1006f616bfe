#include "calendar/crescent.h"

#include "calendar/erfa.h"

#include <cmath>

namespace sky {

namespace {

constexpr double horizon = -0.833; // sunset: the Sun's upper limb, refracted

double yearof(double at) {
    return 1970 + at / (365.2425 * secondsperday);
}

double length(const Vector& q) {
    return lib().sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
}

double angle(const Vector& a, const Vector& b) {
    double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                       a[0] * b[1] - a[1] * b[0]};
    double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return lib().atan2(lib().sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]),
                       dot);
}

} // namespace

Visibility visibility(double value) {
    return value >= 5.65    ? Visibility::eye
           : value >= 2     ? Visibility::perfect
           : value >= -0.96 ? Visibility::aid
                            : Visibility::none;
}

Lunation::Lunation(double near) : sun_(near, deltat(yearof(near))), moon_(sun_) {
    // The Moon gains about 12.2 degrees a day on the Sun: secant steps.
    double a = near, fa = longitudes(a);
    double b = a - fa / (12.19 * ERFA_DD2R) * secondsperday, fb = longitudes(b);
    for (int step = 0; step < 20 && std::fabs(b - a) > 1; ++step) {
        double c = b - fb * (b - a) / (fb - fa);
        a = b, fa = fb;
        b = c, fb = longitudes(b);
    }
    conjunction_ = b;
}

double Lunation::longitudes(double at) {
    auto longitude = [&](const Vector& q) {
        double e = sun_.obliquity();
        return lib().atan2(q[1] * lib().cos(e) + q[2] * lib().sin(e), q[0]);
    };
    return wrapped(longitude(moon_.geocentric(at)) - longitude(sun_.direction(at)));
}

Evening Lunation::evening(const Site& site, long day) {
    Evening e;
    double noon = static_cast<double>(day) * secondsperday + secondsperday / 2 -
                  site.longitude / 360 * secondsperday;
    noon = sun_.transit(site, noon);
    Crossing set = sun_.crossing(site, noon, horizon, false);
    if (set.kind != Crossing::Kind::crosses)
        return e;
    e.sunset = set.at;
    e.age = (e.sunset - conjunction_) / 3600;
    Vector moon = moon_.topocentric(site, e.sunset);
    e.altitude = altitude(site, sun_.sidereal(site, e.sunset), moon);
    e.elongation = angle(moon, sun_.direction(e.sunset)) * ERFA_DR2D;
    std::optional<double> moonset = moon_.setting(site, e.sunset);
    if (e.age <= 0 || !moonset)
        return e;
    e.possible = true;
    e.moonset = *moonset;
    e.lag = (e.moonset - e.sunset) / 60;
    e.best = e.sunset + (e.moonset - e.sunset) * 4 / 9;

    moon = moon_.topocentric(site, e.best);
    double sidereal = sun_.sidereal(site, e.best);
    Vector sun = sun_.direction(e.best);
    e.arcv = altitude(site, sidereal, moon) - altitude(site, sidereal, sun);
    double arcl = angle(moon, sun);
    double semidiameter = moonradius / length(moon) * ERFA_DR2D * 60; // arcminutes
    e.width = semidiameter * (1 - lib().cos(arcl));
    double w = e.width;
    e.value = e.arcv - (-0.1018 * w * w * w + 0.7319 * w * w - 6.3226 * w + 7.1651);
    return e;
}

} // namespace sky
