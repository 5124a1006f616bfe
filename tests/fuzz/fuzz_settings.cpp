// libFuzzer target: a line of the settings file (parsesettingline,
// app/settings.h), and the place it may name (readcoordinates, findcity,
// app/place.h), against what the rest of taqvim counts on: a line is a
// setting, a mistake said in `why`, or (blank or a comment) neither, and
// never two of them; a setting changes one key, to a value that is the
// line's own text after its '=', with something to see, nothing a terminal
// acts on and no blank at either end (lunar-months: one of the counts it
// names); a mistake changes nothing and is said
// in a short message that is safe to show whatever the line held; and a
// place is on the globe, a city's with a name and a zone.

#include "app/lunarmonths.h"
#include "app/place.h"
#include "app/settings.h"
#include "console/quote.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Blank, or a comment: what the file skips without a word.
bool skipped(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && blank(line[first]))
        ++first;
    return first == line.size() || line[first] == '#';
}

bool onglobe(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
           std::abs(longitude) <= 180;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    const Settings before{"a place", "a method", {}, lunar::Count::sky, NotesWhen::never};
    Settings s = before;
    std::string why = "what an earlier line left";
    bool read = parsesettingline(line, s, why);
    check(read == why.empty());
    check(why.empty() || (console::showable(why) && why.size() < 512));
    int changed = (s.place != before.place) + (s.method != before.method) + (s.asr != before.asr) +
                  (s.lunarmonths != before.lunarmonths) + (s.notes != before.notes);
    if (!read || skipped(line)) {
        check(changed == 0 && (read || !skipped(line)));
        return 0;
    }
    // A setting may set a key to the value it had.
    check(changed <= 1);
    for (auto [value, was] :
         {std::pair{&s.place, &before.place}, std::pair{&s.method, &before.method},
          std::pair{&s.asr, &before.asr}}) {
        if (*value == *was)
            continue;
        const std::string& v = **value;
        check(!v.empty() && console::showable(v) && !blank(v.front()) && !blank(v.back()));
        check(line.rfind(v) != std::string_view::npos && line.rfind(v) > line.find('='));
    }
    if (s.lunarmonths != before.lunarmonths) {
        auto named = [&](const CountName& c) { return c.count == *s.lunarmonths; };
        std::string_view name = std::find_if(countnames().begin(), countnames().end(), named)->name;
        check(line.find("lunar-months") < line.find('=') && line.rfind(name) > line.find('='));
    }

    if (s.notes != before.notes) {
        auto named = [&](const NotesWord& w) { return w.when == *s.notes; };
        std::string_view word = std::find_if(noteswords.begin(), noteswords.end(), named)->word;
        check(line.find("notes") < line.find('=') && line.rfind(word) > line.find('='));
    }

    if (std::optional<std::pair<double, double>> at = readcoordinates(line))
        check(onglobe(at->first, at->second) && line.find(',') == line.rfind(','));
    why.clear();
    if (std::optional<Place> p = findcity(line, why)) {
        check(why.empty() && !p->name.empty() && !p->zone.empty() && !p->guessed);
        check(onglobe(p->latitude, p->longitude));
    } else {
        check(!why.empty() && console::showable(why) && why.size() < 1024);
    }
    return 0;
}
