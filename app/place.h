// The place a run's times are for: --at's coordinates, --city's city (a
// province centre of Iran or Afghanistan from data/cities, or a city of
// tzdata's zone1970.tab, read at run time from $TZDIR or
// /usr/share/zoneinfo), the settings file's place, or the principal city
// of the local zone, in that order.
#pragma once

#include "app/args.h"
#include "app/settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Place {
    std::string name;      // as the title names it: the city's, or the coordinates as written
    std::string localname; // the city's Persian or Dari name, for one of data/cities; else empty
    double latitude, longitude; // degrees, north and east positive
    std::string zone;           // a tzdata zone the times are written in; empty: TZ's
    bool guessed = false;       // taken from the local zone: the title says so
};

// The place a run's times are for, from the Request (its `at` text and
// `city` name) and then the settings file and the local zone; nothing when
// none says; `why` set for a bad --at or --city (a usage error).
std::optional<Place> placefor(const Request& r, std::string& why);
// The same with the settings and the local zone given (the tests' way).
std::optional<Place> placefor(const Request& r, const Settings& s, std::string_view zone,
                              std::string& why);

// --at's text: decimal degrees "35.69,51.39", or with N/S/E/W
// "36.3N,59.6E"; nothing for anything else or a latitude outside -90..90,
// a longitude outside -180..180.
std::optional<std::pair<double, double>> readcoordinates(std::string_view text);

// A city named as month names are (names/monthname.h: any case, a prefix
// of three letters or more that names one alone, in English, Persian or
// Dari), or a zone of zone1970.tab by its name or the city of its last
// part, underscores as blanks (Europe/London, london, new york); nothing,
// with `why` set (in the messages' language), for a name of none or of
// several.
std::optional<Place> findcity(std::string_view name, std::string& why);

// The province centres of a country of data/cities (IR, AF), in the
// file's order; none for another code.
std::vector<Place> provincecentres(std::string_view country);

// The principal city of a zone of zone1970.tab (Asia/Tehran: Tehran), as
// a guessed place; nothing for a zone it lacks (UTC).
std::optional<Place> zonecity(std::string_view zone);

// The local zone's name: TZ without a leading ':' (a path's part after
// zoneinfo/), else the zone /etc/localtime links to; empty when neither
// names one.
std::string localzone();
