#include "layout/ics.h"

#include "names/text.h"

#include <cstdio>

namespace layout {

using namespace std::chrono;

namespace {

constexpr std::size_t foldat = 75; // octets a line, CRLF not counted

std::string date(sys_days day) {
    year_month_day d{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return text;
}

std::string datetime(long long t) {
    sys_seconds s{seconds{t}};
    sys_days day = floor<days>(s);
    hh_mm_ss time{s - day};
    char text[32];
    std::snprintf(text, sizeof text, "T%02d%02d%02dZ", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return date(day) + text;
}

// TEXT as RFC 5545 writes it: backslash, semicolon, comma and line feed
// escaped.
std::string icstext(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ';' || c == ',')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// One content line, folded and ended with CRLF, appended to out.
void icsline(std::string& out, std::string_view line) {
    // The first line holds 75 octets, each continuation a blank and 74.
    std::size_t room = foldat;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && names::continuationbyte(line[cut]))
            --cut; // not inside a character
        // Bytes that begin no character at all are cut anywhere: a line
        // must always get shorter.
        if (cut == 0)
            cut = room;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        room = foldat - 1;
    }
    out.append(line);
    out += "\r\n";
}

} // namespace

void icshead(std::string& out, std::string_view prodid) {
    icsline(out, "BEGIN:VCALENDAR");
    icsline(out, "VERSION:2.0");
    icsline(out, std::string("PRODID:") + std::string(prodid));
    icsline(out, "CALSCALE:GREGORIAN");
}

void icsevent(std::string& out, const IcsEvent& e, long long stamp) {
    icsline(out, "BEGIN:VEVENT");
    icsline(out, "UID:" + e.uid);
    icsline(out, "DTSTAMP:" + datetime(stamp));
    icsline(out, "DTSTART;VALUE=DATE:" + date(e.day));
    icsline(out, "DTEND;VALUE=DATE:" + date(e.day + days{1}));
    icsline(out, "SUMMARY:" + icstext(e.summary));
    icsline(out, "TRANSP:TRANSPARENT");
    icsline(out, "END:VEVENT");
}

void icsend(std::string& out) {
    icsline(out, "END:VCALENDAR");
}

} // namespace layout
