// ERFA (the open form of the IAU's SOFA) and the functions of the C maths
// library the equinox and the day's sky (sky.h) take beside it, as one table. A static program
// links them in. The packaged, dynamic one loads liberfa.so.1 (which
// brings libm) the first time a run asks for the sky: nearly every run
// never does, and a library bound at start costs every run more than its
// whole work (HACKING.md has the figures).
#pragma once

#include <erfa.h>

namespace sky {

struct Erfa {
    decltype(&::eraAb) Ab;
    decltype(&::eraDat) Dat;
    decltype(&::eraEpv00) Epv00;
    decltype(&::eraGst06) Gst06;
    decltype(&::eraJd2cal) Jd2cal;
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

} // namespace sky
