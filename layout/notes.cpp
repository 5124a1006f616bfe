#include "layout/notes.h"

#include "calendar/reckon.h"
#include "names/text.h"

#include <optional>
#include <string>

namespace layout {

namespace {

constexpr std::string_view ellipsis = "\u2026";

const std::array<std::string_view, 12>& monthnames(Calendar calendar, const names::Language& l) {
    switch (calendar) {
    case Calendar::gregorian:
        return l.gregorianshort;
    case Calendar::lunar:
        return l.lunar;
    case Calendar::solar:
        break;
    }
    return l.months;
}

} // namespace

void notes(std::span<const Note> notes, Calendar calendar, const names::Language& language,
           int width, Styled& out) {
    if (notes.empty())
        return;
    out.text += '\n';
    std::string line;
    for (const Note& n : notes) {
        std::optional<reckon::Date> d = reckon::date(calendar, n.day);
        if (!d)
            continue; // a day the calendar does not reach is in no cell either
        line.clear();
        names::appendnumber(line, d->day, language.digits);
        line += ' ';
        line += monthnames(calendar, language)[static_cast<std::size_t>(d->month - 1)];
        line += ": ";
        line += n.text;
        std::string_view shown = line;
        if (names::displaywidth(shown) > width) {
            int room = width - 1;
            shown = names::firstcolumns(shown, room);
            // Blanks before the cut would stand between the text and its mark.
            while (!shown.empty() && shown.back() == ' ')
                shown.remove_suffix(1);
        }
        if (language.righttoleft)
            out.text += names::rlm;
        std::size_t from = out.text.size();
        out.text += shown;
        if (shown.size() < line.size())
            out.text += ellipsis;
        if (n.marks != 0)
            out.spans.push_back({from, out.text.size(), n.marks});
        out.text += '\n';
    }
}

} // namespace layout
