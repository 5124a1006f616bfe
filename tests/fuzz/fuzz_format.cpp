// libFuzzer target: the format writer (names/format.h), its quick ways
// against its general one. The input is a pattern and, after its last NUL
// byte, the date's numbers (fuzz/input.h). In every language and in ASCII
// and the language's own digits, a prepared Format writes what a fresh one
// of the same pattern writes (a padded or cased stray directive once lost
// its width and case when prepared), and so does one prepared for another
// language or other digits; a prepared or plain one's lines are right to
// left as linesrighttoleft() says; and a plain format's line (writeplain)
// is the one the general way writes, reached by a %% after the pattern.

#include "input.h"
#include "names/format.h"
#include "names/language.h"
#include "names/text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The zones a date may be given: an abbreviation, an offset written as
// one, none, and one past the longest name a format writes whole.
constexpr std::array<std::string_view, 5> zones{
    "+0330", "IRST", "UTC", "",
    "A zone abbreviation far longer than any the time zone database has, cut"};

std::string written(const names::Format& f, const names::DateFields& fields,
                    const names::Language& language, const names::Digits& digits) {
    names::Kept kept;
    f.write(kept, fields, language, digits);
    return std::string(kept.text());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    std::string_view pattern = in.text();
    // Within what the calendars give: with no numbers, 1 Farvardin 1404, a
    // Friday, at midnight in Tehran.
    names::DateFields f;
    f.year = static_cast<int>(in.within(1, 9999, 1404, 2));
    f.month = static_cast<int>(in.within(1, 12, 1));
    f.day = static_cast<int>(in.within(1, 31, 1));
    f.weekday = static_cast<int>(in.within(0, 6, 5));
    f.calendar = static_cast<Calendar>(in.within(0, 2, 0));
    f.dayofyear = static_cast<int>(in.within(1, 366, 1, 2));
    f.hour = static_cast<int>(in.within(0, 23, 0));
    f.minute = static_cast<int>(in.within(0, 59, 0));
    f.second = static_cast<int>(in.within(0, 59, 0));
    f.utcoffset = static_cast<long>(in.within(-56, 56, 14)) * 900;  // to 14 hours either way
    f.epoch = in.within(-62135596800, 253402300799, 1742502600, 5); // years 1 to 9999
    f.zone =
        zones[static_cast<std::size_t>(in.within(0, static_cast<long long>(zones.size()) - 1, 0))];

    names::Format fresh(pattern);
    std::span<const names::Language> languages = names::languages();
    for (std::size_t k = 0; k < languages.size(); ++k) {
        const names::Language& l = languages[k];
        const names::Language& other = languages[(k + 1) % languages.size()];
        for (const names::Digits* digits : {&names::asciidigits, &l.digits}) {
            const names::Digits& others = digits == &l.digits ? names::asciidigits : l.digits;
            std::string want = written(fresh, f, l, *digits);
            names::Format prepared(pattern);
            prepared.prepare(l, *digits);
            check(written(prepared, f, l, *digits) == want);
            // Its pieces are for that language and those digits alone.
            check(written(prepared, f, other, *digits) == written(fresh, f, other, *digits));
            check(written(prepared, f, l, others) == written(fresh, f, l, others));
            std::optional<bool> rtl = prepared.linesrighttoleft();
            if (rtl && ((prepared.plain() && digits->ascii()) || prepared.prepared()))
                check(names::righttoleft(want) == *rtl);
        }
        if (fresh.plain()) {
            // The %% makes the format no plain one; it writes a % alone.
            names::Format general(std::string(pattern) + "%%");
            check(!general.plain() && written(general, f, l, names::asciidigits) ==
                                          written(fresh, f, l, names::asciidigits) + "%");
        }
    }
    return 0;
}
