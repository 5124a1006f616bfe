#include "names/span.h"

#include <array>
#include <string_view>

namespace names {

namespace {

// A unit's word after one, and after any other number.
struct Unit {
    std::string_view one, many;
};

struct SpanWords {
    Unit year, month, day;
    std::string_view between; // between two parts of the years, months and days
};

// Persian and Dari put the singular after every number; Pashto has plural
// forms, as English does.
constexpr SpanWords inenglish{{"year", "years"}, {"month", "months"}, {"day", "days"}, ", "};
constexpr SpanWords persian{{"سال", "سال"}, {"ماه", "ماه"}, {"روز", "روز"}, " و "};
constexpr SpanWords pashto{{"کال", "کاله"}, {"میاشت", "میاشتې"}, {"ورځ", "ورځې"}, " او "};

const SpanWords& wordsof(const Language& language) {
    if (language.code == "fa" || language.code == "prs")
        return persian;
    if (language.code == "ps")
        return pashto;
    return inenglish;
}

void part(std::string& out, long n, const Unit& unit, const Digits& digits) {
    if (n < 0)
        out += '-';
    long size = n < 0 ? -n : n;
    appendnumber(out, size, digits);
    out += ' ';
    out += size == 1 ? unit.one : unit.many;
}

} // namespace

std::string spantext(const Span& span, const Language& language) {
    const SpanWords& w = wordsof(language);
    std::string out;
    part(out, span.days, w.day, language.digits);
    if (span.years == 0 && span.months == 0)
        return out;
    out += " (";
    bool first = true;
    auto add = [&](long n, const Unit& unit) {
        if (n == 0)
            return;
        if (!first)
            out += w.between;
        first = false;
        part(out, n, unit, language.digits);
    };
    add(span.years, w.year);
    add(span.months, w.month);
    add(span.left, w.day);
    out += ')';
    return out;
}

} // namespace names
