// What the program says to a person, in the person's language: each
// message keyed by its English text, its translations kept by translators
// in gettext's catalogues (po/LANGUAGE.po) and compiled into the program
// (scripts/catalogue.cpp). A message with no translation is the English.
//
// A key is written "English text"_msg, the one mark the catalogue test
// looks for in the sources: every key so written must have its entry in
// each catalogue. A key that needs a context to be translated apart from
// the same English is written "CONTEXT\004English"_msg, as gettext joins
// msgctxt and msgid.
#pragma once

#include "names/language.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace names {

struct Key {
    std::string_view text; // the English, after its context if it has one
};

// The English of a key, without its context.
constexpr std::string_view english(Key key) {
    std::size_t at = key.text.find('\004');
    return at == std::string_view::npos ? key.text : key.text.substr(at + 1);
}

// The language's text for a key; the English where it has none.
std::string_view translate(const Language& language, Key key);

// The language's form for `n` of a message with a plural (msgid_plural):
// English takes `singular` for 1 and `plural` for any other count.
std::string_view translate(const Language& language, Key singular, Key plural, unsigned long n);

// One argument of a printf-style message: a text (%s), or a number (%d),
// written in the language's digits. A text is isolated in a right-to-left
// language (FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE), so that a
// name, an option or a file name inside the sentence reads as it is
// written; laidout() passes a text already laid out for the sentence
// (lists whose items are isolated one by one) as it is.
struct Arg {
    std::string_view text;
    long long number = 0;
    bool isnumber = false;
    bool isolate = true;

    Arg(std::string_view t) : text(t) {}
    Arg(const char* t) : text(t) {}
    Arg(const std::string& t) : text(t) {}
    template <class N, std::enable_if_t<std::is_integral_v<N>, int> = 0>
    Arg(N n) : number(static_cast<long long>(n)), isnumber(true) {}
};
inline Arg laidout(std::string_view text) {
    Arg a(text);
    a.isolate = false;
    return a;
}

// A printf-style text with its arguments: %s and %d take the next one, %2$s
// the second (a translation may put them in another order), %% is a
// percent sign. A conversion with no argument left writes nothing; one of
// the other kind writes the argument it has.
std::string formatted(const Language& language, std::string_view format,
                      std::initializer_list<Arg> args);

// A message translated and its arguments put in.
inline std::string message(const Language& language, Key key, std::initializer_list<Arg> args) {
    return formatted(language, translate(language, key), args);
}

// Texts as a sentence lists them, "a, b or c": the list's comma between
// them and `last` (a key of the context "list": " or ", " and ") before
// the last, each put in as an argument is (isolated, unless laidout).
std::string listed(const Language& language, std::span<const Arg> items, Key last);

// Text that keeps its own direction inside a sentence of the language:
// isolated in a right-to-left one, as it is in English.
std::string isolated(const Language& language, std::string_view text);

// Text that reads left to right whatever its letters (a file's name and
// line, as a warning begins with them): isolated so in a right-to-left
// language (LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE).
std::string lefttoright(const Language& language, std::string_view text);

// Names to choose from as a sentence offers them, "a, b or c" with the
// language's separators, each isolated.
std::string alternatives(const Language& language, std::span<const std::string_view> items);

// Program names, options and file names written in a translation stand
// between these, so that they read left to right (LEFT-TO-RIGHT ISOLATE,
// POP DIRECTIONAL ISOLATE).
inline constexpr std::string_view lri = "\u2066", fsi = "\u2068", pdi = "\u2069";

} // namespace names

constexpr names::Key operator""_msg(const char* text, std::size_t size) {
    return names::Key{std::string_view(text, size)};
}
