#include "calendar/moon.h"

#include "calendar/erfa.h"

#include <algorithm>

namespace sky {

namespace {

constexpr double kmperau = ERFA_DAU / 1000.0;
constexpr double refraction = 34.0 / 60.0; // at the horizon, degrees

double poly(double u, std::initializer_list<double> c) {
    double sum = 0, power = 1;
    for (double k : c) {
        sum += k * power;
        power *= u;
    }
    return sum;
}

} // namespace

double deltat(double y) {
    double t = 0;
    auto parabola = [](double year) {
        double u = (year - 1820) / 100;
        return -20 + 32 * u * u;
    };
    if (y < -500)
        return parabola(y);
    if (y < 500)
        return poly(y / 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192,
                              0.0090316521});
    if (y < 1600)
        return poly((y - 1000) / 100,
                    {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    if (y < 1700)
        return t = y - 1600, 120 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129;
    if (y < 1800)
        return poly(y - 1700, {8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000.0});
    if (y < 1860)
        return poly(y - 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                               -0.0000001699, 0.000000000875});
    if (y < 1900)
        return poly(y - 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1 / 233174.0});
    if (y < 1920)
        return poly(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941)
        return poly(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961)
        return poly(y - 1950, {29.07, 0.407, -1 / 233.0, 1 / 2547.0});
    if (y < 1986)
        return poly(y - 1975, {45.45, 1.067, -1 / 260.0, -1 / 718.0});
    if (y < 2005)
        return poly(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    if (y < 2050)
        return poly(y - 2000, {62.92, 0.32217, 0.005589});
    if (y < 2150)
        return parabola(y) - 0.5628 * (2150 - y);
    return parabola(y);
}

Moon::Moon(const Sun& sun) : sun_(sun) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            frame_[i][j] = sun.frame()[i][j];
}

const Vector& Moon::node(long hour) {
    auto found = nodes_.find(hour);
    if (found != nodes_.end())
        return found->second;
    double tt =
        unixepochmjd + (static_cast<double>(hour) * 3600 + sun_.ttminusut()) / secondsperday;
    double pv[2][3];
    lib().Moon98(ERFA_DJM0, tt, pv);
    double km[3];
    for (int k = 0; k < 3; ++k)
        km[k] = pv[0][k] * kmperau;
    Vector q{};
    lib().Rxp(frame_, km, q.data());
    return nodes_.emplace(hour, q).first->second;
}

Vector Moon::geocentric(double at) {
    // A cubic through the hours about the moment: the Moon's path bends
    // little in an hour, and the series is dear.
    double hours = at / 3600;
    long hour = static_cast<long>(lib().floor(hours));
    double x = hours - static_cast<double>(hour);
    double w[4] = {-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2,
                   -(x + 1) * x * (x - 2) / 2, (x + 1) * x * (x - 1) / 6};
    Vector q{};
    for (int n = 0; n < 4; ++n) {
        const Vector& p = node(hour - 1 + n);
        for (int k = 0; k < 3; ++k)
            q[k] += w[n] * p[k];
    }
    return q;
}

Vector Moon::topocentric(const Site& site, double at) {
    double xyz[3];
    lib().Gd2gc(ERFA_WGS84, site.longitude * ERFA_DD2R, site.latitude * ERFA_DD2R, 0, xyz);
    // The place's meridian turned by the sidereal time from Greenwich's.
    double theta = sun_.sidereal(site, at) - site.longitude * ERFA_DD2R;
    double c = lib().cos(theta), s = lib().sin(theta);
    Vector q = geocentric(at);
    q[0] -= (c * xyz[0] - s * xyz[1]) / 1000;
    q[1] -= (s * xyz[0] + c * xyz[1]) / 1000;
    q[2] -= xyz[2] / 1000;
    return q;
}

double Moon::altitude(const Site& site, double at) {
    return sky::altitude(site, sun_.sidereal(site, at), topocentric(site, at));
}

std::optional<double> Moon::setting(const Site& site, double from) {
    // The upper limb on the horizon: its centre a semidiameter and the
    // refraction below. Secant steps on the altitude from the moment given.
    auto above = [&](double at) {
        Vector q = topocentric(site, at);
        double distance = lib().sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        double semidiameter = moonradius / distance * ERFA_DR2D; // small: the angle is its sine
        return sky::altitude(site, sun_.sidereal(site, at), q) + refraction + semidiameter;
    };
    double a = from, fa = above(a);
    if (fa <= 0)
        return std::nullopt; // already down
    // The Moon sinks at most about 15 degrees an hour: step until it is down.
    double b = a, fb = fa;
    while (fb > 0) {
        a = b, fa = fb;
        b += std::min(3600.0, std::max(300.0, fb / 15.0 * 3600.0));
        if (b - from > 43200)
            return std::nullopt;
        fb = above(b);
    }
    // Within the bracket the altitude is nearly a straight line in time:
    // false position (Illinois' way, so that neither end sticks).
    double m = b;
    for (int step = 0; step < 40; ++step) {
        m = a + fa * (b - a) / (fa - fb);
        double fm = above(m);
        if (fm > -1e-6 && fm < 1e-6) // about a millisecond
            break;
        if (fm > 0) {
            a = m, fa = fm;
            fb /= 2;
        } else {
            b = m, fb = fm;
            fa /= 2;
        }
    }
    return m;
}

} // namespace sky
