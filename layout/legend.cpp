#include "layout/legend.h"

#include "names/text.h"

#include <string_view>
#include <vector>

namespace layout {

namespace {

// A word of the legend, what stays with it at the end of a line (a
// comma), and the blanks before the next, which a line's end drops. A
// calendar's name carries the rows' mark; what stays with it does not.
struct Word {
    std::string_view text, kept, blanks;
    bool name;
};

// Text cut where its blanks begin: the word, and the blanks after it.
std::pair<std::string_view, std::string_view> beforeblanks(std::string_view s) {
    std::size_t end = s.find(' ');
    if (end == std::string_view::npos)
        return {s, {}};
    std::size_t next = s.find_first_not_of(' ', end);
    return {s.substr(0, end),
            s.substr(end, (next == std::string_view::npos ? s.size() : next) - end)};
}

std::vector<Word> wordsof(std::span<const Calendar> rows, const names::RowsLegend& l) {
    std::vector<Word> words;
    for (std::string_view lead = l.lead; !lead.empty();) {
        auto [word, blanks] = beforeblanks(lead);
        words.push_back({word, {}, blanks, false});
        lead.remove_prefix(word.size() + blanks.size());
    }
    auto [between, blanks] = beforeblanks(l.between);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        bool last = k + 1 == rows.size();
        words.push_back({l.calendars[static_cast<std::size_t>(rows[k])], last ? "" : between,
                         last ? "" : blanks, true});
    }
    return words;
}

} // namespace

void legend(std::span<const Calendar> rows, const names::Language& language, int width,
            Styled& out) {
    if (rows.empty())
        return;
    std::vector<Word> words = wordsof(rows, language.legend);
    // Filled a line at a time: a word goes on the line when it fits there
    // with the blanks before it, or when it is the line's first.
    for (std::size_t w = 0; w < words.size();) {
        if (language.righttoleft)
            out.text += names::rlm;
        int used = 0;
        for (std::string_view blanks; w < words.size(); ++w) {
            const Word& word = words[w];
            int more = names::displaywidth(blanks) + names::displaywidth(word.text) +
                       names::displaywidth(word.kept);
            if (used > 0 && used + more > width)
                break;
            out.text += blanks;
            std::size_t from = out.text.size();
            out.text += word.text;
            if (word.name)
                out.spans.push_back({from, out.text.size(), secondary});
            out.text += word.kept;
            used += more;
            blanks = word.blanks;
        }
        out.text += '\n';
    }
}

} // namespace layout
