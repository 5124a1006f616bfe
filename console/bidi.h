// How right-to-left lines reach the reader: which order a terminal wants
// its cells in, chosen from what the environment says about it. The table
// of signs is data (bidisigns), read in its order; the manual and the
// README list the same order.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace console {

enum class Bidi {
    logical,  // a pipe or a file: logical order, each right-to-left line led by RLM
    terminal, // logical order with SCP and RLM, for terminals that reorder (VTE, mlterm)
    visual,   // cells in the order they are drawn, for terminals that draw them as they come
    lines,    // each line drawn right by a terminal that reorders it by its first strong
              // letter and ignores marks (Konsole)
};

// What --bidi and TAQVIM_BIDI take: terminal, visual, lines, or auto
// (nothing: the environment decides).
struct BidiName {
    std::string_view name;
    std::optional<Bidi> mode;
};
std::span<const BidiName> bidinames();
const BidiName* findbidi(std::string_view name);

// One sign in the environment: a variable that is set (value empty), that
// equals a value, or that begins with one (prefix).
struct BidiSign {
    std::string_view variable;
    std::string_view value;
    bool prefix;
    Bidi mode;
};
std::span<const BidiSign> bidisigns();

// The mode of the first sign that the environment shows; visual when none
// does, since most terminals draw cells as they come.
using Environment = std::function<std::optional<std::string_view>(std::string_view)>;
Bidi detectbidi(const Environment& environment);

// For a run: the option's mode if one is given (auto: the signs alone);
// without it, on a terminal TAQVIM_BIDI's, else the environment's signs;
// elsewhere logical. A value of TAQVIM_BIDI it does not know is ignored,
// and given back for the program to warn of in its user's words.
struct BidiChoice {
    Bidi mode;
    std::string_view ignored; // TAQVIM_BIDI's unknown value; empty for none
};
BidiChoice choosebidi(const BidiName* option, bool terminal);

} // namespace console
