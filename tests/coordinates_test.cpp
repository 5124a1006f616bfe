// --at's coordinates as readcoordinates() reads them: decimal degrees,
// signed or with their hemisphere's letter, and what it refuses.

#include "app/place.h"

#include <gtest/gtest.h>

namespace {

TEST(Coordinates, DegreesSignedOrByHemisphere) {
    struct Case {
        const char* text;
        double latitude, longitude;
    };
    const Case cases[] = {
        {"35.6892,51.3890", 35.6892, 51.389},
        {"35.6892N,51.3890E", 35.6892, 51.389},
        {"36.3n,59.6e", 36.3, 59.6},
        {"33.9S,18.4W", -33.9, -18.4},
        {"-33.9,-18.4", -33.9, -18.4},
        {"+1,+2", 1, 2},
        {"90,180", 90, 180},
        {"-90,-180", -90, -180},
        {"0,0", 0, 0},
        {"34,69", 34, 69},
        {".5,.25", 0.5, 0.25},
        {"78.2N,15.6E", 78.2, 15.6},
    };
    for (const Case& c : cases) {
        std::optional<std::pair<double, double>> at = readcoordinates(c.text);
        ASSERT_TRUE(at.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(at->first, c.latitude) << c.text;
        EXPECT_DOUBLE_EQ(at->second, c.longitude) << c.text;
    }
}

TEST(Coordinates, WhatIsNoPlace) {
    for (const char* text :
         {"", "abc", "95,0", "0,181", "-90.5,0", "35.6", "35,", ",51", "35,51,1", "35E,51N",
          "-35S,51", "35NN,51", "35 ,51", "1e1,2", "35.6.1,51", "N,E", "nan,0", "inf,0", "٣٥,٥١"}) {
        EXPECT_FALSE(readcoordinates(text).has_value()) << text;
    }
}

TEST(Coordinates, AtNamesThePlaceAsWritten) {
    Request r;
    r.at = "36.3N,59.6E";
    std::string why;
    std::optional<Place> p = placefor(r, why);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(why, "");
    EXPECT_EQ(p->name, "36.3N,59.6E");
    EXPECT_FALSE(p->guessed);
    r.at = "95,0";
    EXPECT_FALSE(placefor(r, why).has_value());
    EXPECT_NE(why.find("'95,0'"), std::string::npos);
}

} // namespace
