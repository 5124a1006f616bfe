#include "calendar/prayer.h"

#include "calendar/erfa.h"

#include <cmath>
#include <erfam.h>

namespace prayer {

namespace {

constexpr double horizon = 0.833; // refraction and the Sun's semidiameter, degrees

constexpr Method table[] = {
    // name     fajr  isha  maghrib isha after  ramadan  midnight to Fajr
    {"tehran", 17.7, 14.0, 4.5, 0, 0, true}, {"jafari", 16.0, 14.0, 4.0, 0, 0, true},
    {"mwl", 18.0, 17.0, 0, 0, 0, false},     {"isna", 15.0, 15.0, 0, 0, 0, false},
    {"egypt", 19.5, 17.5, 0, 0, 0, false},   {"makkah", 18.5, 0, 0, 90, 120, false},
    {"karachi", 18.0, 18.0, 0, 0, 0, false},
};

bool sameword(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[k]) != lower(b[k]))
            return false;
    }
    return true;
}

// Noon by the mean Sun at the place's meridian, on a date: where the
// day's transit is looked for.
double meannoon(const sky::Site& site, std::chrono::sys_days date) {
    return static_cast<double>(date.time_since_epoch().count()) * ERFA_DAYSEC + ERFA_DAYSEC / 2 -
           site.longitude * 240;
}

struct Horizon {
    sky::Crossing rise, set;
};

// The day's sunrise and sunset, and the transit they stand about.
Horizon horizonof(sky::Sun& sun, const sky::Site& site, double noon) {
    return {sun.crossing(site, noon, -horizon, true), sun.crossing(site, noon, -horizon, false)};
}

// A time of twilight, and whether the middle of the night set it.
struct Bounded {
    bool has, estimated;
    double at;
};

// Fajr of the night from `set` to `rise`: the Sun at the angle, but never
// before the middle of the night, where the Sun does not reach the angle
// or reaches it only about its lowest (which is that middle, give or take
// the minutes the night's length changes by): so the time moves smoothly
// into the days it is set by the rule, and those are marked.
Bounded dawn(const sky::Crossing& at, const sky::Crossing& set, const sky::Crossing& rise) {
    bool crosses = at.kind == sky::Crossing::Kind::crosses;
    if (set.kind != sky::Crossing::Kind::crosses || rise.kind != sky::Crossing::Kind::crosses)
        return {crosses, !crosses, at.at};
    double middle = (set.at + rise.at) / 2;
    if (!crosses || at.at < middle)
        return {true, true, middle};
    return {true, false, at.at};
}

// Isha of the night from `set` to `rise`: never after its middle.
Bounded dusk(const sky::Crossing& at, const sky::Crossing& set, const sky::Crossing& rise) {
    bool crosses = at.kind == sky::Crossing::Kind::crosses;
    if (set.kind != sky::Crossing::Kind::crosses || rise.kind != sky::Crossing::Kind::crosses)
        return {crosses, !crosses, at.at};
    double middle = (set.at + rise.at) / 2;
    if (!crosses || at.at > middle)
        return {true, true, middle};
    return {true, false, at.at};
}

} // namespace

std::span<const Method> methods() {
    return table;
}

const Method* findmethod(std::string_view name) {
    for (const Method& m : table)
        if (sameword(m.name, name))
            return &m;
    return nullptr;
}

Times day(sky::Sun& sun, const sky::Site& site, std::chrono::sys_days date, const Method& method,
          Asr asr, bool ramadan) {
    return day(sun, site, meannoon(site, date), method, asr, ramadan);
}

Times day(sky::Sun& sun, const sky::Site& site, double around, const Method& method, Asr asr,
          bool ramadan) {
    Times t;
    auto put = [&](Time which, const sky::Crossing& c) {
        t.has[which] = c.kind == sky::Crossing::Kind::crosses;
        t.at[which] = c.at;
    };
    double noon = sun.transit(site, around);
    t.at[dhuhr] = noon;
    t.has[dhuhr] = true;
    Horizon today = horizonof(sun, site, noon);
    put(sunrise, today.rise);
    put(sunset, today.set);

    // Asr's altitude: the shadow's length at noon, and k lengths more.
    double delta = sun.declination(noon);
    double zenith = std::fabs(site.latitude - delta) * ERFA_DD2R;
    double noonshadow = sky::lib().sin(zenith) / sky::lib().cos(zenith);
    double asraltitude = sky::lib().atan2(1.0, static_cast<int>(asr) + noonshadow) * ERFA_DR2D;
    put(Time::asr, sun.crossing(site, noon, asraltitude, false));

    // The nights about the day: the one Fajr ends, and the one Isha and
    // midnight fall in.
    double previousnoon = sun.transit(site, noon - ERFA_DAYSEC);
    sky::Crossing lastset = sun.crossing(site, previousnoon, -horizon, false);
    double nextnoon = sun.transit(site, noon + ERFA_DAYSEC);
    Horizon tomorrow = horizonof(sun, site, nextnoon);
    auto place = [&](Time which, const Bounded& b) {
        t.has[which] = b.has;
        t.estimated[which] = b.estimated;
        t.at[which] = b.at;
    };
    place(fajr, dawn(sun.crossing(site, noon, -method.fajr, true), lastset, today.rise));
    // Maghrib by an angle is twilight's too: in the white nights the Sun
    // may set and not sink as far.
    if (method.maghrib > 0)
        place(maghrib,
              dusk(sun.crossing(site, noon, -method.maghrib, false), today.set, tomorrow.rise));
    else
        put(maghrib, today.set);
    if (method.ishaminutes > 0) {
        t.has[isha] = t.has[maghrib];
        t.estimated[isha] = t.estimated[maghrib];
        t.at[isha] = t.at[maghrib] + 60.0 * (ramadan ? method.ramadanminutes : method.ishaminutes);
    } else {
        place(isha, dusk(sun.crossing(site, noon, -method.isha, false), today.set, tomorrow.rise));
    }
    Bounded end{today.set.kind == sky::Crossing::Kind::crosses &&
                    tomorrow.rise.kind == sky::Crossing::Kind::crosses,
                false, tomorrow.rise.at};
    if (method.midnightbyfajr)
        end = dawn(sun.crossing(site, nextnoon, -method.fajr, true), today.set, tomorrow.rise);
    place(midnight, {end.has && t.has[sunset], end.estimated, (t.at[sunset] + end.at) / 2});
    for (int k = 0; k < timecount; ++k)
        if (!t.has[k])
            t.estimated[k] = true;
    return t;
}

} // namespace prayer
