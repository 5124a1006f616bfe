// The Sun's altitude against ERFA used another way (its geocentric place
// from eraEpv00 with the light time, then eraAtco13 from ICRS to the
// observed place, without refraction), and the times of prayer against a
// day of the timetable published for Tehran.

#include "calendar/prayer.h"
#include "calendar/sky.h"

#include <chrono>
#include <cmath>
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// The Modified Julian Date of 1970-01-01 00:00 UTC. ERFA takes a date in two parts, so this is
// passed with ERFA_DJM0 as the other part, which keeps precision.
constexpr double unixepochmjd = 40587.0;

// Returns degrees above the horizon, negative below it, for a site in degrees with east longitude
// positive.
double oraclealtitude(const sky::Site& site, double unixtime) {
    double utc = unixepochmjd + unixtime / ERFA_DAYSEC;
    // TT is ahead of UTC by 32.184 s plus the 37 leap seconds in force since 2017, hence 69.184.
    // Earlier dates would need another number.
    double tt = utc + 69.184 / ERFA_DAYSEC;
    double pvh[2][3], pvb[2][3];
    eraEpv00(ERFA_DJM0, tt, pvh, pvb);
    // The Earth seen from the Sun, reversed, is the Sun seen from the Earth. This first vector
    // serves only to get the distance for the light time.
    double p[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    // Distance in au times the light time of one au in seconds, turned into days: about 499 /
    // 86400 = 0.0058.
    double tau = eraPm(p) * ERFA_AULT / ERFA_DAYSEC;
    double h[2][3], b[2][3];
    // The Sun is taken where it was when the light left it, the Earth where it is when the light
    // arrives. Barycentric minus heliocentric Earth at tt - tau is the Sun's own barycentric
    // place; the Earth's place at tt is then taken from it.
    eraEpv00(ERFA_DJM0, tt - tau, h, b);
    for (int i = 0; i < 3; ++i)
        p[i] = (b[0][i] - h[0][i]) - pvb[0][i];
    double ra = 0, dec = 0;
    eraC2s(p, &ra, &dec);
    // The four zeros after the direction are proper motion, parallax and radial velocity. The zero
    // after utc takes UT1 as equal to UTC, and zero pressure turns refraction off.
    double aob = 0, zob = 0, hob = 0, dob = 0, rob = 0, eo = 0;
    eraAtco13(ra, dec, 0, 0, 0, 0, ERFA_DJM0, utc, 0, site.longitude * ERFA_DD2R,
              site.latitude * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0, &aob, &zob, &hob, &dob, &rob, &eo);
    return 90 - zob * ERFA_DR2D;
}

double unixof(sys_seconds t) {
    return static_cast<double>(t.time_since_epoch().count());
}

// One Sun is built for each day and asked for moments up to 20 h 20 min 34 s after its start, so
// this also tests that it holds over the day. The odd 1234 s keep the moments off whole hours.
TEST(Sky, AltitudeIsErfasToArcseconds) {
    const sky::Site sites[] = {
        {35.6892, 51.3890}, {34.5, 69.2}, {55.75, 37.62}, {-33.9, 18.4}, {64.1, -21.9}};
    for (const sky::Site& site : sites) {
        for (int day = 0; day < 40; day += 3) {
            double start = unixof(sys_days{2024y / June / 1} + days{day});
            sky::Sun sun(start);
            for (int hour = 0; hour < 24; hour += 5) {
                double at = start + hour * 3600.0 + 1234;
                // 0.003 degrees: the Sun's altitude moves so far in about
                // a second; the oracle's parallax and eraPlan94's error are
                // less.
                EXPECT_NEAR(sun.altitude(site, at), oraclealtitude(site, at), 0.003)
                    << site.latitude << "," << site.longitude << " day " << day << " hour " << hour;
            }
        }
    }
}

TEST(Sky, CrossingsStandAtTheirAltitude) {
    sky::Site tehran{35.6892, 51.3890};
    double start = unixof(sys_days{2025y / December / 21});
    sky::Sun sun(start);
    // The second argument is a moment near the noon wanted: at 51.389 degrees east, mean noon is
    // about 12 - 51.389 / 15 = 8.6 h UTC.
    double noon = sun.transit(tehran, start + 9 * 3600);
    // The altitude is nearly flat around its highest point, so half a minute to either side must
    // change it very little. A transit found off the top would show a slope.
    EXPECT_NEAR(sun.altitude(tehran, noon), sun.altitude(tehran, noon + 30), 0.001);
    EXPECT_NEAR(sun.altitude(tehran, noon), sun.altitude(tehran, noon - 30), 0.001);
    for (double h : {-17.7, -0.833, 20.0})
        for (bool rising : {true, false}) {
            sky::Crossing c = sun.crossing(tehran, noon, h, rising);
            // The kind must be checked first, since only a real crossing has a moment to compare.
            ASSERT_EQ(c.kind, sky::Crossing::Kind::crosses);
            EXPECT_NEAR(sun.altitude(tehran, c.at), h, 0.004); // a second's motion
            EXPECT_EQ(c.at < noon, rising);
        }
    // At this solstice the noon Sun stands about 90 - 35.7 - 23.4 = 30.9 degrees high, so it
    // reaches 20 but not 40.
    EXPECT_EQ(sun.crossing(tehran, noon, 40, true).kind, sky::Crossing::Kind::below);
    sky::Site north{78.2, 15.6}; // Longyearbyen: the Sun does not set in June
    sky::Sun june(unixof(sys_days{2024y / June / 20}));
    double midsummer = june.transit(north, unixof(sys_days{2024y / June / 20}) + 11 * 3600);
    EXPECT_EQ(june.crossing(north, midsummer, -0.833, false).kind, sky::Crossing::Kind::above);
}

// Minutes of the day in Tehran (UTC+3:30, no summer time since 2022),
// rounded to the nearest.
int tehranminutes(double unixtime) {
    // Adding 30 s before the floor rounds to the nearest minute: 08:35:40 UTC becomes 12:05:40,
    // then 12:06:10, and gives 12 * 60 + 6 = 726. The remainder drops the date.
    return static_cast<int>(std::floor((unixtime + 3.5 * 3600 + 30) / 60)) % (24 * 60);
}

TEST(Prayer, TheTimetablePublishedForTehran) {
    sky::Site tehran{35.6892, 51.3890};
    sys_days date = 2024y / June / 20;
    sky::Sun sun(unixof(date));
    prayer::Times t =
        prayer::day(sun, tehran, date, *prayer::findmethod("tehran"), prayer::Asr::standard, false);
    struct Expected {
        prayer::Time time;
        int hour, minute;
    };
    // Midnight here is halfway from sunset to the next Fajr, not to sunrise: 19:23 to 03:02 is 7 h
    // 39 min, and half of that after sunset is 23:12.5, shown as 23:13.
    const Expected published[] = {{prayer::fajr, 3, 2},      {prayer::sunrise, 4, 49},
                                  {prayer::dhuhr, 12, 6},    {prayer::sunset, 19, 23},
                                  {prayer::maghrib, 19, 45}, {prayer::midnight, 23, 13}};
    for (const Expected& e : published) {
        EXPECT_TRUE(t.has[e.time]);
        EXPECT_FALSE(t.estimated[e.time]);
        EXPECT_EQ(tehranminutes(t.at[e.time]), e.hour * 60 + e.minute) << e.time;
    }
}

TEST(Prayer, MethodsByName) {
    // Comparing addresses requires that methods() give the same stored table at each call and that
    // findmethod point into it. The case of the letters doesn't matter.
    EXPECT_EQ(prayer::findmethod("TEHRAN"), &prayer::methods()[0]);
    EXPECT_EQ(prayer::findmethod("x"), nullptr);
    const prayer::Method& makkah = *prayer::findmethod("makkah");
    EXPECT_EQ(makkah.ishaminutes, 90);
    EXPECT_EQ(makkah.ramadanminutes, 120);
    EXPECT_EQ(prayer::methods().size(), 7u);
}

TEST(Prayer, TheNightsMiddleWhereTwilightLastsAllNight) {
    sky::Site moscow{55.7558, 37.6173};
    sys_days date = 2024y / June / 20;
    sky::Sun sun(unixof(date));
    prayer::Times t =
        prayer::day(sun, moscow, date, *prayer::findmethod("mwl"), prayer::Asr::standard, false);
    // A time can be present and estimated at once. At this latitude the Sun sinks only about 90 -
    // 55.8 - 23.4 = 10.8 degrees on this date.
    EXPECT_TRUE(t.has[prayer::fajr] && t.estimated[prayer::fajr]);
    EXPECT_TRUE(t.has[prayer::isha] && t.estimated[prayer::isha]);
    EXPECT_FALSE(t.estimated[prayer::sunrise]);
    // The second of slack lets Isha fall on the middle of the night itself.
    EXPECT_LT(t.at[prayer::isha], t.at[prayer::midnight] + 1);
    // Reykjavik: the Sun sets and does not sink 4.5 degrees; Maghrib and
    // Isha are the middle of the night.
    sky::Site reykjavik{64.1466, -21.9426};
    prayer::Times white = prayer::day(sun, reykjavik, date, *prayer::findmethod("tehran"),
                                      prayer::Asr::standard, false);
    EXPECT_TRUE(white.has[prayer::sunset] && !white.estimated[prayer::sunset]);
    EXPECT_TRUE(white.has[prayer::maghrib] && white.estimated[prayer::maghrib]);
    EXPECT_GT(white.at[prayer::maghrib], white.at[prayer::sunset]);
    EXPECT_EQ(white.at[prayer::maghrib], white.at[prayer::isha]);
    EXPECT_LT(white.at[prayer::fajr], white.at[prayer::sunrise]);
    sky::Site north{78.2, 15.6};
    // The two flags are separate: sunset is absent here and still marked as estimated, so has must
    // be read before at is used. Dhuhr needs no crossing of the horizon and remains.
    prayer::Times polar =
        prayer::day(sun, north, date, *prayer::findmethod("tehran"), prayer::Asr::standard, false);
    EXPECT_FALSE(polar.has[prayer::sunrise]);
    EXPECT_FALSE(polar.has[prayer::sunset]);
    EXPECT_FALSE(polar.has[prayer::fajr]);
    EXPECT_TRUE(polar.has[prayer::dhuhr]);
    EXPECT_TRUE(polar.estimated[prayer::sunset]);
}

} // namespace
