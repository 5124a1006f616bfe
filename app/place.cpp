#include "app/place.h"

#include "console/quote.h"

namespace {

// Decimal degrees: digits, and a point and digits after it, or nothing.
// (std::from_chars for a double would bind libm at start in the packaged
// program, for every run.)
std::optional<double> decimal(std::string_view text) {
    double whole = 0, scale = 1;
    bool point = false, digits = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && whole < 1e15) {
            whole = whole * 10 + (c - '0');
            if (point)
                scale *= 10;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return whole / scale;
}

// A number of degrees, with the hemisphere's letter after it (of
// `positive` or `negative`, in either case) or a sign before it.
std::optional<double> degrees(std::string_view text, char positive, char negative, double most) {
    double sign = 1;
    if (!text.empty()) {
        char last = static_cast<char>(text.back() | 0x20);
        if (last == (positive | 0x20) || last == (negative | 0x20)) {
            sign = last == (negative | 0x20) ? -1 : 1;
            text.remove_suffix(1);
            if (!text.empty() && (text.front() == '-' || text.front() == '+'))
                return std::nullopt; // a sign and a letter: which is meant?
        }
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    std::optional<double> number = decimal(text);
    if (!number)
        return std::nullopt;
    double value = sign * *number;
    if (!(value >= -most && value <= most))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::pair<double, double>> readcoordinates(std::string_view text) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::optional<double> latitude = degrees(text.substr(0, comma), 'N', 'S', 90);
    std::optional<double> longitude = degrees(text.substr(comma + 1), 'E', 'W', 180);
    if (!latitude || !longitude)
        return std::nullopt;
    return std::pair{*latitude, *longitude};
}

std::optional<Place> placefor(const Request& r, std::string& why) {
    if (!r.at)
        return std::nullopt;
    std::optional<std::pair<double, double>> at = readcoordinates(*r.at);
    if (!at) {
        why = "invalid place " + console::quote(*r.at) +
              " for --at: use LAT,LON in degrees (35.69,51.39 or 35.69N,51.39E)";
        return std::nullopt;
    }
    return Place{*r.at, at->first, at->second, {}, false};
}
