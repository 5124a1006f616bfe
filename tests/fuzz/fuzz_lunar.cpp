// libFuzzer target: the lines of the lunar corrections file
// (Corrections::take, app/lunarmonths.h), fed one after another, against
// what the rest of taqvim counts on: a line is taken, a mistake said in a
// short message that is safe to show whatever the line held, or (blank, a
// comment) neither; a line taken begins its month on its day and leaves
// the months before the one before it as they were; inside Iran's table
// the month keeps its end, and elsewhere the months after it end where the
// sky says (the build's header, read here) until they meet the months they
// were; a line refused changes nothing; and whatever the lines, each
// year's months still run on into the next's.

#include "app/lunarmonths.h"
#include "calendar/lunartable.h"
#include "calendar/skytable.h"
#include "console/quote.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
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

constexpr int monthcount = lunar::lastyear * 12;

sys_days startof(const lunar::Months& months, int k) {
    return *months.first(k / 12 + 1, k % 12 + 1);
}
sys_days endof(const lunar::Months& months, int k) {
    return startof(months, k) + days{months.length(k / 12 + 1, k % 12 + 1)};
}

// The month starts of a few years around a line's month, and the day the
// calendar ends: what a line may change, and what it must not.
struct Seen {
    int from, to; // months
    std::vector<sys_days> starts;
    sys_days end;
    Seen(const lunar::Months& months, int k)
        : from(std::max(0, k - 36)), to(std::min(monthcount - 1, k + 36)),
          end(endof(months, monthcount - 1)) {
        for (int j = from; j <= to; ++j)
            starts.push_back(startof(months, j));
    }
    sys_days at(int k) const { return starts[static_cast<std::size_t>(k - from)]; }
};

// Where the sky over a keeper ends month k when it began on `start`, as
// the header says it.
sys_days skyend(lunar::Keeper keeper, int k, sys_days start) {
    const lunar::skytable::Sky& sky =
        keeper == lunar::Keeper::iran ? lunar::skytable::iran : lunar::skytable::afghanistan;
    static const auto starts = [] {
        std::vector<std::vector<sys_days>> all;
        for (const auto* s : {&lunar::skytable::iran, &lunar::skytable::afghanistan}) {
            std::vector<sys_days> v;
            sys_days day = lunar::firstday();
            for (int j = 0; j < monthcount; ++j) {
                v.push_back(day);
                day += days{29 + ((s->thirty[static_cast<std::size_t>(j / 12)] >> (j % 12)) & 1)};
            }
            all.push_back(std::move(v));
        }
        return all;
    }();
    int nibble = (sky.evenings[static_cast<std::size_t>(k / 2)] >> (k % 2 * 4)) & 15;
    sys_days seen = starts[static_cast<std::size_t>(keeper)][static_cast<std::size_t>(k)] +
                    days{nibble + lunar::skytable::nibblebase};
    return std::clamp(seen, start + days{29}, start + days{30});
}

constexpr int lastlisted =
    (lunar::table::lastlistedyear - 1) * 12 + lunar::table::lastlistedmonth - 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Corrections file;
    int lowest = lunar::lastyear, highest = 1; // the years the lines name
    for (int n = 0; !text.empty() && n < 8; ++n) {
        std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        std::string parsed;
        std::optional<Correction> c = parselunarline(line, parsed);
        check(!c || parsed.empty());
        lunar::Keeper keeper = c ? c->keeper : lunar::Keeper::iran;
        int k = c ? (c->year - 1) * 12 + c->month - 1 : 0;
        if (c)
            lowest = std::min(lowest, c->year), highest = std::max(highest, c->year);
        lunar::Months months = file.months(keeper);
        Seen before(months, k);
        std::string why = file.take(line);
        check(why.empty() || (console::showable(why) && why.size() < 512));
        check(why == parsed || (c && parsed.empty()));
        lunar::Months after = file.months(keeper);
        Seen now(after, k);
        if (!c || !why.empty()) { // nothing changes
            check(now.starts == before.starts && now.end == before.end);
            continue;
        }
        check(k > 0 && startof(after, k) == c->first);
        for (int j = now.from; j < k; ++j)
            check(now.at(j) == before.at(j));
        if (keeper == lunar::Keeper::iran && k < lastlisted) {
            check(endof(after, k) == (k + 1 <= now.to ? before.at(k + 1) : endof(months, k)));
            continue;
        }
        for (int j = k; j <= now.to && now.at(j) != before.at(j); ++j)
            check(endof(after, j) == skyend(keeper, j, now.at(j)));
    }
    // Each keeper's years about the lines run on into the next.
    for (lunar::Keeper keeper : {lunar::Keeper::iran, lunar::Keeper::afghanistan}) {
        lunar::Months months = file.months(keeper);
        for (int y = std::max(1, lowest - 3); y < std::min(lunar::lastyear, highest + 3); ++y) {
            int length = months.dayofyear({y, 12, months.length(y, 12)});
            check(length >= 348 && length <= 360);
            check(*months.first(y, 1) + days{length} == *months.first(y + 1, 1));
        }
    }
    return 0;
}
