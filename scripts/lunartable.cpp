// The build's table maker for the lunar calendar: reads the published
// lists of Iran's lunar months (data/iran-lunar-months: consolidated.txt
// and every official-YYYY.txt) and writes them as a header of one word a
// year, bit m - 1 set when month m has 30 days, after the day the first
// year begins, and the last listed month's first day. That month's length
// is not the lists' to give (the sky's months continue it, lunar.h): the
// last year's word holds the months before it.
//
//   lunartable OUTPUT LIST...
//
// A list's lines are "[*]YEAR/MONTH YYYY-MM-DD # sources"; '#' begins a
// comment. The lists must make one run of months, none missing, each of 29
// or 30 days; a month listed twice must be listed with the same day; and
// the civil calendar's Dhu al-Hijja before the first one must end the day
// before it. Anything else stops the build with the line at fault.
#include "calendar/civil.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

struct Start {
    long day; // days since 1970-01-01
    std::string where;
};

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    std::cerr << "lunartable: " << where << ": " << why << '\n';
    std::exit(1);
}

long civilstart(int year, int month) {
    return (lunar::civil::epoch.time_since_epoch().count() + lunar::civil::yearstart(year) +
            lunar::civil::monthstart(month));
}

void read(const std::string& file, std::map<int, Start>& months) {
    std::ifstream in(file);
    if (!in)
        fail(file, "cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = file + ":" + std::to_string(number);
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string month, date, rest;
        if (!(words >> month))
            continue; // blank, or a comment
        if (!(words >> date) || (words >> rest))
            fail(where, "not YEAR/MONTH YYYY-MM-DD");
        if (month[0] == '*') // observed on another day than published: the day is the observed one
            month.erase(0, 1);
        int y = 0, m = 0, gy = 0, gm = 0, gd = 0;
        char slash = 0, dash1 = 0, dash2 = 0, end = 0;
        if (std::sscanf(month.c_str(), "%d%c%d%c", &y, &slash, &m, &end) != 3 || slash != '/' ||
            m < 1 || m > 12 || y < 2)
            fail(where, "bad month '" + month + "'");
        if (std::sscanf(date.c_str(), "%d%c%d%c%d%c", &gy, &dash1, &gm, &dash2, &gd, &end) != 5 ||
            dash1 != '-' || dash2 != '-')
            fail(where, "bad date '" + date + "'");
        year_month_day g{year{gy}, std::chrono::month{static_cast<unsigned>(gm)},
                         day{static_cast<unsigned>(gd)}};
        if (!g.ok())
            fail(where, "no such day '" + date + "'");
        long d = sys_days{g}.time_since_epoch().count();
        int key = y * 12 + (m - 1);
        auto [at, added] = months.try_emplace(key, Start{d, where});
        if (!added && at->second.day != d)
            fail(where, "the month is listed with another day at " + at->second.where);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lunartable OUTPUT LIST...\n";
        return 2;
    }
    std::map<int, Start> months;
    for (int k = 2; k < argc; ++k)
        read(argv[k], months);
    if (months.empty())
        fail(argv[2], "no months listed");
    int first = months.begin()->first, last = months.rbegin()->first;
    if (first % 12 != 0)
        fail(months.begin()->second.where, "the lists must begin with a Muharram");

    // Month lengths from one listed start to the next.
    std::vector<int> lengths;
    for (auto at = months.begin(); std::next(at) != months.end(); ++at) {
        auto next = std::next(at);
        if (next->first != at->first + 1)
            fail(next->second.where, "the month before it is not listed");
        long n = next->second.day - at->second.day;
        if (n != 29 && n != 30)
            fail(next->second.where,
                 "the month before it would have " + std::to_string(n) + " days");
        lengths.push_back(static_cast<int>(n));
    }
    // The civil calendar's month before the table ends the day before it.
    int firstyear = first / 12;
    long before = months.begin()->second.day - civilstart(firstyear - 1, 12);
    if (before != 29 && before != 30)
        fail(months.begin()->second.where,
             "the civil Dhu al-Hijja before it would have " + std::to_string(before) + " days");

    std::ostringstream out;
    int years = last / 12 - firstyear + 1;
    lengths.resize(static_cast<std::size_t>(years) * 12, 29);
    out << "// Made by the build from data/iran-lunar-months (scripts/lunartable.cpp).\n"
           "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
           "namespace lunar::table {\n\n"
        << "inline constexpr int firstyear = " << firstyear << ";\n"
        << "// The last month the lists give, whose end is not theirs to give.\n"
        << "inline constexpr int lastlistedyear = " << last / 12
        << ", lastlistedmonth = " << last % 12 + 1 << ";\n"
        << "// 1 Muharram of firstyear, and the last listed month's first day, in\n"
           "// days since 1970-01-01.\n"
        << "inline constexpr int firstday = " << months.begin()->second.day << ";\n"
        << "inline constexpr int lastlistedday = " << months.rbegin()->second.day << ";\n"
        << "// A year's word: bit m - 1 set when its month m has 30 days; in the last\n"
           "// year, of the months before the last listed one only.\n"
        << "inline constexpr std::array<std::uint16_t, " << years << "> thirty{{\n";
    for (int y = 0; y < years; ++y) {
        unsigned word = 0;
        for (int m = 0; m < 12; ++m)
            word |= (lengths[static_cast<std::size_t>(y * 12 + m)] == 30 ? 1u : 0u) << m;
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%03x,", word);
        out << (y % 10 == 0 ? "    " : " ") << hex << (y % 10 == 9 || y == years - 1 ? "\n" : "");
    }
    out << "}};\n\n} // namespace lunar::table\n";

    std::string text = out.str();
    std::ofstream file(argv[1]);
    file << text;
    file.close();
    if (!file)
        fail(argv[1], "cannot be written");
    return 0;
}
