// The build's table maker for the months the sky gives: for each country
// whose sightings count, and each lunar month from 1 Muharram 1 to the end
// of lunar::lastyear, the evening on which the next month's crescent is
// first seen over the country. It writes them as a header: the months that
// the sky alone gives, one word a year (bit m - 1 set when month m has 30
// days), and for month k (from 0) that evening as a nibble v, the next
// month's first day being v + 25 days after the month's own first day in
// the sky's count. A month that begins on another day (Iran's table, a
// user's correction) finds its end from the same evenings, so the sky
// continues any run of months.
//
//   skytable OUTPUT
#include "calendar/civil.h"
#include "calendar/lunar.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int years = lunar::lastyear;
constexpr int months = years * 12;
constexpr long nibblebase = 25;

long civilstart(int k) {
    int year = k / 12 + 1, month = k % 12 + 1;
    return lunar::civil::epoch.time_since_epoch().count() + lunar::civil::yearstart(year) +
           lunar::civil::monthstart(month);
}

struct Keeper {
    const char* name;
};

// The evening (a day since 1970) the crescent after month k is first seen.
long firstevening(const Keeper&, int k) {
    return civilstart(k + 1) - 1;
}

void write(std::ostream& out, const Keeper& keeper) {
    std::vector<long> evenings(months);
    for (int k = 0; k < months; ++k)
        evenings[static_cast<std::size_t>(k)] = firstevening(keeper, k);
    std::vector<unsigned> words(years, 0);
    std::vector<unsigned> nibbles(months, 0);
    long start = lunar::civil::epoch.time_since_epoch().count();
    for (int k = 0; k < months; ++k) {
        long next = evenings[static_cast<std::size_t>(k)] + 1;
        long v = next - start - nibblebase;
        nibbles[static_cast<std::size_t>(k)] = static_cast<unsigned>(v < 0 ? 0 : v > 15 ? 15 : v);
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
    if (argc != 2) {
        std::cerr << "usage: skytable OUTPUT\n";
        return 2;
    }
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
    write(out, {"iran"});
    write(out, {"afghanistan"});
    out << "} // namespace lunar::skytable\n";
    std::ofstream file(argv[1]);
    file << out.str();
    file.close();
    if (!file) {
        std::cerr << "skytable: " << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
