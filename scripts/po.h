// A gettext catalogue (.po) as the build and the catalogue test read it:
// each entry's context, English text, plural and translations, with the
// line it began on. What msgfmt would refuse, and what taqvim cannot
// use (a charset other than UTF-8, text that is not UTF-8), is an error
// with its file and line, so that a translator's slip stops the build
// where it is rather than reaching a user. Fuzzy entries are read, and
// left for the caller to skip, as msgfmt leaves them out.
#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace po {

struct Entry {
    std::string context; // msgctxt; empty for none
    bool hascontext = false;
    std::string id, plural;         // msgid, msgid_plural (empty for none)
    std::vector<std::string> forms; // msgstr, or msgstr[0], msgstr[1]...
    bool fuzzy = false, cformat = false;
    bool nocformat = false; // "no-c-format": a percent sign that is only text
    int line = 0;           // where the entry begins

    bool header() const { return id.empty() && !hascontext; }
    bool translated() const {
        if (fuzzy || forms.empty())
            return false;
        for (const std::string& f : forms)
            if (f.empty())
                return false;
        return true;
    }
    // The key the program looks an entry up by: the context and the
    // English text joined by EOT, as gettext joins them.
    std::string key() const { return hascontext ? context + '\004' + id : id; }
};

struct Catalogue {
    std::string file;
    std::vector<Entry> entries; // the header among them
    int nplurals = 0;           // from Plural-Forms; 0 when the header has none
    std::string plural;         // its expression in n
    std::string language;       // the header's Language:
};

// A mistake in a catalogue, "FILE:LINE: why".
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {

[[noreturn]] inline void fail(const std::string& file, int line, const std::string& why) {
    throw Error(file + ":" + std::to_string(line) + ": " + why);
}

inline bool validutf8(std::string_view s) {
    for (std::size_t k = 0; k < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || (more == 1 && c < 0xC2) || k + static_cast<std::size_t>(more) >= s.size())
            return false;
        for (int j = 1; j <= more; ++j)
            if ((static_cast<unsigned char>(s[k + static_cast<std::size_t>(j)]) & 0xC0) != 0x80)
                return false;
        k += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// The text of one quoted string, its escapes undone.
inline std::string unquote(std::string_view s, const std::string& file, int line) {
    std::size_t first = s.find_first_not_of(" \t");
    std::size_t last = s.find_last_not_of(" \t\r");
    if (first == std::string_view::npos || s[first] != '"' || last == first || s[last] != '"')
        fail(file, line, "a string in double quotes is expected");
    s = s.substr(first + 1, last - first - 1);
    std::string out;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c == '"')
            fail(file, line, "a double quote inside a string must be written \\\"");
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++k == s.size())
            fail(file, line, "the string ends in a lone backslash");
        switch (s[k]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
        case '\\':
            out += s[k];
            break;
        default:
            fail(file, line, std::string("unknown escape \\") + s[k]);
        }
    }
    return out;
}

// The value of a header field ("Language: fa\n..."), if there.
inline std::optional<std::string> field(const std::string& header, std::string_view name) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line))
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
            line[name.size()] == ':') {
            std::size_t at = line.find_first_not_of(' ', name.size() + 1);
            return at == std::string::npos ? "" : line.substr(at);
        }
    return std::nullopt;
}

} // namespace detail

// A text as a po file quotes it, in one string: a backslash, a quote and
// a line feed escaped, as unquote() reads them back.
inline std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

inline Catalogue read(const std::string& file) {
    using detail::fail;
    std::ifstream in(file);
    if (!in)
        throw Error(file + ": cannot be read");
    Catalogue cat;
    cat.file = file;
    Entry entry;
    bool open = false;             // an entry has begun (a keyword seen)
    std::string* target = nullptr; // where continuation strings go
    enum class Last { none, context, id, plural, form } last = Last::none;
    auto finish = [&] {
        if (!open)
            return;
        if (last == Last::context || last == Last::id || last == Last::plural)
            fail(file, entry.line, "the entry has no msgstr");
        for (const Entry& e : cat.entries)
            if (e.key() == entry.key())
                fail(file, entry.line,
                     entry.header()
                         ? std::string("a second header entry")
                         : "the msgid repeats the entry of line " + std::to_string(e.line));
        cat.entries.push_back(std::move(entry));
        entry = Entry{};
        open = false;
        target = nullptr;
        last = Last::none;
    };
    std::string text;
    int number = 0;
    bool pendingfuzzy = false, pendingcformat = false, pendingnocformat = false;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!detail::validutf8(text))
            fail(file, number, "the line is not UTF-8");
        std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) { // a blank line ends an entry
            if (open && last == Last::form)
                finish();
            continue;
        }
        std::string_view line = std::string_view(text).substr(start);
        if (line.starts_with("#~"))
            continue; // obsolete: kept for the translator, never compiled
        if (line.starts_with('#')) {
            if (open && last == Last::form)
                finish();
            if (line.starts_with("#,")) {
                pendingfuzzy |= line.find("fuzzy") != std::string_view::npos;
                bool no = line.find("no-c-format") != std::string_view::npos;
                pendingcformat |= !no && line.find("c-format") != std::string_view::npos;
                pendingnocformat |= no;
            }
            continue;
        }
        if (line.starts_with('"')) {
            if (target == nullptr)
                fail(file, number, "a string that continues no keyword");
            *target += detail::unquote(line, file, number);
            continue;
        }
        std::size_t space = line.find_first_of(" \t");
        std::string_view keyword = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        auto begin = [&] {
            if (open && last == Last::form)
                finish();
            if (!open) {
                open = true;
                entry.line = number;
                entry.fuzzy = pendingfuzzy;
                entry.cformat = pendingcformat;
                entry.nocformat = pendingnocformat;
                pendingfuzzy = pendingcformat = pendingnocformat = false;
            }
        };
        if (keyword == "msgctxt") {
            begin();
            if (last != Last::none)
                fail(file, number, "msgctxt must come first in its entry");
            entry.hascontext = true;
            entry.context = detail::unquote(rest, file, number);
            target = &entry.context;
            last = Last::context;
        } else if (keyword == "msgid") {
            begin();
            if (last != Last::none && last != Last::context)
                fail(file, number, "a second msgid in one entry");
            entry.id = detail::unquote(rest, file, number);
            target = &entry.id;
            last = Last::id;
        } else if (keyword == "msgid_plural") {
            if (last != Last::id)
                fail(file, number, "msgid_plural must follow a msgid");
            entry.plural = detail::unquote(rest, file, number);
            if (entry.plural.empty())
                fail(file, number, "an empty msgid_plural");
            target = &entry.plural;
            last = Last::plural;
        } else if (keyword == "msgstr") {
            if (last != Last::id)
                fail(file, number,
                     last == Last::plural ? "an entry with msgid_plural takes msgstr[N]"
                                          : "msgstr must follow a msgid");
            entry.forms.push_back(detail::unquote(rest, file, number));
            target = &entry.forms.back();
            last = Last::form;
        } else if (keyword.starts_with("msgstr[")) {
            std::string n(keyword.substr(7));
            if (n.empty() || n.back() != ']' ||
                n.substr(0, n.size() - 1) != std::to_string(entry.forms.size()))
                fail(file, number,
                     "msgstr[" + std::to_string(entry.forms.size()) + "] is expected here");
            if (entry.plural.empty())
                fail(file, number, "msgstr[N] belongs to an entry with msgid_plural");
            if (last != Last::plural && last != Last::form)
                fail(file, number, "msgstr[N] must follow msgid_plural");
            entry.forms.push_back(detail::unquote(rest, file, number));
            target = &entry.forms.back();
            last = Last::form;
        } else {
            fail(file, number, "unknown keyword '" + std::string(keyword) + "'");
        }
    }
    if (open)
        finish();

    const Entry* header = nullptr;
    for (const Entry& e : cat.entries)
        if (e.header())
            header = &e;
    if (header == nullptr || header->forms.empty())
        throw Error(file + ":1: the header entry (msgid \"\") is missing");
    const std::string& h = header->forms[0];
    std::optional<std::string> type = detail::field(h, "Content-Type");
    if (!type || type->find("charset=UTF-8") == std::string::npos)
        fail(file, header->line, "the header must say Content-Type: text/plain; charset=UTF-8");
    if (std::optional<std::string> l = detail::field(h, "Language"))
        cat.language = *l;
    if (std::optional<std::string> p = detail::field(h, "Plural-Forms")) {
        std::size_t n = p->find("nplurals=");
        std::size_t e = p->find("plural=", n == std::string::npos ? 0 : n + 9);
        std::size_t end = e == std::string::npos ? std::string::npos : p->find(';', e);
        if (n == std::string::npos || e == std::string::npos || end == std::string::npos)
            fail(file, header->line, "Plural-Forms must be nplurals=N; plural=EXPRESSION;");
        try {
            cat.nplurals = std::stoi(p->substr(n + 9));
        } catch (const std::exception&) {
            fail(file, header->line, "nplurals is not a number");
        }
        cat.plural = p->substr(e + 7, end - e - 7);
        if (cat.nplurals < 1 || cat.nplurals > 6)
            fail(file, header->line, "nplurals must be 1 to 6");
        if (cat.plural.empty() ||
            cat.plural.find_first_not_of("n0123456789 ()?:<>=!&|%+-*/") != std::string::npos)
            fail(file, header->line,
                 "the plural expression may only use n, numbers and C's operators");
    }
    for (const Entry& e : cat.entries) {
        if (e.plural.empty())
            continue;
        if (cat.nplurals == 0)
            fail(file, e.line, "a plural entry, but the header has no Plural-Forms");
        if (static_cast<int>(e.forms.size()) != cat.nplurals)
            fail(file, e.line,
                 "the entry has " + std::to_string(e.forms.size()) + " forms, Plural-Forms " +
                     std::to_string(cat.nplurals));
    }
    return cat;
}

// The conversions of a printf-style text, in order: 's' or 'd' each, with
// the argument it takes (from 1), positional (%2$s) or counted.
struct Conversion {
    char type;
    int argument;
    bool positional;
};
inline std::vector<Conversion> conversions(std::string_view text) {
    std::vector<Conversion> out;
    int counted = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%')
            continue;
        if (++k == text.size())
            break;
        if (text[k] == '%')
            continue;
        int position = 0;
        std::size_t digits = k;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
            position = position * 10 + (text[digits++] - '0');
        bool positional = digits > k && digits < text.size() && text[digits] == '$';
        if (positional)
            k = digits + 1;
        if (k < text.size())
            out.push_back({text[k], positional ? position : ++counted, positional});
    }
    return out;
}

} // namespace po
