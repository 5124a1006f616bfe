// The young crescent on an evening, judged as Odeh (2006) judges it: at
// the best time to look (Yallop's: sunset and four ninths of the lag until
// moonset), the Moon's arc of vision (its altitude above the Sun's, both
// airless and topocentric) against the width of its crescent, as
//
//   V = ARCV - (-0.1018 W^3 + 0.7319 W^2 - 6.3226 W + 7.1651)
//
// with W in arcminutes (the topocentric semidiameter times 1 - cos ARCL,
// ARCL the Moon's elongation from the Sun). Odeh's zones: V >= 5.65 seen
// with the eye, 2 <= V < 5.65 with optical aid and perhaps with the eye
// in perfect conditions, -0.96 <= V < 2 with optical aid only, else not at
// all. M. Sh. Odeh, "New criterion for lunar crescent visibility",
// Experimental Astronomy 18 (2004/2006) 39-64, from 737 observations.
#pragma once

#include "calendar/moon.h"
#include "calendar/sky.h"

namespace sky {

enum class Visibility : unsigned char { eye, perfect, aid, none };

Visibility visibility(double value);

// When a month begins in the sky's count: on the day after the first
// evening, from its 29th on, on which V reaches the threshold of its year
// at one of the country's places. Iran's practice moved: fitted on Iran's
// months of 1300-1399 AH, the year of the change and both thresholds (the
// eye's, then with optical aid), and never on a later month.
struct Threshold {
    int since; // lunar year
    double value;
};
inline constexpr Threshold thresholds[] = {{1, 3.125}, {1384, 1.375}};

inline constexpr double threshold(int lunaryear) {
    double value = thresholds[0].value;
    for (const Threshold& t : thresholds)
        if (lunaryear >= t.since)
            value = t.value;
    return value;
}

struct Evening {
    // The Sun set after the conjunction, and the Moon after the Sun: the
    // rest means something only then.
    bool possible = false;
    double sunset = 0, moonset = 0, best = 0; // seconds since 1970
    double lag = 0;                           // minutes, moonset - sunset
    double age = 0;                           // hours from the conjunction, at sunset
    double altitude = 0, elongation = 0;      // the Moon's at sunset, topocentric, degrees
    double arcv = 0, width = 0;               // at the best time: degrees, arcminutes
    double value = 0;                         // V
};

// A lunation: its conjunction (the Moon's and the Sun's geocentric
// apparent ecliptic longitudes equal) and the evenings after it.
class Lunation {
  public:
    // The conjunction nearest `near` (seconds since 1970), within a week.
    explicit Lunation(double near);

    double conjunction() const { return conjunction_; }
    // The evening of a day (days since 1970) at a place: the sunset after
    // the Sun's transit on that day, for a place between about 60 degrees
    // west and 180 east, whose civil day is UTC's in the afternoon.
    Evening evening(const Site& site, long day);

  private:
    double longitudes(double at); // the Moon's minus the Sun's, wrapped
    Sun sun_;
    Moon moon_;
    double conjunction_ = 0;
};

} // namespace sky
