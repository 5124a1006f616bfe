// The build's table maker for the cities of --city: reads
// data/cities/cities.tsv and writes its lines as a header of constexpr
// City entries (app/place.cpp defines City before including it).
//
//   citytable OUTPUT TSV
//
// A line is seven fields, one tab apart: GeoNames' id, the country (IR or
// AF), the English names (';' between two), the Persian or Dari name, the
// latitude (-90..90), the longitude (-180..180) and the zone; '#' begins a
// comment line. Anything else stops the build with the line at fault.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    std::cerr << "citytable: " << where << ": " << why << '\n';
    std::exit(1);
}

double degrees(const std::string& where, const std::string& field, double limit) {
    double value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < -limit ||
        value > limit)
        fail(where, "bad coordinate '" + field + "'");
    return value;
}

// Only text that needs no escape in a C++ string literal.
const std::string& plain(const std::string& where, const std::string& field) {
    if (field.empty())
        fail(where, "an empty field");
    for (char c : field)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < ' ')
            fail(where, "a quote, backslash or control character in '" + field + "'");
    return field;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: citytable OUTPUT TSV\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in)
        fail(argv[2], "cannot be read");
    std::ostringstream table;
    std::string line;
    int count = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = std::string(argv[2]) + ":" + std::to_string(number);
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            f.push_back(field);
        if (f.size() != 7)
            fail(where, "not seven fields one tab apart");
        if (f[1] != "IR" && f[1] != "AF")
            fail(where, "a country other than IR or AF");
        if (f[6].find('/') == std::string::npos)
            fail(where, "no zone");
        degrees(where, f[4], 90);
        degrees(where, f[5], 180);
        table << "    {\"" << plain(where, f[1]) << "\", \"" << plain(where, f[2]) << "\", \""
              << plain(where, f[3]) << "\", " << f[4] << ", " << f[5] << ", \""
              << plain(where, f[6]) << "\"},\n";
        ++count;
    }
    std::ofstream out(argv[1]);
    out << "// Written by scripts/citytable.cpp from data/cities/cities.tsv.\n"
        << "constexpr std::array<City, " << count << "> cities{{\n"
        << table.str() << "}};\n";
    if (!out.flush())
        fail(argv[1], "cannot be written");
}
