/*
 * Writes styled text to standard output and the program's own messages to standard error. Text
 * passes through writetext, which reorders a right-to-left language's lines as the mode asks, to
 * showmarked, which turns each span's marks into console looks. Messages pass through failed to
 * said, which takes language and line order from one shared record that usemessages sets; until
 * then they are English, in logical order. The warning about an ignored bidi setting takes that
 * path too.
 */
#include "app/output.h"

#include "console/quote.h"
#include "layout/month.h"
#include "names/translate.h"

#include <cstring>
#include <string>
#include <vector>

unsigned looksof(unsigned marks, unsigned today) {
    // Looks are or'ed together: a red day that is also the user's is red and underlined. With the
    // default `today`, a day both chosen and today gets the same standout as either alone.
    unsigned looks = 0;
    if (marks & layout::Mark::chosen)
        looks |= console::Look::standout;
    if (marks & layout::Mark::today)
        looks |= today;
    if (marks & layout::Mark::userday)
        looks |= console::Look::underline;
    if (marks & layout::Mark::redday)
        looks |= console::Look::red;
    if (marks & layout::secondary) // cyan, as xterm, Konsole and tmux draw no dim
        looks |= console::Look::cyan;
    return looks;
}

void showmarked(const layout::Styled& styled) {
    std::string_view text = styled.text;
    if (console::looks() == 0) { // plain text: the marks change nothing
        console::out << text;
        return;
    }
    // `at` is the end of what is written so far. Spans must be in order and not overlap: with one
    // span from 3 to 5 in ten bytes, 0 to 2 go out plain, 3 and 4 with looks, 5 to 9 plain. A span
    // starting before `at` would make s.from - at wrap round.
    std::size_t at = 0;
    for (const layout::Span& s : styled.spans) {
        console::out << text.substr(at, s.from - at);
        console::write(text.substr(s.from, s.to - s.from), looksof(s.marks));
        at = s.to;
    }
    console::out << text.substr(at);
}

console::Bidi bidimode(const names::Language& language, const console::BidiName* option) {
    // For a left-to-right language the option is not looked at, so no warning can come from here.
    return language.righttoleft ? bidifor(option, console::outputisterminal())
                                : console::Bidi::logical;
}

console::Bidi bidifor(const console::BidiName* option, bool terminal) {
    return warnedbidi(console::choosebidi(option, terminal));
}

console::Bidi warnedbidi(const console::BidiChoice& choice) {
    // Standard output and standard error each choose their mode: one
    // warning is enough for both.
    static bool warned = false;
    if (!choice.ignored.empty() && !warned) {
        // Set only by a choice that ignored something, so an earlier choice without one does not
        // use up the warning.
        warned = true;
        std::vector<names::Arg> values;
        for (const console::BidiName& n : console::bidinames())
            values.emplace_back(n.name);
        failed(names::message(
            messages(), "warning: %s is not %s; ignored"_msg,
            {"TAQVIM_BIDI=" + console::quote(choice.ignored),
             names::laidout(names::listed(messages(), values, "list\004 or "_msg))}));
    }
    return choice.mode;
}

void writetext(const layout::Styled& styled, const names::Language& language,
               const console::BidiName* option) {
    writetext(styled, language, bidimode(language, option));
}

void writetext(const layout::Styled& styled, const names::Language& language, console::Bidi mode,
               std::optional<int> width) {
    if (!language.righttoleft) {
        showmarked(styled);
        return;
    }
    switch (mode) {
    case console::Bidi::visual:
        showmarked(layout::visual(styled, width ? *width : layout::widest(styled)));
        return;
    case console::Bidi::lines:
        showmarked(layout::lines(styled, width ? *width : layout::widest(styled)));
        return;
    case console::Bidi::terminal:
        console::righttoleft();
        break;
    case console::Bidi::logical:
        break;
    }
    showmarked(styled);
}

namespace {

struct Messages {
    // Not owned: the language given to usemessages must outlive the messages said in it.
    const names::Language* language = &names::english();
    console::Bidi mode = console::Bidi::logical;
};
Messages& messagesettings() {
    static Messages m;
    return m;
}

// What failed() writes for `whys`, whole: "taqvim: " and each why, and a
// line feed; in a right-to-left language each line led by its mark, as
// the views' lines are, the name kept left to right inside the sentence,
// the lines in standard error's order.
std::string said(std::span<const std::string_view> whys) {
    const Messages& m = messagesettings();
    if (!m.language->righttoleft) {
        std::string lines;
        // Ten bytes a message cover the eight of "taqvim: " and the line feed, so the string does
        // not grow again while it is filled.
        std::size_t size = 0;
        for (std::string_view why : whys)
            size += why.size() + 10;
        lines.reserve(size);
        for (std::string_view why : whys) {
            lines += "taqvim: ";
            lines += why;
            lines += '\n';
        }
        return lines;
    }
    layout::Styled text;
    for (std::string_view rest : whys) {
        bool first = true;
        if (!text.text.empty())
            text.text += '\n';
        // One turn for each line of the why. Where no line feed is left, min turns npos into the
        // size, which ends the loop: "a\nb" gives end 1 of 3, then end 1 of 1. The name leads the
        // first line only.
        for (;;) {
            std::size_t end = std::min(rest.find('\n'), rest.size());
            text.text += names::rlm;
            if (first) {
                text.text += names::lri;
                text.text += "taqvim";
                text.text += names::pdi;
                text.text += ": ";
            }
            text.text += rest.substr(0, end);
            first = false;
            if (end == rest.size())
                break;
            text.text += '\n';
            rest.remove_prefix(end + 1);
        }
    }
    switch (m.mode) {
    case console::Bidi::visual:
        text = layout::visual(text);
        break;
    case console::Bidi::lines:
        text = layout::lines(text);
        break;
    case console::Bidi::terminal:
        return console::framedrighttoleft(text.text + '\n');
    case console::Bidi::logical:
        break;
    }
    text.text += '\n';
    return std::move(text.text);
}
std::string said(std::string_view why) {
    return said(std::span<const std::string_view>(&why, 1));
}

void writefailed(int err) {
    failed(names::message(messages(), "write error: %s"_msg, {std::strerror(err)}));
}

} // namespace

void usemessages(const names::Language& language, console::Bidi mode) {
    // Must come before the call of said below, which reads these settings for the language and
    // order of the memory message.
    messagesettings() = {&language, mode};
    if (language.code == names::english().code)
        return; // the console's own words are the English
    // Made now: once memory has run out, nothing can be.
    static std::string outofmemory;
    outofmemory = said(names::translate(language, "memory exhausted"_msg));
    console::sayfailures({writefailed, outofmemory});
}

const names::Language& messages() {
    return *messagesettings().language;
}

void failed(std::string_view why) {
    failed(std::span<const std::string_view>(&why, 1));
}

void failed(std::span<const std::string_view> whys) {
    if (!whys.empty())
        console::complain(said(whys));
}

void failedusage(std::string_view why) {
    // Both lines go as one why, so "taqvim: " leads only the first; two whys would each get it.
    std::string text(why);
    (text += '\n') += names::translate(messages(), "Try 'taqvim --help'."_msg);
    failed(text);
}
