#include "calendar/erfa.h"

#include <math.h>

#ifdef TAQVIM_LOAD_ERFA
#include <cstring>
#include <dlfcn.h>
#endif

namespace sky {

namespace {
const char* reason = "";
} // namespace

const char* why() {
    return reason;
}

#ifdef TAQVIM_LOAD_ERFA

const Erfa* erfa() {
    static const Erfa* loaded = []() -> const Erfa* {
        void* library = ::dlopen("liberfa.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            reason = ::dlerror();
            return nullptr;
        }
        static Erfa e{};
        bool found = true;
        // A symbol of the library or of what it needs (libm's functions).
        auto take = [&](auto& to, const char* name) {
            void* f = ::dlsym(library, name);
            found &= f != nullptr;
            std::memcpy(&to, &f, sizeof to); // a function's address, as dlsym gives it
        };
        take(e.Ab, "eraAb");
        take(e.Dat, "eraDat");
        take(e.Epv00, "eraEpv00");
        take(e.Gd2gc, "eraGd2gc");
        take(e.Gst06, "eraGst06");
        take(e.Jd2cal, "eraJd2cal");
        take(e.Moon98, "eraMoon98");
        take(e.Nut06a, "eraNut06a");
        take(e.Pdp, "eraPdp");
        take(e.Plan94, "eraPlan94");
        take(e.Pm, "eraPm");
        take(e.Pn, "eraPn");
        take(e.Pn06, "eraPn06");
        take(e.Rxp, "eraRxp");
        take(e.atan2, "atan2");
        take(e.cos, "cos");
        take(e.floor, "floor");
        take(e.fmod, "fmod");
        take(e.pow, "pow");
        take(e.sin, "sin");
        take(e.sqrt, "sqrt");
        if (!found) {
            reason = "liberfa.so.1 lacks a function taqvim needs";
            return nullptr;
        }
        return &e;
    }();
    return loaded;
}

#else

const Erfa* erfa() {
    static const Erfa e{
        &::eraAb,     &::eraDat, &::eraEpv00,  &::eraGd2gc, &::eraGst06, &::eraJd2cal, &::eraMoon98,
        &::eraNut06a, &::eraPdp, &::eraPlan94, &::eraPm,    &::eraPn,    &::eraPn06,   &::eraRxp,
        &::atan2,     &::cos,    &::floor,     &::fmod,     &::pow,      &::sin,       &::sqrt};
    return &e;
}

#endif

double wrapped(double a) {
    a = lib().fmod(a, ERFA_D2PI);
    if (a > ERFA_DPI)
        a -= ERFA_D2PI;
    if (a <= -ERFA_DPI)
        a += ERFA_D2PI;
    return a;
}

double ttminusutc(double utcmjd) {
    constexpr double ttminustai = 32.184;
    int y = 0, m = 0, d = 0;
    double fd = 0, dat = 0;
    lib().Jd2cal(ERFA_DJM0, utcmjd, &y, &m, &d, &fd);
    lib().Dat(y, m, d, fd, &dat);
    return dat + ttminustai;
}

} // namespace sky
