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

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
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

// The four evenings from the day of the conjunction that ends month k,
// and the best V over the country's places on each (below any threshold
// where the crescent cannot be seen at all).
struct Evenings {
    long first; // a day since 1970
    std::array<double, 4> best;
};

constexpr double unseen = -1e9;

Evenings evenings(const Keeper& keeper, int k, double enough) {
    // The conjunction that ends month k: the civil calendar's months keep
    // within a day or two of the mean Moon, a day or two after it is new.
    sky::Lunation lunation((static_cast<double>(civilstart(k + 1)) - 1.5) * secondsperday);
    Evenings e{static_cast<long>(lunation.conjunction() / secondsperday), {}};
    e.best.fill(unseen);
    for (std::size_t n = 0; n < e.best.size(); ++n) {
        for (const sky::Site& site : keeper.places) {
            sky::Evening evening = lunation.evening(site, e.first + static_cast<long>(n));
            if (evening.possible)
                e.best[n] = std::max(e.best[n], evening.value);
            if (e.best[n] >= enough)
                return e; // the rest cannot change what is asked
        }
    }
    return e;
}

// The evening (a day since 1970) the crescent after month k is first seen;
// a month that sees none by the fourth evening after the conjunction is
// over by then whatever day it began.
long firstevening(const Keeper& keeper, int k) {
    double threshold = sky::threshold(k / 12 + 1);
    Evenings e = evenings(keeper, k, threshold);
    for (std::size_t n = 0; n < e.best.size(); ++n)
        if (e.best[n] >= threshold)
            return e.first + static_cast<long>(n);
    return e.first + static_cast<long>(e.best.size());
}

// Runs f(k) for months k of [from, to) on every core.
template <typename F> void shareout(int from, int to, F f) {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int k = from + static_cast<int>(t); k < to; k += static_cast<int>(threads))
                f(k);
        });
    for (std::thread& t : pool)
        t.join();
}

void write(std::ostream& out, const Keeper& keeper) {
    // Each month's evening is its own: the months are shared out to threads.
    std::vector<long> evenings(months);
    shareout(0, months,
             [&](int k) { evenings[static_cast<std::size_t>(k)] = firstevening(keeper, k); });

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

// Iran's months as the lists give them: month k's first day.
std::map<int, long> listed(int count, char** lists) {
    std::map<int, long> months;
    for (int n = 0; n < count; ++n) {
        std::ifstream in(lists[n]);
        if (!in)
            fail(lists[n], "cannot be read");
        std::string line;
        while (std::getline(in, line)) {
            int y = 0, m = 0, gy = 0, gm = 0, gd = 0;
            const char* text = line.c_str() + (line.rfind('*', 0) == 0 ? 1 : 0);
            if (std::sscanf(text, "%d/%d %d-%d-%d", &y, &m, &gy, &gm, &gd) != 5)
                continue; // a comment (lunartable checks the lists)
            std::chrono::year_month_day date{std::chrono::year{gy},
                                             std::chrono::month{static_cast<unsigned>(gm)},
                                             std::chrono::day{static_cast<unsigned>(gd)}};
            months[(y - 1) * 12 + m - 1] = std::chrono::sys_days{date}.time_since_epoch().count();
        }
    }
    return months;
}

// How the thresholds were chosen: for every year of a change and pair of
// thresholds, the months of 1300-1399 AH whose next month the rule begins
// on Iran's day (from Iran's day for the month itself); then, under the
// rule in use, the shares of the sky's own months over the table.
int fit(const Keeper& iran, const std::map<int, long>& months) {
    constexpr int from = 1299 * 12, fitted = 1399 * 12;
    int to = months.rbegin()->first;
    std::vector<Evenings> seen(static_cast<std::size_t>(to - from));
    shareout(from, to,
             [&](int k) { seen[static_cast<std::size_t>(k - from)] = evenings(iran, k, 1e9); });
    // The day after the first evening the crescent is seen, and the first
    // day of month k + 1 when month k began on `start`.
    auto after = [&](int k, double threshold) {
        const Evenings& e = seen[static_cast<std::size_t>(k - from)];
        long day = e.first + static_cast<long>(e.best.size());
        for (std::size_t n = e.best.size(); n-- > 0;)
            if (e.best[n] >= threshold)
                day = e.first + static_cast<long>(n);
        return day + 1;
    };
    auto next = [&](int k, double threshold, long start) {
        return std::clamp(after(k, threshold), start + 29, start + 30);
    };
    std::vector<double> grid;
    for (int t = -16; t <= 48; ++t)
        grid.push_back(t / 8.0);
    // hits[t][k]: the rule at threshold t begins month k + 1 on Iran's day.
    std::vector<std::vector<int>> hits(grid.size(), std::vector<int>(fitted - from + 1, 0));
    for (std::size_t t = 0; t < grid.size(); ++t)
        for (int k = from; k < fitted; ++k)
            hits[t][static_cast<std::size_t>(k - from + 1)] =
                hits[t][static_cast<std::size_t>(k - from)] +
                (next(k, grid[t], months.at(k)) == months.at(k + 1) ? 1 : 0);
    auto best = [&](int a, int b) {
        std::pair<int, double> top{-1, 0};
        for (std::size_t t = 0; t < grid.size(); ++t) {
            int n = hits[t][static_cast<std::size_t>(b - from)] -
                    hits[t][static_cast<std::size_t>(a - from)];
            if (n > top.first)
                top = {n, grid[t]};
        }
        return top;
    };
    std::printf("change year  before  since  months of 1300-1399 begun on Iran's day\n");
    for (int year = 1301; year < 1400; ++year) {
        auto before = best(from, (year - 1) * 12), since = best((year - 1) * 12, fitted);
        std::printf("%11d  %6.3f  %5.3f  %d of %d\n", year, before.second, since.second,
                    before.first + since.first, fitted - from);
    }
    // The sky's own count from 1300 on, as the rule in use makes it.
    long start = months.at(from);
    int same[3] = {}, all[3] = {}, far = 0;
    for (int k = from; k < to; ++k) {
        start = next(k, sky::threshold(k / 12 + 1), start);
        int span = k + 1 < fitted ? 0 : 1;
        for (int s : {span, 2}) {
            ++all[s];
            same[s] += start == months.at(k + 1) ? 1 : 0;
        }
        far += std::abs(start - months.at(k + 1)) > 1 ? 1 : 0;
    }
    const char* spans[] = {"1300-1399", "1400 to the table's end", "1300 to the table's end"};
    for (int s = 0; s < 3; ++s)
        std::printf("the sky begins %d of %d months of %s on Iran's day (%.1f %%)\n", same[s],
                    all[s], spans[s], 100.0 * same[s] / all[s]);
    std::printf("more than a day off: %d\n", far);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!sky::erfa())
        fail("ERFA", sky::why());
    if (argc >= 4 && std::string(argv[1]) == "--fit")
        return fit({"iran", "IR", placesof(argv[2], "IR")}, listed(argc - 3, argv + 3));
    if (argc != 3) {
        std::cerr << "usage: skytable OUTPUT CITIES\n       skytable --fit CITIES LIST...\n";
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
