#include "names/span.h"

#include "names/translate.h"

#include <string_view>

namespace names {

namespace {

// A unit's message after one, and after any other number.
struct Unit {
    Key one, many;
};

constexpr Unit year{"%d year"_msg, "%d years"_msg}, month{"%d month"_msg, "%d months"_msg},
    day{"%d day"_msg, "%d days"_msg};

// A number and its unit's word, the form for the number without its sign.
void part(std::string& out, long n, const Unit& unit, const Language& language) {
    unsigned long size =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    out += formatted(language, translate(language, unit.one, unit.many, size), {n});
}

} // namespace

std::string spantext(const Span& span, const Language& language) {
    std::string out;
    part(out, span.days, day, language);
    if (span.years == 0 && span.months == 0)
        return out;
    out += " (";
    bool first = true;
    auto add = [&](long n, const Unit& unit) {
        if (n == 0)
            return;
        if (!first)
            out += translate(language, "span\004, "_msg);
        first = false;
        part(out, n, unit, language);
    };
    add(span.years, year);
    add(span.months, month);
    add(span.left, day);
    out += ')';
    return out;
}

} // namespace names
