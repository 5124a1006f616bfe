#include "layout/json.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace layout::json {

namespace {

// The length of the UTF-8 sequence that begins at `s` (at most `left`
// bytes), 0 when it is none: a stray continuation byte, an overlong form,
// a surrogate, past U+10FFFF or cut short.
std::size_t sequence(const unsigned char* s, std::size_t left) {
    unsigned char c = s[0];
    std::size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 0;
    if (n == 0 || c > 0xf4 || c == 0xc0 || c == 0xc1 || left < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((s[k] & 0xc0) != 0x80)
            return 0;
    unsigned char d = s[1];
    if ((c == 0xe0 && d < 0xa0) || (c == 0xed && d >= 0xa0) || (c == 0xf0 && d < 0x90) ||
        (c == 0xf4 && d >= 0x90))
        return 0;
    return n;
}

// The digits of 0 to 99 in pairs, and past them room enough that a
// number masked to 7 bits stays inside.
constexpr std::array<char, 256> pairs = [] {
    std::array<char, 256> p{};
    for (int n = 0; n < 128; ++n) {
        p[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10 % 10);
        p[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return p;
}();

// A date's ten characters, YYYY-MM-DD, at `at`: the calendars' years are
// 1 to 3799, four digits, and their months and days two.
[[gnu::always_inline]] inline void writedate(char* at, int year, int month, int day) {
    auto y = static_cast<unsigned>(year), hundreds = y / 100;
    std::memcpy(at, pairs.data() + 2 * (hundreds & 127), 2);
    std::memcpy(at + 2, pairs.data() + 2 * ((y - 100 * hundreds) & 127), 2);
    at[4] = '-';
    std::memcpy(at + 5, pairs.data() + 2 * (static_cast<unsigned>(month) & 63), 2);
    at[7] = '-';
    std::memcpy(at + 8, pairs.data() + 2 * (static_cast<unsigned>(day) & 63), 2);
}

} // namespace

void string(std::string& out, std::string_view text) {
    constexpr std::string_view hex = "0123456789abcdef";
    out += '"';
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = text.size(), from = 0, k = 0;
    // Runs of bytes that need nothing go in one append.
    auto flush = [&] { out.append(text.data() + from, k - from); };
    while (k < size) {
        unsigned char c = s[k];
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++k;
            continue;
        }
        if (c >= 0x80) {
            if (std::size_t n = sequence(s + k, size - k)) {
                k += n;
                continue;
            }
            flush();
            out += "\xef\xbf\xbd"; // U+FFFD, for one byte that is not UTF-8
            from = ++k;
            continue;
        }
        flush();
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        from = ++k;
    }
    flush();
    out += '"';
}

std::string quoted(std::string_view text) {
    std::string out;
    string(out, text);
    return out;
}

void isodate(std::string& out, int year, int month, int day) {
    char text[12];
    text[0] = text[11] = '"';
    writedate(text + 1, year, month, day);
    out.append(text, sizeof text);
}

namespace {

// A day's dates as an object of a fixed length (but for a null), after
// the day's key (`head`) or alone, at `to`: the shape copied whole, its
// digits written over. Returns the end.
template <bool head>
char* writedates(char* to, const solar::Date& solar, std::chrono::year_month_day g,
                 const std::optional<lunar::Date>& lunar) {
    constexpr std::string_view shape =
        head ? R"({"date":{"solar":"0000-00-00","gregorian":"0000-00-00","lunar":"0000-00-00"})"
             : R"({"solar":"0000-00-00","gregorian":"0000-00-00","lunar":"0000-00-00"})";
    constexpr std::size_t skip = head ? 8 : 0; // {"date":
    constexpr std::size_t solarat = skip + 10, gregorianat = skip + 35, lunarat = skip + 56;
    static_assert(shape.substr(solarat, 4) == "0000" && shape.substr(gregorianat, 4) == "0000" &&
                  shape.substr(lunarat, 4) == "0000");
    std::memcpy(to, shape.data(), shape.size());
    writedate(to + solarat, solar.year, solar.month, solar.day);
    writedate(to + gregorianat, static_cast<int>(g.year()),
              static_cast<int>(static_cast<unsigned>(g.month())),
              static_cast<int>(static_cast<unsigned>(g.day())));
    if (lunar) {
        writedate(to + lunarat, lunar->year, lunar->month, lunar->day);
        return to + shape.size();
    }
    std::memcpy(to + lunarat - 1, "null}", 5);
    return to + lunarat + 4;
}

constexpr std::size_t datesroom = 71; // writedates<false>'s most

} // namespace

void dates(std::string& out, const solar::Date& solar, std::chrono::year_month_day g,
           const std::optional<lunar::Date>& lunar) {
    std::array<char, datesroom> text;
    out.append(text.data(), writedates<false>(text.data(), solar, g, lunar));
}

std::string weekdaypart(std::string_view name) {
    std::string part = R"(,"weekday":)";
    string(part, name);
    return part + R"(,"items":[)";
}

Part weekdaypartof(std::string_view name) {
    std::string text = weekdaypart(name);
    Part p;
    p.size = std::min(text.size(), p.bytes.size());
    std::copy(text.begin(), text.begin() + static_cast<long>(p.size), p.bytes.begin());
    return p;
}

char* dayhead(char* to, const solar::Date& solar, std::chrono::year_month_day gregorian,
              const std::optional<lunar::Date>& lunar, const Part& weekday) {
    to = writedates<true>(to, solar, gregorian, lunar);
    std::memcpy(to, weekday.bytes.data(), weekday.bytes.size()); // a fixed size: no call
    return to + weekday.size;
}

void dayhead(std::string& out, const solar::Date& solar, std::chrono::year_month_day gregorian,
             const std::optional<lunar::Date>& lunar, std::string_view weekday) {
    std::array<char, datesroom + 8> dates;
    out.append(dates.data(), writedates<true>(dates.data(), solar, gregorian, lunar));
    out += weekdaypart(weekday);
}

void item(std::string& out, const Item& item, bool first) {
    using namespace std::string_view_literals;
    out += first ? R"({"kind":)"sv : R"(,{"kind":)"sv;
    string(out, item.kind);
    out += R"(,"name":)"sv;
    string(out, item.name);
    out += '}';
}

void day(std::string& out, const Day& d, bool open) {
    using namespace std::string_view_literals;
    dayhead(out, d.solar, d.gregorian, d.lunar, d.weekday);
    bool first = true;
    for (const Item& i : d.items) {
        item(out, i, first);
        first = false;
    }
    out += open ? "]"sv : "]}"sv;
}

} // namespace layout::json
