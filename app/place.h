// Where a run's times of the sky are for: --at's coordinates, --city's
// city, the settings file's place, else the local zone's principal city.
#pragma once

#include "app/args.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct Place {
    std::string name;           // as the title names it: the city's, or the coordinates as written
    double latitude, longitude; // degrees, north and east positive
    std::string zone;           // a tzdata zone the times are written in; empty: TZ's
    bool guessed = false;       // taken from the local zone: the title says so
};

// The place a run's times are for, from the Request (its `at` text and `city` name) and then the
// settings file and the local zone; nothing when none says; `why` set for a bad --at or --city (a
// usage error).
std::optional<Place> placefor(const Request& r, std::string& why);

// LAT,LON in decimal degrees, north and east positive, or each with its
// hemisphere's letter after it (36.3N,59.6E); nothing for text that is
// not that, or out of range.
std::optional<std::pair<double, double>> readcoordinates(std::string_view text);
