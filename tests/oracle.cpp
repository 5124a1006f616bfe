/*
 * Works out the answers the tests hold the program to, from ICU and from the month lists on disk.
 * One path joins the lists with ICU's civil months and the sky tables into a map keyed by first
 * day, built once and then searched by day. The other wraps one ICU calendar handle, whose state
 * each conversion sets afresh before reading, so calls can come in any order. ICU failures and
 * malformed list lines are thrown as std::runtime_error.
 */
#include "oracle.h"

#include "calendar/skytable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

namespace oracle {

namespace {

using namespace std::chrono;

// ICU's calls return at once when the status they are given already holds a failure, so several
// can share one status and be checked once at the end.
void check(UErrorCode status) {
    if (U_FAILURE(status))
        throw std::runtime_error(u_errorName(status));
}

} // namespace

std::map<std::pair<int, int>, Listed> listedlunarmonths() {
    std::map<std::pair<int, int>, Listed> months;
    const std::regex line(R"(^(\*?)(\d+)/(\d+) (\d+)-(\d+)-(\d+)\s*(#.*)?$)");
    for (const auto& e : std::filesystem::directory_iterator(TAQVIM_LUNARDATA)) {
        if (e.path().extension() != ".txt")
            continue;
        std::ifstream in(e.path());
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (text.empty() || text[0] == '#')
                continue;
            if (!std::regex_match(text, m, line))
                throw std::runtime_error(e.path().string() + ": not a month: " + text);
            auto n = [&](int k) { return std::stoi(m[k].str()); };
            year_month_day g{year{n(4)}, month{static_cast<unsigned>(n(5))},
                             day{static_cast<unsigned>(n(6))}};
            months[{n(2), n(3)}] = {sys_days{g}, m[1].length() > 0};
        }
    }
    return months;
}

std::vector<std::string> icunames(const std::string& locale, Names kind) {
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* f =
        udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(), nullptr, 0, u"d", -1, &status);
    check(status);
    UDateFormatSymbolType type = UDAT_MONTHS;
    switch (kind) {
    case Names::months:
        type = UDAT_MONTHS;
        break;
    case Names::shortmonths:
        type = UDAT_SHORT_MONTHS;
        break;
    case Names::weekdays:
        type = UDAT_WEEKDAYS;
        break;
    case Names::narrowweekdays:
        type = UDAT_NARROW_WEEKDAYS;
        break;
    case Names::standaloneshortmonths:
        type = UDAT_STANDALONE_SHORT_MONTHS;
        break;
    }
    bool weekdays = kind == Names::weekdays || kind == Names::narrowweekdays;
    std::vector<std::string> names;
    for (int k = 0; k < (weekdays ? 7 : 12); ++k) {
        // ICU numbers weekdays from Sunday (1); Saturday (7) comes first here.
        int index = weekdays ? (k + 6) % 7 + 1 : k;
        UChar buf[64];
        char utf8[256];
        int32_t n = udat_getSymbols(f, type, index, buf, 64, &status);
        int32_t m = 0;
        u_strToUTF8(utf8, sizeof utf8, &m, buf, n, &status);
        check(status);
        names.emplace_back(utf8, static_cast<std::size_t>(m));
    }
    udat_close(f);
    return names;
}

IcuCalendar::IcuCalendar(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    cal_ = ucal_open(u"UTC", -1, locale, UCAL_DEFAULT, &status);
    check(status);
}

IcuCalendar::~IcuCalendar() {
    ucal_close(cal_);
}

sys_days IcuCalendar::gregorian(int year, int month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_clear(cal_);
    // ICU's months start at 0. Noon lies well inside the day, and the clear before drops what an
    // earlier call left, such as milliseconds, which this call does not set.
    ucal_setDateTime(cal_, year, month - 1, day, 12, 0, 0, &status);
    UDate ms = ucal_getMillis(cal_, &status);
    check(status);
    // floor goes down before 1970 too: noon on 1969-12-31 is -43200000 ms, which gives day -1
    // where truncation would give 0.
    return floor<days>(sys_time<milliseconds>(milliseconds(static_cast<long long>(ms))));
}

int IcuCalendar::monthdays(int year, int month) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_clear(cal_);
    ucal_setDateTime(cal_, year, month - 1, 1, 12, 0, 0, &status);
    int n = ucal_getLimit(cal_, UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
    check(status);
    return n;
}

IcuCalendar::Fields IcuCalendar::fields(sys_days day) {
    UErrorCode status = U_ZERO_ERROR;
    auto ms = duration_cast<milliseconds>(day.time_since_epoch()).count();
    ucal_setMillis(cal_, static_cast<UDate>(ms), &status);
    Fields f{ucal_get(cal_, UCAL_EXTENDED_YEAR, &status), ucal_get(cal_, UCAL_MONTH, &status) + 1,
             ucal_get(cal_, UCAL_DATE, &status)};
    check(status);
    return f;
}

std::string text(const year_month_day& d) {
    return std::to_string(static_cast<int>(d.year())) + "-" +
           std::to_string(static_cast<unsigned>(d.month())) + "-" +
           std::to_string(static_cast<unsigned>(d.day()));
}

const std::map<sys_days, LunarMonth>& iranmonths() {
    static const std::map<sys_days, LunarMonth> months = [] {
        constexpr int lastyear = 3275;
        std::map<sys_days, LunarMonth> m;
        auto listed = listedlunarmonths();
        auto [firsty, firstm] = listed.begin()->first;
        IcuCivil civil;
        for (int k = 0; k < (firsty - 1) * 12 + firstm - 1; ++k)
            m[civil.gregorian(k / 12 + 1, k % 12 + 1, 1)] = {k / 12 + 1, k % 12 + 1};
        for (const auto& [month, l] : listed)
            m[l.first] = {month.first, month.second};
        // The sky's own months, from 1 Muharram 1, and its evenings.
        const lunar::skytable::Sky& sky = lunar::skytable::iran;
        std::vector<sys_days> skystarts{civil.gregorian(1, 1, 1)};
        // A set bit k % 12 in the year's entry makes the month 30 days: k = 14, the third month of
        // year 2, reads bit 2 of thirty[1].
        for (int k = 0; k < lastyear * 12; ++k)
            skystarts.push_back(
                skystarts.back() +
                days{29 + ((sky.thirty[static_cast<std::size_t>(k / 12)] >> (k % 12)) & 1)});
        auto [lasty, lastm] = listed.rbegin()->first;
        sys_days start = listed.rbegin()->second.first;
        for (int k = (lasty - 1) * 12 + lastm - 1; k < lastyear * 12; ++k) {
            // Each entry holds two months, the even k in its low four bits: k = 5 reads the high
            // four of evenings[2].
            int nibble = (sky.evenings[static_cast<std::size_t>(k / 2)] >> (k % 2 * 4)) & 15;
            sys_days seen =
                skystarts[static_cast<std::size_t>(k)] + days{nibble + lunar::skytable::nibblebase};
            // On the right start is still month k's first day; the result is month k + 1's. From
            // day 100, a seen of 128 is held to 129 and one of 131 to 130. seen counts from the
            // sky's own month start, so these shifts do not add up.
            start = std::clamp(seen, start + days{29}, start + days{30});
            m[start] = {(k + 1) / 12 + 1, (k + 1) % 12 + 1};
        }
        return m;
    }();
    return months;
}

IcuCivil::Date iranlunar(sys_days day) {
    const auto& months = iranmonths();
    // upper_bound finds the first month starting after the day, so the one before it holds the
    // day. The day must not precede the map's first month, which has no entry before it.
    auto at = std::prev(months.upper_bound(day));
    return {at->second.year, at->second.month, static_cast<int>((day - at->first).count()) + 1};
}

} // namespace oracle
