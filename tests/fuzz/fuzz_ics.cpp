// libFuzzer target: the iCalendar writer (layout/ics.h) against RFC 5545's
// rules for a content line, read back by a reader of its own. The input
// is an event's summary (UTF-8, as icsevent takes it, with no control
// character but the line feed it escapes) and, after its last NUL byte,
// the numbers of its day and stamp (fuzz/input.h). The file written must
// be lines ended by CRLF and nothing else, none longer than 75 octets, each
// folded one as full as a character allows and continued after a single
// blank, no UTF-8 character split; unfolded, its lines are the expected
// properties, the dates read back as the day, the day after and the stamp,
// and the summary unescaped is the summary given.

#include "input.h"
#include "layout/ics.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The bytes of the UTF-8 character text begins with; 0 for none (a stray
// or missing continuation byte, an overlong form, a surrogate, past
// U+10FFFF).
std::size_t character(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t size = lead < 0x80                    ? 1
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (size == 0 || text.size() < size)
        return 0;
    for (std::size_t i = 1; i < size; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // The second byte's range is what keeps out the overlong forms, the
    // surrogates and what is past U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return size;
}

bool utf8(std::string_view text) {
    for (std::size_t n; !text.empty(); text.remove_prefix(n))
        if ((n = character(text)) == 0)
            return false;
    return true;
}

// What a summary may be: UTF-8 with no control character but a line feed.
bool summary(std::string_view text) {
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            return false;
    return utf8(text);
}

// A number of `digits` decimal digits at text[at], moving at past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count) {
    if (text.size() < at + count)
        return std::nullopt;
    int v = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        v = v * 10 + (text[k] - '0');
    }
    at += count;
    return v;
}

// YYYYMMDD at text[at], a day that is one.
std::optional<sys_days> dayof(std::string_view text, std::size_t& at) {
    std::optional<int> y = digits(text, at, 4), m = digits(text, at, 2), d = digits(text, at, 2);
    if (!y || !m || !d)
        return std::nullopt;
    year_month_day day{year{*y}, month{static_cast<unsigned>(*m)},
                       std::chrono::day{static_cast<unsigned>(*d)}};
    if (!day.ok())
        return std::nullopt;
    return sys_days{day};
}

std::optional<sys_days> date(std::string_view text) {
    std::size_t at = 0;
    std::optional<sys_days> d = dayof(text, at);
    return at == text.size() ? d : std::nullopt;
}

// YYYYMMDDTHHMMSSZ, as seconds since 1970.
std::optional<long long> datetime(std::string_view text) {
    std::size_t at = 0;
    std::optional<sys_days> d = dayof(text, at);
    if (!d || at == text.size() || text[at++] != 'T')
        return std::nullopt;
    std::optional<int> h = digits(text, at, 2), m = digits(text, at, 2), s = digits(text, at, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59 || text.substr(at) != "Z")
        return std::nullopt;
    return static_cast<long long>(d->time_since_epoch().count()) * 86400 + *h * 3600 + *m * 60 + *s;
}

// TEXT unescaped; nothing for a backslash before anything but \ ; , n, or
// a ; or , left bare.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (c == ';' || c == ',')
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++k == text.size())
            return std::nullopt;
        c = text[k];
        if (c == 'n')
            out += '\n';
        else if (c == '\\' || c == ';' || c == ',')
            out += c;
        else
            return std::nullopt;
    }
    return out;
}

// The file's lines, unfolded, each checked as it stands in the file.
std::vector<std::string> unfolded(std::string_view file) {
    constexpr std::size_t most = 75; // octets, CRLF not counted
    std::vector<std::string> lines;
    check(file.ends_with("\r\n"));
    std::string_view before; // the line before, as written
    for (std::size_t at = 0; at < file.size();) {
        std::size_t end = file.find("\r\n", at);
        std::string_view line = file.substr(at, end - at);
        at = end + 2;
        check(line.find_first_of("\r\n") == std::string_view::npos && line.size() <= most &&
              utf8(line));
        if (!line.starts_with(' ')) {
            check(!line.empty());
            lines.emplace_back(line);
        } else {
            // Folded only where the next character had no room.
            check(!lines.empty() && line.size() > 1 &&
                  before.size() + character(line.substr(1)) > most);
            lines.back() += line.substr(1);
        }
        before = line;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    if (!summary(in.text()))
        return 0;
    // With no numbers, Nowruz 1404 (2025-03-21) and its first second in UTC.
    constexpr long long first = -719162, last = 2932895; // 0001-01-01 and 9999-12-30
    sys_days day{days{in.within(first, last, 20168, 4)}};
    long long stamp = in.within(0, 253402300799, 1742515200, 5); // as SOURCE_DATE_EPOCH may be
    year_month_day d{day};
    char uid[64];
    std::snprintf(uid, sizeof uid, "%04d%02u%02u-user-%016zx@taqvim", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                  in.text().size());

    std::string file;
    layout::icshead(file, "-//taqvim//taqvim 2.1//EN");
    layout::icsevent(file, {day, in.text(), uid}, stamp);
    layout::icsend(file);

    std::vector<std::string> lines = unfolded(file);
    check(lines.size() == 13);
    std::vector<std::string_view> fixed{"BEGIN:VCALENDAR", "VERSION:2.0",
                                        "PRODID:-//taqvim//taqvim 2.1//EN", "CALSCALE:GREGORIAN",
                                        "BEGIN:VEVENT"};
    for (std::size_t k = 0; k < fixed.size(); ++k)
        check(lines[k] == fixed[k]);
    check(lines[5] == std::string("UID:") + uid);
    auto value = [&](std::size_t k, std::string_view name) -> std::string_view {
        check(lines[k].starts_with(name));
        return std::string_view(lines[k]).substr(name.size());
    };
    check(datetime(value(6, "DTSTAMP:")) == stamp);
    check(date(value(7, "DTSTART;VALUE=DATE:")) == day);
    check(date(value(8, "DTEND;VALUE=DATE:")) == day + days{1});
    check(unescaped(value(9, "SUMMARY:")) == std::string(in.text()));
    check(lines[10] == "TRANSP:TRANSPARENT" && lines[11] == "END:VEVENT" &&
          lines[12] == "END:VCALENDAR");
    return 0;
}
