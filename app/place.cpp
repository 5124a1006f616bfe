#include "app/place.h"

#include "app/output.h"
#include "app/settings.h"
#include "console/lines.h"
#include "console/quote.h"
#include "names/monthname.h"
#include "names/translate.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

struct City {
    std::string_view country;
    std::string_view names; // English, ';' between spellings; the first is shown
    std::string_view local; // Persian or Dari
    double latitude, longitude;
    std::string_view zone;
};

#include "app/citytable.h"

// A zone of zone1970.tab.
struct Zone {
    std::string name; // Europe/London
    double latitude, longitude;
};

// ISO 6709's ±DD[D]MM[SS], as zone1970.tab writes a zone's coordinates;
// `digits` is that of the degrees.
std::optional<double> iso6709(std::string_view s, int digits) {
    if (s.empty() || (s[0] != '+' && s[0] != '-'))
        return std::nullopt;
    std::string_view n = s.substr(1);
    auto size = static_cast<std::size_t>(digits);
    if (n.size() != size + 2 && n.size() != size + 4)
        return std::nullopt;
    for (char c : n)
        if (c < '0' || c > '9')
            return std::nullopt;
    auto number = [&](std::size_t at, std::size_t count) {
        int v = 0;
        for (std::size_t k = at; k < at + count; ++k)
            v = v * 10 + (n[k] - '0');
        return v;
    };
    double value = number(0, size) + number(size, 2) / 60.0 +
                   (n.size() > size + 2 ? number(size + 2, 2) / 3600.0 : 0.0);
    return s[0] == '-' ? -value : value;
}

// A zone's name as tzdata writes them (Europe/London, America/Port-au-Prince,
// Etc/GMT+3): ASCII, and nothing that a terminal acts on.
bool zonename(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '/' || c == '_' || c == '-' || c == '+'))
            return false;
    return true;
}

std::string tzdir() {
    const char* dir = std::getenv("TZDIR");
    return dir != nullptr && dir[0] != '\0' ? dir : "/usr/share/zoneinfo";
}

// A line of zone1970.tab: codes, coordinates, zone and comments, a tab
// apart; nothing for a comment or a line that is not one.
std::optional<Zone> zoneline(std::string_view line) {
    if (line.empty() || line[0] == '#')
        return std::nullopt;
    std::size_t one = line.find('\t');
    std::size_t two = one == line.npos ? one : line.find('\t', one + 1);
    if (two == line.npos)
        return std::nullopt;
    std::string_view where = line.substr(one + 1, two - one - 1);
    std::string_view name = line.substr(two + 1);
    name = name.substr(0, name.find('\t'));
    std::size_t split = where.find_first_of("+-", 1);
    if (split == where.npos || !zonename(name))
        return std::nullopt;
    std::optional<double> lat = iso6709(where.substr(0, split), 2);
    std::optional<double> lon = iso6709(where.substr(split), 3);
    if (!lat || !lon)
        return std::nullopt;
    return Zone{std::string(name), *lat, *lon};
}

// Each zone of zone1970.tab to `take` until it says it has found one; a
// line that is not one is passed over, and no file is no zones.
template <typename Take> void eachzone(Take take) {
    int fd = console::Lines::openregular(tzdir() + "/zone1970.tab");
    if (fd < 0)
        return;
    console::Lines lines(fd);
    std::string_view line;
    while (lines.next(line))
        if (!lines.cut() && take(line))
            return;
}

// The zones of zone1970.tab, read once.
const std::vector<Zone>& zones() {
    static const std::vector<Zone> all = [] {
        std::vector<Zone> found;
        eachzone([&](std::string_view line) {
            if (std::optional<Zone> z = zoneline(line))
                found.push_back(std::move(*z));
            return false;
        });
        return found;
    }();
    return all;
}

// A name in the form it is matched in: folded as month names are, and
// tzdata's underscores as the blanks people type.
std::string key(std::string_view s) {
    std::string k = names::folded(s);
    for (char& c : k)
        c = c == '_' ? ' ' : c;
    return k;
}

std::string_view lastpart(std::string_view zone) {
    return zone.substr(zone.rfind('/') + 1);
}

std::string spaced(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = c == '_' ? ' ' : c;
    return out;
}

std::string_view firstname(const City& c) {
    return c.names.substr(0, c.names.find(';'));
}

Place placeof(const City& c) {
    return {std::string(firstname(c)), std::string(c.local), c.latitude, c.longitude,
            std::string(c.zone)};
}

// The city of the table a zone's city is, if any (Asia/Kabul: Kabul).
const City* tablecity(const Zone& z) {
    for (const City& c : cities)
        if (c.zone == z.name && key(firstname(c)) == key(lastpart(z.name)))
            return &c;
    return nullptr;
}

Place placeof(const Zone& z) {
    if (const City* c = tablecity(z))
        return placeof(*c);
    return {spaced(lastpart(z.name)), "", z.latitude, z.longitude, z.name};
}

// A number of degrees as people write them: digits, a fraction after a
// point or not, a sign or not (none before a letter N, S, E or W).
std::optional<double> degrees(std::string_view s, char positive, char negative) {
    int sign = 1;
    if (!s.empty()) {
        char last = static_cast<char>(s.back() & ~0x20); // upper case
        if (last == positive || last == negative) {
            sign = last == positive ? 1 : -1;
            s.remove_suffix(1);
            if (!s.empty() && (s[0] == '-' || s[0] == '+'))
                return std::nullopt;
        }
    }
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        sign = s[0] == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view fraction = point == s.npos ? std::string_view() : s.substr(point + 1);
    auto digits = [](std::string_view d) {
        for (char c : d)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    // A fraction alone (.5) is a number of degrees too; a point alone is not.
    if ((whole.empty() && fraction.empty()) || whole.size() > 3 || !digits(whole) ||
        (point != s.npos && (fraction.empty() || !digits(fraction))))
        return std::nullopt;
    // By hand: std::from_chars for a double would bind libm at start in
    // the packaged program, for every run.
    double value = 0, scale = 1;
    for (char c : whole)
        value = value * 10 + (c - '0');
    for (char c : fraction) {
        scale /= 10;
        value += (c - '0') * scale;
    }
    return sign * value;
}

} // namespace

std::optional<std::pair<double, double>> readcoordinates(std::string_view text) {
    std::size_t comma = text.find(',');
    if (comma == text.npos)
        return std::nullopt;
    std::string_view second = text.substr(comma + 1);
    while (!second.empty() && second[0] == ' ')
        second.remove_prefix(1);
    std::optional<double> lat = degrees(text.substr(0, comma), 'N', 'S');
    std::optional<double> lon = degrees(second, 'E', 'W');
    if (!lat || !lon || *lat < -90 || *lat > 90 || *lon < -180 || *lon > 180)
        return std::nullopt;
    return std::pair{*lat, *lon};
}

std::optional<Place> findcity(std::string_view name, std::string& why) {
    std::string typed = key(name);
    // A candidate is a city of the table or a zone; a zone whose city is
    // one of the table's is that city.
    struct Candidate {
        const City* city;
        const Zone* zone;
        bool operator==(const Candidate&) const = default;
    };
    std::vector<Candidate> prefixed;
    std::optional<Candidate> whole;
    // How a name compares with what was typed: 2 it is, 1 it begins with
    // it, 0 neither.
    auto take = [&](int match, auto candidate) {
        if (match == 2) {
            whole = candidate();
            return true;
        }
        if (match == 1 && names::characters(typed) >= 3) {
            Candidate c = candidate();
            if (std::find(prefixed.begin(), prefixed.end(), c) == prefixed.end())
                prefixed.push_back(c);
        }
        return false;
    };
    auto considercity = [&](const City& c) {
        auto match = [&](std::string_view name) {
            std::string k = key(name);
            return k == typed ? 2 : k.starts_with(typed) ? 1 : 0;
        };
        auto candidate = [&] { return Candidate{&c, nullptr}; };
        std::string_view spellings = c.names;
        for (std::size_t at = 0; at <= spellings.size();) {
            std::size_t end = std::min(spellings.find(';', at), spellings.size());
            if (take(match(spellings.substr(at, end - at)), candidate))
                return true;
            at = end + 1;
        }
        return take(match(c.local), candidate);
    };
    // A zone's name is ASCII (zones() takes no other), so its key is its
    // letters in lower case and blanks for its underscores, compared as it
    // goes: the 300 zones are not folded into strings for every name typed.
    auto considerzone = [&](const Zone& z) {
        auto match = [&](std::string_view name) {
            if (typed.size() > name.size())
                return 0;
            for (std::size_t k = 0; k < typed.size(); ++k) {
                char c = name[k];
                c = c == '_' ? ' ' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                if (c != typed[k])
                    return 0;
            }
            return typed.size() == name.size() ? 2 : 1;
        };
        auto candidate = [&] {
            const City* c = tablecity(z);
            return Candidate{c, c != nullptr ? nullptr : &z};
        };
        return take(match(z.name), candidate) || take(match(lastpart(z.name)), candidate);
    };
    if (!typed.empty()) {
        bool found = false;
        for (const City& c : cities)
            if ((found = considercity(c)))
                break;
        // The zones are read only for a name the table does not have whole.
        if (!found)
            for (const Zone& z : zones())
                if (considerzone(z))
                    break;
    }
    auto placeofcandidate = [](const Candidate& c) {
        return c.city != nullptr ? placeof(*c.city) : placeof(*c.zone);
    };
    if (whole)
        return placeofcandidate(*whole);
    if (prefixed.size() == 1)
        return placeofcandidate(prefixed[0]);
    const names::Language& l = messages();
    if (prefixed.empty()) {
        why = names::message(l,
                             "unknown city %s: name a province centre of Iran or Afghanistan, "
                             "or a zone's city (Europe/London, london)"_msg,
                             {console::quote(name)});
        return std::nullopt;
    }
    constexpr std::size_t mostnamed = 8;
    std::string named;
    for (std::size_t k = 0; k < prefixed.size() && k < mostnamed; ++k) {
        const Candidate& c = prefixed[k];
        if (k > 0)
            named += names::translate(l, "list\004, "_msg);
        named +=
            names::isolated(l, c.city != nullptr ? std::string(firstname(*c.city)) : c.zone->name);
    }
    if (prefixed.size() > mostnamed)
        why = names::message(
            l, "ambiguous city %s: %s and %d more"_msg,
            {console::quote(name), names::laidout(named), prefixed.size() - mostnamed});
    else
        why = names::message(l, "ambiguous city %s: %s"_msg,
                             {console::quote(name), names::laidout(named)});
    return std::nullopt;
}

std::vector<Place> provincecentres(std::string_view country) {
    std::vector<Place> found;
    for (const City& c : cities)
        if (c.country == country)
            found.push_back(placeof(c));
    return found;
}

std::optional<Place> zonecity(std::string_view zone) {
    // Every run without a place comes here: only the zone's line is read
    // into a zone, not the 300 others.
    std::optional<Place> found;
    eachzone([&](std::string_view line) {
        if (line.find(zone) == line.npos)
            return false;
        std::optional<Zone> z = zoneline(line);
        if (!z || z->name != zone)
            return false;
        found = placeof(*z);
        found->guessed = true;
        return true;
    });
    return found;
}

std::string localzone() {
    std::string path;
    if (const char* tz = std::getenv("TZ")) {
        std::string_view name = tz;
        if (name.starts_with(':'))
            name.remove_prefix(1);
        if (!name.starts_with('/'))
            return std::string(name);
        path = name;
    } else {
        std::array<char, PATH_MAX> link{};
        ssize_t n = readlink("/etc/localtime", link.data(), link.size() - 1);
        if (n <= 0)
            return {};
        path.assign(link.data(), static_cast<std::size_t>(n));
    }
    std::size_t at = path.rfind("zoneinfo/");
    if (at == path.npos)
        return {};
    std::string_view zone = std::string_view(path).substr(at + 9);
    // The same zones under posix/ and right/ (with leap seconds).
    for (std::string_view tree : {"posix/", "right/"})
        if (zone.starts_with(tree))
            zone.remove_prefix(tree.size());
    return std::string(zone);
}

std::optional<Place> placefor(const Request& r, std::string& why) {
    // The settings file and the local zone are looked at only when needed.
    if (r.at || r.city)
        return placefor(r, {}, {}, why);
    return placefor(r, settings(), localzone(), why);
}

std::optional<Place> placefor(const Request& r, const Settings& s, std::string_view zone,
                              std::string& why) {
    if (r.at) {
        if (std::optional<std::pair<double, double>> at = readcoordinates(*r.at))
            return Place{*r.at, "", at->first, at->second, ""};
        why = names::message(messages(),
                             "invalid argument %s for %s: use LAT,LON in degrees (35.69,51.39 or "
                             "35.69N,51.39E)"_msg,
                             {console::quote(*r.at), console::quote("--at")});
        return std::nullopt;
    }
    if (r.city)
        return findcity(*r.city, why);
    if (const std::optional<std::string>& place = s.place) {
        // A place the file names badly was said when it was read, and passed over.
        if (std::optional<std::pair<double, double>> at = readcoordinates(*place))
            return Place{*place, "", at->first, at->second, ""};
        std::string ignored;
        if (std::optional<Place> city = findcity(*place, ignored))
            return city;
    }
    if (zone.empty())
        return std::nullopt;
    return zonecity(zone);
}
