// The place of the times: --at's coordinates, the names --city takes (the
// province centres of data/cities, and the cities of the system's
// zone1970.tab), the settings file's lines, and the order they are taken in.

#include "app/place.h"
#include "app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

struct Coordinates {
    const char* text;
    std::optional<std::pair<double, double>> read;
};

TEST(Place, ReadsCoordinates) {
    const Coordinates cases[] = {
        {"35.69,51.39", std::pair{35.69, 51.39}},
        {"36.3N,59.6E", std::pair{36.3, 59.6}},
        {"36.3n,59.6e", std::pair{36.3, 59.6}},
        {"-33.9,151.2", std::pair{-33.9, 151.2}},
        {"33.9S,151.2E", std::pair{-33.9, 151.2}},
        {"40.7128N,74.0060W", std::pair{40.7128, -74.006}},
        {"+51.5,-0.13", std::pair{51.5, -0.13}},
        {"35.69, 51.39", std::pair{35.69, 51.39}},
        {"90,180", std::pair{90.0, 180.0}},
        {"-90,-180", std::pair{-90.0, -180.0}},
        {"95,0", std::nullopt},
        {"0,180.5", std::nullopt},
        {"-90.1,0", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"35.69", std::nullopt},
        {"35.69,", std::nullopt},
        {",51.39", std::nullopt},
        {"35.69,51.39,1", std::nullopt},
        {"36.3E,59.6N", std::nullopt}, // the letters say which is which
        {"-36.3N,59.6E", std::nullopt},
        {"36.,59", std::nullopt},
        {".5,59", std::pair{0.5, 59.0}},
        {"1e1,2", std::nullopt},
        {"inf,0", std::nullopt},
        {"nan,0", std::nullopt},
        {"0x10,0", std::nullopt},
        {"35.69 ,51.39", std::nullopt},
    };
    for (const Coordinates& c : cases) {
        std::optional<std::pair<double, double>> read = readcoordinates(c.text);
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.text;
        if (read) {
            EXPECT_DOUBLE_EQ(read->first, c.read->first) << c.text;
            EXPECT_DOUBLE_EQ(read->second, c.read->second) << c.text;
        }
    }
}

struct Named {
    const char* typed;
    const char* name; // nothing: a mistake, `why` beginning with `message`
    double latitude = 0, longitude = 0;
    const char* zone = "";
    const char* message = "";
};

TEST(Place, FindsCitiesByName) {
    const Named cases[] = {
        {"mashhad", "Mashhad", 36.31559, 59.56796, "Asia/Tehran"},
        {"Mash", "Mashhad", 36.31559, 59.56796, "Asia/Tehran"},
        {"MASHHAD", "Mashhad", 36.31559, 59.56796, "Asia/Tehran"},
        {"مشهد", "Mashhad", 36.31559, 59.56796, "Asia/Tehran"},
        {"مشه", "Mashhad", 36.31559, 59.56796, "Asia/Tehran"},
        {"بيرجند", "Birjand", 32.86628, 59.22114, "Asia/Tehran"}, // the Arabic yeh
        {"tehran", "Tehran", 35.69439, 51.42151, "Asia/Tehran"},
        {"Asia/Tehran", "Tehran", 35.69439, 51.42151, "Asia/Tehran"},
        {"kab", "Kabul", 34.52813, 69.17233, "Asia/Kabul"},
        {"کابل", "Kabul", 34.52813, 69.17233, "Asia/Kabul"},
        {"herat", "Herat", 34.34817, 62.19967, "Asia/Kabul"},
        {"هرات", "Herat", 34.34817, 62.19967, "Asia/Kabul"},
        {"mazar", "Mazar-i-Sharif", 36.70904, 67.11087, "Asia/Kabul"},
        {"مزار شریف", "Mazar-i-Sharif", 36.70904, 67.11087, "Asia/Kabul"},
        {"firozkoh", "Chaghcharan", 34.51952, 65.25093, "Asia/Kabul"},
        {"kerman", "Kerman", 30.28321, 57.07879, "Asia/Tehran"}, // whole, not Kermanshah's prefix
        {"kermans", "Kermanshah", 34.31417, 47.065, "Asia/Tehran"},
        {"Europe/London", "London", 51.508333, -0.125278, "Europe/London"},
        {"london", "London", 51.508333, -0.125278, "Europe/London"},
        {"LONDON", "London", 51.508333, -0.125278, "Europe/London"},
        {"new york", "New York", 40.714167, -74.006389, "America/New_York"},
        {"new_york", "New York", 40.714167, -74.006389, "America/New_York"},
        {"America/New_York", "New York", 40.714167, -74.006389, "America/New_York"},
        {"karachi", "Karachi", 24.866667, 67.05, "Asia/Karachi"}, // +2452+06703
        {"buenos aires", "Buenos Aires", -34.6, -58.45, "America/Argentina/Buenos_Aires"},
        {"port-au", "Port-au-Prince", 18.533333, -72.333333, "America/Port-au-Prince"},
        {"nowhere", nullptr, 0, 0, "", "unknown city 'nowhere': "},
        {"", nullptr, 0, 0, "", "unknown city '': "},
        {"ka", nullptr, 0, 0, "", "unknown city 'ka': "}, // two letters are no prefix
        {"kar", nullptr, 0, 0, "", "ambiguous city 'kar': Karaj, Asia/Karachi"},
        {"qal", nullptr, 0, 0, "", "ambiguous city 'qal': Qala-i-Naw, Qalat"},
        {"sar", nullptr, 0, 0, "", "ambiguous city 'sar': Sari, Sar-e Pol, Europe/Saratov"},
    };
    for (const Named& c : cases) {
        std::string why;
        std::optional<Place> p = findcity(c.typed, why);
        if (c.name == nullptr) {
            EXPECT_FALSE(p) << c.typed;
            EXPECT_TRUE(why.starts_with(c.message)) << c.typed << ": " << why;
            continue;
        }
        ASSERT_TRUE(p) << c.typed << ": " << why;
        EXPECT_EQ(p->name, c.name) << c.typed;
        EXPECT_NEAR(p->latitude, c.latitude, 1e-6) << c.typed;
        EXPECT_NEAR(p->longitude, c.longitude, 1e-6) << c.typed;
        EXPECT_EQ(p->zone, c.zone) << c.typed;
        EXPECT_FALSE(p->guessed) << c.typed;
    }
}

TEST(Place, CitiesOfTheTableHaveTheirLocalNames) {
    std::string why;
    EXPECT_EQ(findcity("mashhad", why)->localname, "مشهد");
    EXPECT_EQ(findcity("Mazar-e Sharif", why)->localname, "مزار شریف");
    EXPECT_EQ(findcity("Asia/Kabul", why)->localname, "کابل");
    EXPECT_EQ(findcity("london", why)->localname, "");
}

struct Line {
    const char* line;
    const char* why; // empty: read
    std::optional<std::string> place = {}, method = {}, asr = {};
    std::optional<lunar::Count> lunarmonths = {};
};

TEST(Settings, ReadsLines) {
    const Line cases[] = {
        {"", ""},
        {"   ", ""},
        {"# place = tehran", ""},
        {"  # a comment", ""},
        {"place = mashhad", "", "mashhad"},
        {"place=35.69,51.39", "", "35.69,51.39"},
        {"\tplace\t=\t36.3N, 59.6E \r", "", "36.3N, 59.6E"},
        {"place = Mazar-i-Sharif", "", "Mazar-i-Sharif"},
        {"place = new york", "", "new york"},
        {"method = tehran", "", {}, "tehran"},
        {"asr = hanafi", "", {}, {}, "hanafi"},
        {"asr = a = b", "", {}, {}, "a = b"},
        {"lunar-months = sky", "", {}, {}, {}, lunar::Count::sky},
        {"lunar-months=civil", "", {}, {}, {}, lunar::Count::civil},
        {"lunar-months = iran", "", {}, {}, {}, lunar::Count::iran},
        {"lunar-months = Sky", "invalid lunar-months 'Sky': use iran, sky or civil"},
        {"lunar-months = tabular", "invalid lunar-months 'tabular': use iran, sky or civil"},
        {"lunar-months =", "no value for lunar-months"},
        {"notes = never", ""},
        {"notes = Always", "invalid notes 'Always': use auto, always or never"},
        {"place", "not KEY = VALUE"},
        {"place =", "no value for place"},
        {"= tehran", "unknown setting '': use place, method, asr, lunar-months or notes"},
        {"Place = tehran",
         "unknown setting 'Place': use place, method, asr, lunar-months or notes"},
        {"city = tehran", "unknown setting 'city': use place, method, asr, lunar-months or notes"},
        {"place = \x1b[2J", "a value that is not UTF-8, or has control characters"},
        {"place = \xff", "a value that is not UTF-8, or has control characters"},
    };
    for (const Line& c : cases) {
        Settings s;
        std::string why;
        bool read = parsesettingline(c.line, s, why);
        EXPECT_EQ(read, std::string_view(c.why).empty()) << c.line;
        EXPECT_EQ(why, c.why) << c.line;
        EXPECT_EQ(s.place, c.place) << c.line;
        EXPECT_EQ(s.method, c.method) << c.line;
        EXPECT_EQ(s.asr, c.asr) << c.line;
        EXPECT_EQ(s.lunarmonths, c.lunarmonths) << c.line;
    }
}

TEST(Settings, ALaterLineWinsAndABadOneChangesNothing) {
    Settings s;
    std::string why;
    EXPECT_TRUE(parsesettingline("place = tehran", s, why));
    EXPECT_TRUE(parsesettingline("place = kabul", s, why));
    EXPECT_FALSE(parsesettingline("place", s, why));
    EXPECT_TRUE(parsesettingline("method = mwl", s, why));
    EXPECT_TRUE(parsesettingline("lunar-months = sky", s, why));
    EXPECT_FALSE(parsesettingline("lunar-months = moon", s, why));
    EXPECT_EQ(s.place, "kabul");
    EXPECT_EQ(s.method, "mwl");
    EXPECT_EQ(s.asr, std::nullopt);
    EXPECT_EQ(s.lunarmonths, lunar::Count::sky);
}

// The file itself, read once a run: this must be the first test of the
// process to ask for settings() (no other here does).
TEST(Settings, FileSaysBadLinesAndReadsTheRest) {
    std::string dir = testing::TempDir() + "taqvim-settings-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/taqvim");
    std::ofstream(dir + "/taqvim/config") << "# where I am\n"
                                             "place = nowhere\n"
                                             "method = tehran\n"
                                             "\n"
                                             "colour = red\n"
                                             "place = mash\n"
                                             "asr\n"
                                             "asr = standard\n"
                                             "place = 95,0\n";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string before = saved != nullptr ? saved : "";
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    testing::internal::CaptureStderr();
    const Settings& s = settings();
    std::string said = testing::internal::GetCapturedStderr();
    if (saved != nullptr)
        ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    std::string file = dir + "/taqvim/config";
    EXPECT_EQ(said,
              "taqvim: " + file + ":2: unknown city 'nowhere': name a province centre of " +
                  "Iran or Afghanistan, or a zone's city (Europe/London, london)\n" +
                  "taqvim: " + file +
                  ":5: unknown setting 'colour': use place, method, asr, lunar-months or notes\n" +
                  "taqvim: " + file + ":7: not KEY = VALUE\n" + "taqvim: " + file +
                  ":9: invalid place '95,0': use LAT,LON in degrees (35.69,51.39 or " +
                  "35.69N,51.39E)\n");
    EXPECT_EQ(s.place, "mash");
    EXPECT_EQ(s.method, "tehran");
    EXPECT_EQ(s.asr, "standard");
    std::filesystem::remove_all(dir);
}

// The place, and the order the sources are taken in.
TEST(Place, TakesAtThenCityThenTheSettingsThenTheZone) {
    Settings mine{"herat", {}, {}, {}, {}};
    Settings at{"36.3N,59.6E", {}, {}, {}, {}};
    const Settings bad{"nowhere", {}, {}, {}, {}};
    Request both, city, none;
    both.at = "35.6892N,51.3890E";
    both.city = "kabul";
    city.city = "kabul";
    std::string why;

    std::optional<Place> p = placefor(both, mine, "Asia/Tehran", why);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "35.6892N,51.3890E");
    EXPECT_DOUBLE_EQ(p->latitude, 35.6892);
    EXPECT_DOUBLE_EQ(p->longitude, 51.389);
    EXPECT_EQ(p->zone, "");
    EXPECT_FALSE(p->guessed);

    p = placefor(city, mine, "Asia/Tehran", why);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "Kabul");
    EXPECT_EQ(p->zone, "Asia/Kabul");

    p = placefor(none, mine, "Asia/Tehran", why);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "Herat");
    EXPECT_FALSE(p->guessed);

    p = placefor(none, at, "Asia/Tehran", why);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "36.3N,59.6E");
    EXPECT_DOUBLE_EQ(p->latitude, 36.3);

    // A place the file names badly was said as it was read: the zone's.
    const Settings nothing;
    for (const Settings* s : {&bad, &nothing}) {
        p = placefor(none, *s, "Asia/Tehran", why);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, "Tehran");
        EXPECT_EQ(p->localname, "تهران");
        EXPECT_EQ(p->zone, "Asia/Tehran");
        EXPECT_TRUE(p->guessed);
    }
    p = placefor(none, {}, "Europe/London", why);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "London");
    EXPECT_NEAR(p->latitude, 51.508333, 1e-6);
    EXPECT_TRUE(p->guessed);

    EXPECT_TRUE(why.empty()) << why;
    EXPECT_FALSE(placefor(none, {}, "UTC", why));
    EXPECT_FALSE(placefor(none, {}, "", why));
    EXPECT_FALSE(placefor(none, {}, "Etc/UTC", why));
    EXPECT_TRUE(why.empty()) << why;
}

TEST(Place, BadAtOrCityIsAMistake) {
    Request at, city, both;
    at.at = "95,0";
    city.city = "nowhere";
    both.at = "abc";
    both.city = "kabul";
    std::string why;
    EXPECT_FALSE(placefor(at, {}, "Asia/Tehran", why));
    EXPECT_EQ(why, "invalid argument '95,0' for '--at': use LAT,LON in degrees (35.69,51.39 "
                   "or 35.69N,51.39E)");
    why.clear();
    EXPECT_FALSE(placefor(both, {}, "Asia/Tehran", why));
    EXPECT_TRUE(why.starts_with("invalid argument 'abc' for '--at'")) << why;
    why.clear();
    EXPECT_FALSE(placefor(city, {}, "Asia/Tehran", why));
    EXPECT_TRUE(why.starts_with("unknown city 'nowhere'")) << why;
}

// TZ as the C library reads it: a leading ':' or not, a path into the
// zone files, or nothing (UTC).
TEST(Place, LocalZoneIsTzs) {
    const char* saved = std::getenv("TZ");
    std::string before = saved != nullptr ? saved : "";
    struct Case {
        const char* tz;
        const char* zone;
    };
    const Case cases[] = {
        {"Asia/Kabul", "Asia/Kabul"},
        {":Asia/Tehran", "Asia/Tehran"},
        {"/usr/share/zoneinfo/Europe/London", "Europe/London"},
        {":/usr/share/zoneinfo/posix/Asia/Tehran", "Asia/Tehran"},
        {"UTC", "UTC"},
        {"", ""},
        {"/etc/localtime-copy", ""},
    };
    for (const Case& c : cases) {
        ::setenv("TZ", c.tz, 1);
        EXPECT_EQ(localzone(), c.zone) << c.tz;
    }
    if (saved != nullptr)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
}

} // namespace
