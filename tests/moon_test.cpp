// The Moon against ERFA used another way (the observer's place from
// eraApco13, the topocentric vector turned to CIRS and observed with
// eraAtioq, without refraction), its conjunctions against the published
// moments of two eclipses, and the pieces of ΔT meeting where they join.

#include "calendar/crescent.h"
#include "calendar/moon.h"
#include "calendar/sky.h"

#include <chrono>
#include <cmath>
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

constexpr double unixepochmjd = 40587.0;

double unixof(sys_seconds t) {
    return static_cast<double>(t.time_since_epoch().count());
}

double oraclealtitude(const sky::Site& site, double unixtime) {
    double utc = unixepochmjd + unixtime / ERFA_DAYSEC;
    double tt = utc + 69.184 / ERFA_DAYSEC;
    eraASTROM astrom;
    double eo = 0;
    eraApco13(ERFA_DJM0, utc, 0, site.longitude * ERFA_DD2R, site.latitude * ERFA_DD2R, 0, 0, 0, 0,
              0, 0, 0, &astrom, &eo);
    double pvh[2][3], pvb[2][3], moon[2][3];
    eraEpv00(ERFA_DJM0, tt, pvh, pvb);
    eraMoon98(ERFA_DJM0, tt, moon);
    double topocentric[3], cirs[3];
    for (int i = 0; i < 3; ++i)
        topocentric[i] = moon[0][i] - (astrom.eb[i] - pvb[0][i]);
    eraRxp(astrom.bpn, topocentric, cirs);
    double ri = 0, di = 0;
    eraC2s(cirs, &ri, &di);
    double aob = 0, zob = 0, hob = 0, dob = 0, rob = 0;
    eraAtioq(ri, di, &astrom, &aob, &zob, &hob, &dob, &rob);
    return 90 - zob * ERFA_DR2D;
}

TEST(Moon, TopocentricAltitudeIsErfasToArcseconds) {
    const sky::Site sites[] = {{35.6892, 51.3890}, {34.5, 69.2}, {-33.9, 18.4}, {64.1, -21.9}};
    for (const sky::Site& site : sites)
        for (int day = 0; day < 30; day += 4) {
            double start = unixof(sys_days{2025y / March / 1} + days{day});
            sky::Sun sun(start);
            sky::Moon moon(sun);
            for (int hour = 0; hour < 24; hour += 5) {
                double at = start + hour * 3600.0 + 1234;
                // 0.003 degrees: the oracle's diurnal aberration and the
                // frame this Sun holds for a month differ by less.
                EXPECT_NEAR(moon.altitude(site, at), oraclealtitude(site, at), 0.003)
                    << site.latitude << "," << site.longitude << " day " << day << " hour " << hour;
            }
        }
}

TEST(Moon, SetsWithItsUpperLimbOnTheHorizon) {
    sky::Site tehran{35.6892, 51.3890};
    double start = unixof(sys_days{2025y / March / 31});
    sky::Sun sun(start);
    sky::Moon moon(sun);
    // The evening after the new Moon of 29 March: it sets after the Sun.
    double from = start + 14 * 3600;
    std::optional<double> set = moon.setting(tehran, from);
    ASSERT_TRUE(set);
    EXPECT_GT(*set, from);
    EXPECT_LT(*set - from, 6 * 3600);
    // The centre a semidiameter (about 0.26 degrees) below the refracted horizon.
    EXPECT_NEAR(moon.altitude(tehran, *set), -34.0 / 60 - 0.26, 0.02);
    EXPECT_GT(moon.altitude(tehran, *set - 60), moon.altitude(tehran, *set));
    // Already down at the moment asked from.
    EXPECT_FALSE(moon.setting(tehran, *set + 600));
}

TEST(Moon, ConjunctionsAtTheEclipsesPublishedMoments) {
    struct Eclipse {
        sys_seconds newmoon; // UTC, as NASA's eclipse pages give it, to the minute
    };
    const Eclipse eclipses[] = {
        {sys_days{2017y / August / 21} + 18h + 30min},
        {sys_days{2024y / April / 8} + 18h + 21min},
    };
    for (const Eclipse& e : eclipses) {
        sky::Lunation l(unixof(e.newmoon) + 2 * 86400.0);
        EXPECT_NEAR(l.conjunction(), unixof(e.newmoon), 60) << e.newmoon.time_since_epoch().count();
    }
}

TEST(Moon, DeltaTsPiecesMeet) {
    for (double year : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0,
                        1961.0, 1986.0, 2005.0, 2050.0, 2150.0})
        EXPECT_NEAR(sky::deltat(year - 1e-9), sky::deltat(year), 1.0) << year;
    EXPECT_NEAR(sky::deltat(2000), 63.86, 0.01);
    EXPECT_NEAR(sky::deltat(1000), 1574.2, 0.01);
}

TEST(Crescent, OdehsZones) {
    struct Case {
        double value;
        sky::Visibility seen;
    };
    const Case cases[] = {{9, sky::Visibility::eye},        {5.65, sky::Visibility::eye},
                          {5.64, sky::Visibility::perfect}, {2, sky::Visibility::perfect},
                          {1.99, sky::Visibility::aid},     {-0.96, sky::Visibility::aid},
                          {-0.97, sky::Visibility::none}};
    for (const Case& c : cases)
        EXPECT_EQ(sky::visibility(c.value), c.seen) << c.value;
}

} // namespace
