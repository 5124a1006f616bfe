#include "names/monthname.h"

#include "names/language.h"
#include "names/text.h"

#include <array>
#include <string>
#include <vector>

namespace names {

namespace {

struct Spelling {
    std::string_view name;
    int month;
};

// Latin spellings seen beside CLDR's, and the Dari month names as
// Afghans write them in Latin letters.
constexpr std::array<Spelling, 36> others{{
    {"farwardin", 1}, {"farvardeen", 1}, {"ordibehest", 2}, {"ordibehisht", 2}, {"khordaad", 3},
    {"khurdad", 3},   {"xordad", 3},     {"teer", 4},       {"mordaad", 5},     {"amordad", 5},
    {"shahriwar", 6}, {"mihr", 7},       {"aabaan", 8},     {"abaan", 8},       {"aazar", 9},
    {"adhar", 9},     {"dei", 10},       {"bahmaan", 11},   {"esfend", 12},     {"isfand", 12},
    {"esphand", 12},  {"hamal", 1},      {"sawr", 2},       {"sowr", 2},        {"jawza", 3},
    {"jauza", 3},     {"saratan", 4},    {"asad", 5},       {"sonbola", 6},     {"sunbula", 6},
    {"mizan", 7},     {"aqrab", 8},      {"qaws", 9},       {"jadi", 10},       {"dalw", 11},
    {"hut", 12},
}};

} // namespace

// One form for what people type in different ways: ASCII letters in lower
// case, the Arabic yeh and kaf as the Persian ones, no zero-width joiners
// or hamza above, and no ʻ or apostrophe (Shaʻban, Sha'ban, Shaban).
std::string folded(std::string_view s) {
    std::string out;
    for (std::size_t k = 0; k < s.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        std::string_view rest = s.substr(k);
        if (c == '\'') {
            continue;
        } else if (rest.starts_with("\u02BB") || rest.starts_with("\u02BC")) {
            ++k; // MODIFIER LETTER TURNED COMMA, APOSTROPHE
        } else if (rest.starts_with("\u2019")) {
            k += 2; // RIGHT SINGLE QUOTATION MARK
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (rest.starts_with("\u064A")) { // ARABIC LETTER YEH
            out += "\u06CC";
            ++k;
        } else if (rest.starts_with("\u0643")) { // ARABIC LETTER KAF
            out += "\u06A9";
            ++k;
        } else if (rest.starts_with("\u0654")) { // HAMZA ABOVE
            ++k;
        } else if (rest.starts_with("\u200C") || rest.starts_with("\u200D")) {
            k += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Characters, not bytes: a prefix of three Persian letters is six bytes.
std::size_t characters(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += !continuationbyte(c);
    return n;
}

namespace {

// The month whose name `typed` is, or begins (by three letters or more),
// of those `names` gives.
template <typename Names> std::optional<int> matched(std::string_view word, Names names) {
    std::string typed = folded(word);
    if (typed.empty())
        return std::nullopt;
    int found = 0;
    bool ambiguous = false;
    auto consider = [&](std::string_view name, int month) {
        std::string candidate = folded(name);
        if (candidate == typed) {
            found = month; // a whole name wins over any prefix
            ambiguous = false;
            return true;
        }
        if (characters(typed) >= 3 && candidate.starts_with(typed)) {
            if (found != 0 && found != month)
                ambiguous = true;
            found = month;
        }
        return false;
    };
    if (std::optional<int> whole = names(consider))
        return whole;
    if (found == 0 || ambiguous)
        return std::nullopt;
    return found;
}

} // namespace

std::optional<int> monthnumber(std::string_view word) {
    return matched(word, [](auto consider) -> std::optional<int> {
        for (const Language& l : languages())
            for (int m = 1; m <= 12; ++m)
                if (consider(l.months[static_cast<std::size_t>(m - 1)], m))
                    return m;
        for (const Spelling& s : others)
            if (consider(s.name, s.month))
                return s.month;
        return std::nullopt;
    });
}

std::vector<int> lunarmonthsbeginning(std::string_view words) {
    std::vector<int> found;
    std::string typed = folded(words);
    if (characters(typed) < 3)
        return found;
    for (int m = 1; m <= 12; ++m)
        for (const Language& l : languages()) {
            auto k = static_cast<std::size_t>(m - 1);
            if (folded(l.lunar[k]).starts_with(typed) ||
                folded(l.lunarshort[k]).starts_with(typed)) {
                found.push_back(m);
                break;
            }
        }
    return found;
}

std::optional<int> lunarmonthnumber(std::string_view words) {
    return matched(words, [](auto consider) -> std::optional<int> {
        for (const Language& l : languages())
            for (int m = 1; m <= 12; ++m)
                if (consider(l.lunar[static_cast<std::size_t>(m - 1)], m) ||
                    consider(l.lunarshort[static_cast<std::size_t>(m - 1)], m))
                    return m;
        return std::nullopt;
    });
}

std::optional<int> gregorianmonthnumber(std::string_view word) {
    // "Dec." as some write it: the period ends an abbreviation, never a name.
    if (word.size() > 3 && word.back() == '.')
        word.remove_suffix(1);
    return matched(word, [](auto consider) -> std::optional<int> {
        for (const Language& l : languages())
            for (int m = 1; m <= 12; ++m)
                if (consider(l.gregorian[static_cast<std::size_t>(m - 1)], m) ||
                    consider(l.gregorianshort[static_cast<std::size_t>(m - 1)], m))
                    return m;
        return std::nullopt;
    });
}

} // namespace names
