/*
 * Settles the order in which right-to-left text is written, by trying sources in turn until one
 * yields a mode. An explicit option wins outright; output that is no terminal then gets logical
 * order; next comes TAQVIM_BIDI, and last the table of environment signs. The environment is
 * passed to the matching as a lookup function, so the table can be tried against any set of
 * variables.
 */
#include "console/bidi.h"

#include <array>
#include <cstdlib>
#include <string>

namespace console {

namespace {

// "auto" has an entry without a mode, so a lookup tells it from an unknown name, which gives null.
constexpr std::array<BidiName, 4> names{{
    {"terminal", Bidi::terminal},
    {"visual", Bidi::visual},
    {"lines", Bidi::lines},
    {"auto", std::nullopt},
}};

// The documented order: a multiplexer first, since it draws the cells
// itself and the terminal around it only sees them; then the terminals
// that name themselves.
constexpr std::array<BidiSign, 13> signs{{
    {"TMUX", "", false, Bidi::visual},
    {"STY", "", false, Bidi::visual},
    {"TERM", "screen", true, Bidi::visual},
    {"TERM", "tmux", true, Bidi::visual},
    {"KONSOLE_VERSION", "", false, Bidi::lines},
    {"VTE_VERSION", "", false, Bidi::terminal},
    {"MLTERM", "", false, Bidi::terminal},
    {"TERM", "linux", false, Bidi::visual},
    {"XTERM_VERSION", "", false, Bidi::visual},
    {"KITTY_WINDOW_ID", "", false, Bidi::visual},
    {"ALACRITTY_WINDOW_ID", "", false, Bidi::visual},
    {"TERM", "foot", true, Bidi::visual},
    {"TERM_PROGRAM", "WezTerm", false, Bidi::visual},
}};

} // namespace

std::span<const BidiName> bidinames() {
    return names;
}

const BidiName* findbidi(std::string_view name) {
    for (const BidiName& n : names)
        if (n.name == name)
            return &n;
    return nullptr;
}

std::span<const BidiSign> bidisigns() {
    return signs;
}

Bidi detectbidi(const Environment& environment) {
    for (const BidiSign& s : signs) {
        std::optional<std::string_view> value = environment(s.variable);
        // An empty variable says nothing, as if it were unset.
        if (!value || value->empty())
            continue;
        // An empty sign value accepts whatever the variable holds; TERM=screen-256color matches
        // the prefix "screen", while "linux" must match whole.
        if (s.value.empty() || (s.prefix ? value->starts_with(s.value) : *value == s.value))
            return s.mode;
    }
    return Bidi::visual;
}

BidiChoice choosebidi(const BidiName* option, bool terminal) {
    if (option != nullptr && option->mode)
        return {*option->mode, {}};
    // "auto" gets here too, so into a pipe it gives logical order, and TAQVIM_BIDI is neither read
    // nor reported.
    if (!terminal)
        return {Bidi::logical, {}};
    // An option of "auto" bypasses the variable; only a missing option consults it.
    const char* set = option == nullptr ? std::getenv("TAQVIM_BIDI") : nullptr;
    std::string_view ignored;
    if (set != nullptr && *set != '\0') {
        if (const BidiName* n = findbidi(set)) {
            if (n->mode)
                return {*n->mode, {}};
        } else {
            // This view points into the environment's own storage, so it must be used before that
            // variable is changed.
            ignored = set;
        }
    }
    Bidi mode = detectbidi([](std::string_view name) -> std::optional<std::string_view> {
        // getenv needs a terminated string, which a view does not promise, hence the copy.
        const char* v = std::getenv(std::string(name).c_str());
        if (v == nullptr)
            return std::nullopt;
        return std::string_view(v);
    });
    return {mode, ignored};
}

} // namespace console
