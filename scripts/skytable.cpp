// The build's table maker for the months the sky gives: for each country
// whose sightings count, and each lunar month from 1 Muharram 1 to the end
// of lunar::lastyear, the evening on which the next month's crescent is
// first seen over the country, by the criterion and thresholds of
// calendar/crescent.h at the country's places (data/cities: the province
// centres). It writes them as a header: the months that the sky alone
// gives, one word a year (bit m - 1 set when month m has 30 days), and for
// month k (from 0) that evening as a nibble v, the next month's first day
// being v + 25 days after the month's own first day in the sky's count. A
// month that begins on another day (Iran's table, a user's correction)
// finds its end from the same evenings, so the sky continues any run of
// months.
//
//   skytable OUTPUT CITIES
#include "calendar/civil.h"
#include "calendar/crescent.h"
#include "calendar/erfa.h"
#include "calendar/lunar.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int years = lunar::lastyear;
constexpr int months = years * 12;
constexpr long nibblebase = 25;
constexpr double secondsperday = 86400;

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    std::cerr << "skytable: " << where << ": " << why << '\n';
    std::exit(1);
}

long civilstart(int k) {
    int year = k / 12 + 1, month = k % 12 + 1;
    return lunar::civil::epoch.time_since_epoch().count() + lunar::civil::yearstart(year) +
           lunar::civil::monthstart(month);
}

struct Keeper {
    const char* name;
    const char* country;
    std::vector<sky::Site> places;
};

// The cities file's places of a country (its format: scripts/citytable.cpp,
// which checks it in the same build).
std::vector<sky::Site> placesof(const std::string& file, const std::string& country) {
    std::ifstream in(file);
    if (!in)
        fail(file, "cannot be read");
    std::vector<sky::Site> places;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string id, code, english, native, latitude, longitude;
        std::getline(fields, id, '\t');
        std::getline(fields, code, '\t');
        std::getline(fields, english, '\t');
        std::getline(fields, native, '\t');
        std::getline(fields, latitude, '\t');
        std::getline(fields, longitude, '\t');
        if (code == country)
            places.push_back(
                {std::strtod(latitude.c_str(), nullptr), std::strtod(longitude.c_str(), nullptr)});
    }
    if (places.empty())
        fail(file, std::string("no place of ") + country);
    return places;
}

// The evening (a day since 1970) the crescent after month k is first seen;
// a month that sees none by the fourth evening after the conjunction is
// over by then whatever day it began.
long firstevening(const Keeper& keeper, int k) {
    // The conjunction that ends month k: the civil calendar's months keep
    // within a day or two of the mean Moon, a day or two after it is new.
    sky::Lunation lunation((static_cast<double>(civilstart(k + 1)) - 1.5) * secondsperday);
    long first = static_cast<long>(lunation.conjunction() / secondsperday);
    double threshold = sky::threshold(k / 12 + 1);
    for (long day = first; day < first + 4; ++day)
        for (const sky::Site& site : keeper.places) {
            sky::Evening e = lunation.evening(site, day);
            if (e.possible && e.value >= threshold)
                return day;
        }
    return first + 4;
}

void write(std::ostream& out, const Keeper& keeper) {
    // Each month's evening is its own: the months are shared out to threads.
    std::vector<long> evenings(months);
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int k = static_cast<int>(t); k < months; k += static_cast<int>(threads))
                evenings[static_cast<std::size_t>(k)] = firstevening(keeper, k);
        });
    for (std::thread& t : pool)
        t.join();

    std::vector<unsigned> words(years, 0);
    std::vector<unsigned> nibbles(months, 0);
    long start = lunar::civil::epoch.time_since_epoch().count();
    for (int k = 0; k < months; ++k) {
        long next = evenings[static_cast<std::size_t>(k)] + 1;
        long v = next - start - nibblebase;
        if (v < 0 || v > 15)
            fail(keeper.name, "month " + std::to_string(k) + "'s evening is out of reach");
        nibbles[static_cast<std::size_t>(k)] = static_cast<unsigned>(v);
        next = next < start + 29 ? start + 29 : next > start + 30 ? start + 30 : next;
        if (next - start == 30)
            words[static_cast<std::size_t>(k / 12)] |= 1u << (k % 12);
        start = next;
    }
    out << "inline constexpr Sky " << keeper.name << "{{{\n";
    for (int y = 0; y < years; ++y) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%03x,", words[static_cast<std::size_t>(y)]);
        out << (y % 10 == 0 ? "    " : " ") << hex << (y % 10 == 9 || y == years - 1 ? "\n" : "");
    }
    out << "}}, {{\n";
    for (int b = 0; b < months / 2; ++b) {
        char hex[16];
        unsigned byte = nibbles[static_cast<std::size_t>(2 * b)] |
                        nibbles[static_cast<std::size_t>(2 * b + 1)] << 4;
        std::snprintf(hex, sizeof hex, "0x%02x,", byte);
        out << (b % 16 == 0 ? "    " : " ") << hex
            << (b % 16 == 15 || b == months / 2 - 1 ? "\n" : "");
    }
    out << "}}};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skytable OUTPUT CITIES\n";
        return 2;
    }
    if (!sky::erfa())
        fail("ERFA", sky::why());
    std::ostringstream out;
    out << "// Made by the build (scripts/skytable.cpp).\n"
           "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
           "namespace lunar::skytable {\n\n"
        << "inline constexpr int years = " << years << ";\n"
        << "// The next month begins nibble + nibblebase days after a month's first day.\n"
        << "inline constexpr int nibblebase = " << nibblebase << ";\n"
        << "struct Sky {\n"
           "    // A year's word: bit m - 1 set when its month m has 30 days.\n"
           "    std::array<std::uint16_t, years> thirty;\n"
           "    // Month k's evening, low nibble first.\n"
           "    std::array<std::uint8_t, years * 6> evenings;\n"
           "};\n\n";
    write(out, {"iran", "IR", placesof(argv[2], "IR")});
    write(out, {"afghanistan", "AF", placesof(argv[2], "AF")});
    out << "} // namespace lunar::skytable\n";
    std::ofstream file(argv[1]);
    file << out.str();
    file.close();
    if (!file)
        fail(argv[1], "cannot be written");
    return 0;
}
