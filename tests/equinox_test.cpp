// The moment of the equinox against ERFA used another way (a bisection on
// the longitude on ERFA's ecliptic of date, nutation added in longitude,
// the light time iterated on the ephemeris itself), against the moments the
// calendar authority published, and the calendar's arithmetic against the
// sky for the years of the authority's table.

#include "calendar/equinox.h"
#include "calendar/solar.h"

#include <chrono>
#include <cmath>
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// The Sun's apparent ecliptic longitude of date at TT mjd, the other way.
double longitude(double mjd) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(ERFA_DJM0, mjd, pvh, pvb);
    // Light time, iterated on where the Sun truly was.
    double p[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    for (int k = 0; k < 3; ++k) {
        double tau = eraPm(p) * ERFA_AULT / ERFA_DAYSEC;
        double h[2][3], b[2][3];
        eraEpv00(ERFA_DJM0, mjd - tau, h, b);
        for (int i = 0; i < 3; ++i)
            p[i] = (b[0][i] - h[0][i]) - pvb[0][i];
    }
    // Aberration to first order in v/c: the direction moves by v less its
    // part along the line of sight.
    double u[3], r = 0;
    eraPn(p, &r, u);
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = pvb[1][i] * ERFA_AULT / ERFA_DAYSEC;
    double along = eraPdp(u, v);
    for (int i = 0; i < 3; ++i)
        u[i] = u[i] + v[i] - along * u[i];
    // ICRS to the mean ecliptic and equinox of date, then nutation in
    // longitude.
    double rm[3][3], e[3];
    eraEcm06(ERFA_DJM0, mjd, rm);
    eraRxp(rm, u, e);
    double dpsi = 0, deps = 0;
    eraNut06a(ERFA_DJM0, mjd, &dpsi, &deps);
    return std::remainder(std::atan2(e[1], e[0]) + dpsi, ERFA_D2PI);
}

double bisected(double around) {
    double lo = around - 1, hi = around + 1;
    for (int k = 0; k < 60; ++k) {
        double mid = (lo + hi) / 2;
        (longitude(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(Equinox, AgreesWithErfaUsedAnotherWay) {
    for (int year : {1900, 1950, 1979, 2000, 2016, 2024, 2025, 2026, 2050, 2100, 2124}) {
        equinox::Equinox e = equinox::march(year);
        double theirs = bisected(e.tt.mjd);
        EXPECT_NEAR(e.tt.mjd, theirs, 1.0 / ERFA_DAYSEC) << year;
    }
}

// The calendar authority's published moments (Iran Standard Time), as the
// press reported them; within 3 s.
struct Published {
    int solaryear;
    int year, month, day, hour, minute, second; // civil, in Iran Standard Time
    const char* source;
};

TEST(Equinox, WithinThreeSecondsOfThePublishedMoments) {
    const Published table[] = {
        {1395, 2016, 3, 20, 8, 0, 12, "aftabnews.ir, 18 Esfand 1394"},
        {1397, 2018, 3, 20, 19, 45, 28, "hourgan.ir and badesaba.ir (Geophysics Institute)"},
        {1399, 2020, 3, 20, 7, 19, 37, "pasargadcalendar.com, bahesab.ir"},
        {1400, 2021, 3, 20, 13, 7, 28, "mostaghelonline.com (Geophysics Institute)"},
        {1401, 2022, 3, 20, 19, 3, 26, "iribnews.ir, bahesab.ir"},
        {1402, 2023, 3, 21, 0, 54, 28, "afkarnews.com"},
        {1403, 2024, 3, 20, 6, 36, 26, "eghtesadmosbat.ir, mokhatab24.ir"},
        {1404, 2025, 3, 20, 12, 31, 30, "eghtesaad24.ir, pix2ir.ir"},
        {1405, 2026, 3, 20, 18, 15, 59, "trendha.ir (Geophysics Institute's calendar centre)"},
    };
    for (const Published& p : table) {
        sys_days day{year{p.year} / p.month / p.day};
        double published = static_cast<double>(day.time_since_epoch().count()) * 86400 +
                           p.hour * 3600 + p.minute * 60 + p.second - equinox::iranoffset;
        equinox::Equinox e = equinox::beginning(p.solaryear);
        EXPECT_NEAR(e.unixtime, published, 3.0) << p.solaryear << " (" << p.source << ")";
    }
}

// Every year of the calendar authority's table (1206-1498): the year the
// rule gives from the sky is the year the arithmetic gives.
TEST(Equinox, TheSkyAndTheArithmeticAgreeOnTheAuthoritysYears) {
    for (int y = 1206; y <= 1498; ++y)
        ASSERT_EQ(equinox::yearstart(equinox::beginning(y)), solar::year(y)->start) << y;
}

TEST(Equinox, DeltaTAtKnownYears) {
    // Espenak and Meeus's own sample values, within their rounding.
    EXPECT_NEAR(equinox::deltat(1900.0), -2.79, 0.01);
    EXPECT_NEAR(equinox::deltat(2000.0), 63.86, 0.01);
    EXPECT_NEAR(equinox::deltat(1950.0), 29.07, 0.01);
    EXPECT_TRUE(equinox::deltatmeasured(1990));
    EXPECT_FALSE(equinox::deltatmeasured(2124));
}

} // namespace
