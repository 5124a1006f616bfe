// ERFA (the open form of the IAU's SOFA) and the functions of the C maths
// library the equinox and the day's sky (sky.h) take beside it, as one table. A static program
// links them in. The packaged, dynamic one loads liberfa.so.1 (which
// brings libm) the first time a run asks for the sky: nearly every run
// never does, and a library bound at start costs every run more than its
// whole work (HACKING.md has the figures).
#pragma once

#include <erfa.h>
#include <erfam.h>

namespace sky {

struct Erfa {
    decltype(&::eraAb) Ab;
    decltype(&::eraDat) Dat;
    decltype(&::eraEpv00) Epv00;
    decltype(&::eraGd2gc) Gd2gc;
    decltype(&::eraGst06) Gst06;
    decltype(&::eraJd2cal) Jd2cal;
    decltype(&::eraMoon98) Moon98;
    decltype(&::eraNut06a) Nut06a;
    decltype(&::eraPdp) Pdp;
    decltype(&::eraPlan94) Plan94;
    decltype(&::eraPm) Pm;
    decltype(&::eraPn) Pn;
    decltype(&::eraPn06) Pn06;
    decltype(&::eraRxp) Rxp;
    double (*atan2)(double, double);
    double (*cos)(double);
    double (*floor)(double);
    double (*fmod)(double, double);
    double (*pow)(double, double);
    double (*sin)(double);
    double (*sqrt)(double);
};

// The table, loaded at the first call; nothing when the library cannot be
// (the reason is then in why()).
const Erfa* erfa();
const char* why();

// The table, for code that runs only once erfa() has given one.
inline const Erfa& lib() {
    return *erfa();
}

// What the equinox and the day's sky both count in, with the table.
inline constexpr double secondsperday = ERFA_DAYSEC;
inline constexpr double cauperday = ERFA_DAYSEC / ERFA_AULT; // light in au a day
inline constexpr double unixepochmjd = 40587.0;              // 1970-01-01

// An angle wrapped to (-pi, pi].
double wrapped(double angle);

// TT - UTC at a UTC moment (a modified Julian date), in seconds: TAI - UTC
// from ERFA's table (past it, its last value, as good as any), plus
// TT - TAI.
double ttminusutc(double utcmjd);

} // namespace sky
