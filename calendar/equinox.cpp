#include "calendar/equinox.h"

#include "calendar/erfa.h"

#include <cmath>
#include <erfam.h>

namespace equinox {

namespace {

using sky::cauperday;
using sky::secondsperday;
using sky::unixepochmjd;
using sky::wrapped;

// The precession-nutation of the date, computed once: over the minutes
// the solver moves, it changes by far less than a millisecond's worth of
// the Sun's motion.
struct Frame {
    double rnpb[3][3]; // GCRS to the true equator and equinox of date
    double cose, sine; // of the true obliquity
};

Frame frameat(double mjd) {
    Frame f{};
    double dpsi = 0, deps = 0, epsa = 0;
    double rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    sky::lib().Nut06a(ERFA_DJM0, mjd, &dpsi, &deps);
    sky::lib().Pn06(ERFA_DJM0, mjd, dpsi, deps, &epsa, rb, rp, rbp, rn, f.rnpb);
    f.cose = sky::lib().cos(epsa + deps);
    f.sine = sky::lib().sin(epsa + deps);
    return f;
}

// The Sun's apparent place at TT mjd, on the true equator of date.
void apparentsun(double mjd, Frame& f, double q[3]) {
    double pvh[2][3], pvb[2][3];
    sky::lib().Epv00(ERFA_DJM0, mjd, pvh, pvb);
    // The light that arrives now left the Sun a light time ago; the Sun's
    // barycentric motion over those minutes is as good as straight.
    double sun[3], vsun[3], p[3];
    for (int k = 0; k < 3; ++k) {
        sun[k] = pvb[0][k] - pvh[0][k];
        vsun[k] = pvb[1][k] - pvh[1][k];
    }
    double lighttime = sky::lib().Pm(pvh[0]) / cauperday;
    for (int k = 0; k < 3; ++k)
        p[k] = sun[k] - lighttime * vsun[k] - pvb[0][k];
    double distance = 0, unit[3];
    sky::lib().Pn(p, &distance, unit);
    // Annual aberration, by the Earth's barycentric velocity.
    double v[3];
    for (int k = 0; k < 3; ++k)
        v[k] = pvb[1][k] / cauperday;
    double bm1 = sky::lib().sqrt(1.0 - sky::lib().Pdp(v, v));
    double proper[3];
    sky::lib().Ab(unit, v, distance, bm1, proper);
    sky::lib().Rxp(f.rnpb, proper, q);
}

// The apparent ecliptic longitude of date, from the place on the true
// equator: turned about the equinox by the true obliquity.
double longitude(double mjd, Frame& f) {
    double q[3];
    apparentsun(mjd, f, q);
    return sky::lib().atan2(q[1] * f.cose + q[2] * f.sine, q[0]);
}

// Meeus's mean March equinox (Astronomical Algorithms, ch. 27): within
// the hour, where the solver starts.
double guess(int year) {
    double jde;
    if (year < 1000) {
        double y = year / 1000.0;
        jde = 1721139.29189 + 365242.13740 * y + 0.06134 * y * y + 0.00111 * y * y * y -
              0.00071 * y * y * y * y;
    } else {
        double y = (year - 2000) / 1000.0;
        jde = 2451623.80984 + 365242.37404 * y + 0.05169 * y * y - 0.00411 * y * y * y -
              0.00057 * y * y * y * y;
    }
    return jde - ERFA_DJM0;
}

double decimalyear(double mjd) {
    return 2000.0 + (mjd - ERFA_DJM00) / 365.25;
}

// TT - UTC at a TT moment: the UTC moment 69.184 s before it is close
// enough to find the year's leap seconds by.
double ttminusutc(double ttmjd) {
    return sky::ttminusutc(ttmjd - 69.184 / secondsperday);
}

} // namespace

double deltat(double y) {
    auto u2 = [](double u) { return u * u; };
    if (y < -500) {
        double u = (y - 1820) / 100;
        return -20 + 32 * u2(u);
    }
    if (y < 500) {
        double u = y / 100;
        return 10583.6 - 1014.41 * u + 33.78311 * u * u - 5.952053 * u * u * u -
               0.1798452 * sky::lib().pow(u, 4) + 0.022174192 * sky::lib().pow(u, 5) +
               0.0090316521 * sky::lib().pow(u, 6);
    }
    if (y < 1600) {
        double u = (y - 1000) / 100;
        return 1574.2 - 556.01 * u + 71.23472 * u * u + 0.319781 * u * u * u -
               0.8503463 * sky::lib().pow(u, 4) - 0.005050998 * sky::lib().pow(u, 5) +
               0.0083572073 * sky::lib().pow(u, 6);
    }
    if (y < 1700) {
        double t = y - 1600;
        return 120 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129;
    }
    if (y < 1800) {
        double t = y - 1700;
        return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t -
               sky::lib().pow(t, 4) / 1174000;
    }
    if (y < 1860) {
        double t = y - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t -
               0.00037436 * sky::lib().pow(t, 4) + 0.0000121272 * sky::lib().pow(t, 5) -
               0.0000001699 * sky::lib().pow(t, 6) + 0.000000000875 * sky::lib().pow(t, 7);
    }
    if (y < 1900) {
        double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * sky::lib().pow(t, 4) + sky::lib().pow(t, 5) / 233174;
    }
    if (y < 1920) {
        double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * sky::lib().pow(t, 4);
    }
    if (y < 1941) {
        double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * sky::lib().pow(t, 4) + 0.00002373599 * sky::lib().pow(t, 5);
    }
    if (y < 2050) {
        double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (y < 2150)
        return -20 + 32 * u2((y - 1820) / 100) - 0.5628 * (2150 - y);
    return -20 + 32 * u2((y - 1820) / 100);
}

bool deltatmeasured(double y) {
    // The model's polynomials are fitted to observations from -720 on;
    // after 2025 they are a forecast.
    return y >= -720 && y <= 2025;
}

Equinox march(int gregorianyear) {
    double t0 = guess(gregorianyear);
    Frame frame = frameat(t0);
    // Secant steps on the longitude, wrapped so that 0 is crossed once.
    double a = t0, b = t0 + 0.01;
    double fa = wrapped(longitude(a, frame)), fb = wrapped(longitude(b, frame));
    for (int step = 0; step < 8 && std::fabs(b - a) > 1e-9; ++step) {
        double c = b - fb * (b - a) / (fb - fa);
        a = b;
        fa = fb;
        b = c;
        fb = wrapped(longitude(b, frame));
    }
    Equinox e{};
    e.tt.mjd = b;
    double year = decimalyear(b);
    double dt = deltat(year);
    e.ut1.mjd = b - dt / secondsperday;
    e.deltatknown = deltatmeasured(year);
    double civilmjd = year >= 1972 ? b - ttminusutc(b) / secondsperday : e.ut1.mjd;
    e.unixtime = (civilmjd - unixepochmjd) * secondsperday;

    // True noon at 52.5 E on the equinox's day in Iran: the Sun's local
    // hour angle (apparent sidereal time, plus the longitude, less its
    // right ascension) is 0. Newton's steps from 12:00 Iran time.
    double iranday = sky::lib().floor(e.ut1.mjd + iranoffset / secondsperday);
    double noon = iranday + 0.5 - iranoffset / secondsperday;
    for (int step = 0; step < 3; ++step) {
        double tt = noon + dt / secondsperday;
        double q[3];
        apparentsun(tt, frame, q);
        double alpha = sky::lib().atan2(q[1], q[0]);
        double gast = sky::lib().Gst06(ERFA_DJM0, noon, ERFA_DJM0, tt, frame.rnpb);
        double hour = wrapped(gast + iranlongitude * ERFA_DD2R - alpha);
        noon -= hour / ERFA_D2PI; // the Sun's hour angle turns once a day
    }
    e.truenoonut1.mjd = noon;
    double noonciviltt = noon + dt / secondsperday;
    double nooncivil = year >= 1972 ? noonciviltt - ttminusutc(noonciviltt) / secondsperday : noon;
    e.truenoon = (nooncivil - unixepochmjd) * secondsperday;
    return e;
}

std::chrono::sys_days iranday(const Equinox& e) {
    double iran = e.unixtime + iranoffset;
    return std::chrono::sys_days{
        std::chrono::days{static_cast<long>(sky::lib().floor(iran / secondsperday))}};
}

std::chrono::sys_days yearstart(const Equinox& e) {
    std::chrono::sys_days day = iranday(e);
    return e.ut1.mjd < e.truenoonut1.mjd ? day : day + std::chrono::days{1};
}

double totruenoon(const Equinox& e) {
    return (e.ut1.mjd - e.truenoonut1.mjd) * secondsperday;
}

double tomeannoon(const Equinox& e) {
    double day = static_cast<double>(iranday(e).time_since_epoch().count());
    return e.unixtime - (day * secondsperday + 12 * 3600 - iranoffset);
}

std::chrono::sys_days yearstartbymeannoon(const Equinox& e) {
    return iranday(e) + std::chrono::days{tomeannoon(e) < 0 ? 0 : 1};
}

} // namespace equinox
