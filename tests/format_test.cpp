// The batch's two ways of writing a format, a copy a directive of pieces
// encoded once (prepared) and the numbers put into a line of fixed text
// (plain), against the general way, over formats made of every directive,
// flag, width and modifier beside every other: for a date, all three must
// write the same bytes.

#include "names/format.h"
#include "names/language.h"
#include "names/text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> directives() {
    std::vector<std::string> out;
    // GNU's conversions, and some that are none (i, J, Q, a stray %).
    const std::string conversions = "YCymdejBbhAauwFDqUVWGgcxnt%iJQ";
    for (const char* flag : {"", "-", "_", "0", "^", "#", "^#", "-^"})
        for (const char* width : {"", "1", "5", "31", "32"})
            for (const char* modifier : {"", "E", "O"})
                for (char c : conversions)
                    out.push_back(std::string("%") + flag + width + modifier + c);
    return out;
}

// Days that reach every piece a prepared format holds: each weekday, each
// month of the three calendars, the first and last days, years at the
// edges of their digits.
std::vector<names::DateFields> days() {
    std::vector<names::DateFields> out;
    const int years[] = {1, 9, 99, 622, 1404, 2025, 3177, 9999};
    for (int k = 0; k < 36; ++k) {
        names::DateFields f;
        f.calendar = static_cast<Calendar>(k / 12);
        f.month = k % 12 + 1;
        f.day = k % 3 == 0 ? 31 : k % 31 + 1;
        f.weekday = k % 7;
        f.year = years[k % 8];
        f.dayofyear = 1 + k * 10;
        out.push_back(f);
    }
    return out;
}

// Each directive of a plain format (which has no width) with the width
// its number always fills.
std::string widened(const std::string& pattern) {
    const std::string natural = "Y4C2y2m2d2j3F10D8";
    std::string out;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        out += pattern[at];
        if (pattern[at] != '%')
            continue;
        std::size_t k = pattern.find_first_not_of("-_0^#", at + 1);
        std::size_t c = pattern.find_first_not_of("EO", k);
        out += pattern.substr(at + 1, k - at - 1);
        std::size_t w = natural.find(pattern[c]);
        out += natural.substr(w + 1, pattern[c] == 'F' ? 2 : 1);
        out += pattern.substr(k, c + 1 - k);
        at = c;
    }
    return out;
}

std::string written(const names::Format& format, const names::DateFields& f,
                    const names::Language& l, const names::Digits& digits) {
    names::Kept kept;
    format.write(kept, f, l, digits);
    return std::string(kept.text());
}

TEST(Format, PreparedAndPlainLinesAreWhatTheGeneralWayWrites) {
    const std::vector<std::string> one = directives();
    const std::vector<names::DateFields> dates = days();
    const names::Language& english = *names::findlanguage("en");
    const names::Language& persian = *names::findlanguage("fa");
    std::size_t prepared = 0, plain = 0;
    for (std::size_t k = 0; k < one.size(); ++k) {
        // Each directive alone, after text, and between two others.
        const std::string& other = one[(k * 7919 + 13) % one.size()];
        for (const std::string& pattern :
             {one[k], "x" + one[k], other + one[k], one[k] + "|" + other, "%d" + one[k] + "%Y"}) {
            for (const names::Language* l : {&english, &persian}) {
                const names::Digits& digits = l == &english ? names::asciidigits : l->digits;
                names::Format general(pattern);
                names::Format batch(pattern);
                batch.prepare(*l, digits);
                prepared += batch.prepared();
                for (const names::DateFields& f : dates)
                    ASSERT_EQ(written(batch, f, *l, digits), written(general, f, *l, digits))
                        << pattern << " in " << l->code << ", " << f.year << "/" << f.month << "/"
                        << f.day << " calendar " << static_cast<int>(f.calendar);
            }
            // A plain format's numbers given the width they always have say
            // the same, the general way.
            names::Format fixed(pattern);
            if (!fixed.plain())
                continue;
            ++plain;
            names::Format general(widened(pattern));
            ASSERT_FALSE(general.plain()) << widened(pattern);
            for (const names::DateFields& f : dates)
                ASSERT_EQ(written(fixed, f, english, names::asciidigits),
                          written(general, f, english, names::asciidigits))
                    << pattern;
        }
    }
    // The property says something only if both ways are taken.
    EXPECT_GT(prepared, one.size());
    EXPECT_GT(plain, 10u);
}

} // namespace
