#include "calendar/sky.h"

#include "calendar/erfa.h"

#include <cmath>
#include <erfam.h>

namespace sky {

namespace {

// The Earth's rotation angle turns this many times a UT1 day (IAU 2000).
constexpr double rotationrate = 1.00273781191135448;

double mjdof(double unixtime) {
    return unixepochmjd + unixtime / secondsperday;
}

double arccos(double x) {
    return lib().atan2(lib().sqrt(1 - x * x), x);
}

double arcsin(double x) {
    return lib().atan2(x, lib().sqrt(1 - x * x));
}

} // namespace

Sun::Sun(double around) : Sun(around, ttminusutc(mjdof(around))) {}

Sun::Sun(double around, double ttminusut) : reference_(around), ttminusutc_(ttminusut) {
    double utc = mjdof(around);
    double tt = utc + ttminusutc_ / secondsperday;
    double dpsi = 0, deps = 0, epsa = 0;
    double rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    lib().Nut06a(ERFA_DJM0, tt, &dpsi, &deps);
    lib().Pn06(ERFA_DJM0, tt, dpsi, deps, &epsa, rb, rp, rbp, rn, rnpb_);
    obliquity_ = epsa + deps;
    gast_ = lib().Gst06(ERFA_DJM0, utc, ERFA_DJM0, tt, rnpb_);
}

const Vector& Sun::node(long day) {
    auto found = nodes_.find(day);
    if (found != nodes_.end())
        return found->second;
    double tt = unixepochmjd + static_cast<double>(day) + ttminusutc_ / secondsperday;
    // The Earth-Moon barycentre, heliocentric: the Earth lies within
    // 5000 km of it, a few arcseconds of the Sun's place, as eraPlan94's
    // own error is.
    double pv[2][3];
    lib().Plan94(ERFA_DJM0, tt, 3, pv);
    double towards[3], v[3], distance = 0, unit[3], proper[3];
    for (int k = 0; k < 3; ++k) {
        towards[k] = -pv[0][k];
        v[k] = pv[1][k] / cauperday;
    }
    lib().Pn(towards, &distance, unit);
    double bm1 = lib().sqrt(1.0 - lib().Pdp(v, v));
    lib().Ab(unit, v, distance, bm1, proper);
    Vector q{};
    lib().Rxp(rnpb_, proper, q.data());
    return nodes_.emplace(day, q).first->second;
}

Vector Sun::direction(double at) {
    // Cubic through the nodes of the day before to two days after: the
    // Sun's path curves so gently that this is exact to milliarcseconds.
    double days = at / secondsperday;
    long day = static_cast<long>(lib().floor(days));
    double x = days - static_cast<double>(day);
    double w[4] = {-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2,
                   -(x + 1) * x * (x - 2) / 2, (x + 1) * x * (x - 1) / 6};
    // The iterations of a crossing ask about one day many times: its four
    // nodes are kept at hand.
    if (day != windowday_) {
        for (int n = 0; n < 4; ++n)
            window_[static_cast<std::size_t>(n)] = node(day - 1 + n);
        windowday_ = day;
    }
    Vector q{};
    for (int n = 0; n < 4; ++n) {
        const Vector& p = window_[static_cast<std::size_t>(n)];
        for (int k = 0; k < 3; ++k)
            q[k] += w[n] * p[k];
    }
    double length = lib().sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    for (double& c : q)
        c /= length;
    return q;
}

double Sun::sidereal(const Site& site, double at) const {
    return gast_ + ERFA_D2PI * rotationrate * (at - reference_) / secondsperday +
           site.longitude * ERFA_DD2R;
}

double Sun::hourangle(const Site& site, double at, const Vector& q) {
    return wrapped(sidereal(site, at) - lib().atan2(q[1], q[0]));
}

double altitude(const Site& site, double sidereal, const Vector& q) {
    double phi = site.latitude * ERFA_DD2R;
    double h = sidereal - lib().atan2(q[1], q[0]);
    double length = lib().sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    double s = (lib().sin(phi) * q[2] +
                lib().cos(phi) * lib().sqrt(q[0] * q[0] + q[1] * q[1]) * lib().cos(h)) /
               length;
    return arcsin(s) * ERFA_DR2D;
}

double Sun::declination(double at) {
    return arcsin(direction(at)[2]) * ERFA_DR2D;
}

double Sun::altitude(const Site& site, double at) {
    return sky::altitude(site, sidereal(site, at), direction(at));
}

double Sun::transit(const Site& site, double near) {
    double at = near;
    for (int step = 0; step < 6; ++step) {
        double dt = -hourangle(site, at, direction(at)) / ERFA_D2PI * secondsperday;
        at += dt;
        if (std::fabs(dt) < 0.1)
            break;
    }
    return at;
}

Crossing Sun::crossing(const Site& site, double noon, double altitude, bool rising) {
    double phi = site.latitude * ERFA_DD2R;
    double sinh0 = lib().sin(altitude * ERFA_DD2R);
    Crossing c;
    c.at = noon;
    // The hour angle at which the Sun stands at the altitude, for its
    // declination at the moment reached so far, and a step to it.
    for (int step = 0; step < 10; ++step) {
        Vector q = direction(c.at);
        double cosdelta = lib().sqrt(q[0] * q[0] + q[1] * q[1]);
        double cosh0 = (sinh0 - lib().sin(phi) * q[2]) / (lib().cos(phi) * cosdelta);
        if (cosh0 > 1 || cosh0 < -1) {
            c.kind = cosh0 > 1 ? Crossing::Kind::below : Crossing::Kind::above;
            return c;
        }
        double target = rising ? -arccos(cosh0) : arccos(cosh0);
        double dt = wrapped(target - hourangle(site, c.at, q)) / ERFA_D2PI * secondsperday;
        c.at += dt;
        if (std::fabs(dt) < 0.5)
            return c;
    }
    return c;
}

} // namespace sky
