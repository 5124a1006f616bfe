#include "layout/json.h"

#include <array>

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

void appendnumber(std::string& out, int value, int width) {
    std::array<char, 12> digits{};
    std::size_t n = 0;
    bool negative = value < 0;
    unsigned v = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative)
        out += '-';
    for (std::size_t k = n; k < static_cast<std::size_t>(width); ++k)
        out += '0';
    while (n > 0)
        out += digits[--n];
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

void isodate(std::string& out, int year, int month, int day) {
    out += '"';
    appendnumber(out, year, 4);
    out += '-';
    appendnumber(out, month, 2);
    out += '-';
    appendnumber(out, day, 2);
    out += '"';
}

void dates(std::string& out, const solar::Date& solar, std::chrono::sys_days day,
           const std::optional<lunar::Date>& lunar) {
    out += "{\"solar\":";
    isodate(out, solar.year, solar.month, solar.day);
    std::chrono::year_month_day g{day};
    out += ",\"gregorian\":";
    isodate(out, static_cast<int>(g.year()), static_cast<int>(static_cast<unsigned>(g.month())),
            static_cast<int>(static_cast<unsigned>(g.day())));
    out += ",\"lunar\":";
    if (lunar)
        isodate(out, lunar->year, lunar->month, lunar->day);
    else
        out += "null";
    out += '}';
}

void day(std::string& out, const Day& d, bool open) {
    out += "{\"date\":";
    dates(out, d.solar, d.gregorian, d.lunar);
    out += ",\"weekday\":";
    string(out, d.weekday);
    out += ",\"items\":[";
    bool first = true;
    for (const Item& item : d.items) {
        out += first ? "{\"kind\":" : ",{\"kind\":";
        first = false;
        string(out, item.kind);
        out += ",\"name\":";
        string(out, item.name);
        out += '}';
    }
    out += ']';
    if (!open)
        out += '}';
}

} // namespace layout::json
