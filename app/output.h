// What the runs write: styled text with the looks of its marks, a
// language's right-to-left lines in the order that the terminal reading
// them wants (console/bidi.h), text that comes in parts padded to the
// widest of them all, and the program's own messages.
#pragma once

#include "console/bidi.h"
#include "console/console.h"
#include "layout/styled.h"
#include "layout/visual.h"
#include "names/language.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

// How each mark of the layouts looks: named here, shown by the console.
// Today stands out, or takes the look `today` where the chosen day is what
// stands out (the browser's).
unsigned looksof(unsigned marks, unsigned today = console::Look::standout);

// Styled text to standard output, its spans in the looks of their marks.
void showmarked(const layout::Styled& styled);

// The order a run writes a language's lines in: for a right-to-left one
// the option's (console::choosebidi, on standard output), else logical.
console::Bidi bidimode(const names::Language& language, const console::BidiName* option);

// console::choosebidi's mode, for standard output or standard error
// (`terminal`: whether it is one), and the mode of a choice made; a
// TAQVIM_BIDI value it ignored is warned of in the messages' words, once
// a run.
console::Bidi bidifor(const console::BidiName* option, bool terminal);
console::Bidi warnedbidi(const console::BidiChoice& choice);

// Whether the mode writes lines in visual order, which are padded to a width.
inline bool visualorder(console::Bidi mode) {
    return mode == console::Bidi::visual || mode == console::Bidi::lines;
}

// Text in a language, its right-to-left lines in the order that `mode`
// (or the option's) says, with their marks. Text that comes in parts
// gives the widest line of the whole (layout::widest over the parts),
// which lines in visual order are padded to; else its own widest is taken.
void writetext(const layout::Styled& text, const names::Language& language,
               const console::BidiName* option);
void writetext(const layout::Styled& text, const names::Language& language, console::Bidi mode,
               std::optional<int> width = std::nullopt);

// Text that comes in parts, each written as it is made, so that text of
// any length takes the memory of a part: `parts(put)` makes them in order
// and hands each to `put`. In visual order it is called twice, the first
// time to measure the widest line of them all.
template <typename Parts>
void writeparts(Parts&& parts, const names::Language& language, console::Bidi mode) {
    std::optional<int> width;
    if (visualorder(mode)) {
        width = 0;
        parts([&](const layout::Styled& part) { width = std::max(*width, layout::widest(part)); });
    }
    parts([&](const layout::Styled& part) { writetext(part, language, mode, width); });
}

// The language of the program's messages on standard error and the order
// their lines are written in (standard error's own bidi mode): English
// until the run says otherwise (app/language.h, usemessages). The
// console's own messages, of a failed write and of memory exhausted, are
// said in it too.
void usemessages(const names::Language& language, console::Bidi mode);
const names::Language& messages();

// "taqvim: " and why, and a line feed, on standard error, in the messages'
// language: a right-to-left one's lines in its order, the program's name
// isolated so that it reads as written.
void failed(std::string_view why);
// Messages that are said together (the bad lines of a file), in one write.
void failed(std::span<const std::string_view> whys);
// A mistake in what the user asked for (exit status 2): why, and the line
// that points to --help, as every such mistake ends.
void failedusage(std::string_view why);
