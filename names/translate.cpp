#include "names/translate.h"

#include "names/catalogue.h"

#include <algorithm>
#include <vector>

namespace names {

namespace {

const catalogue::Entry* find(const Language& language, std::string_view key) {
    for (const catalogue::Catalogue& c : catalogue::catalogues) {
        if (c.language != language.code)
            continue;
        auto at = std::lower_bound(c.entries.begin(), c.entries.end(), key,
                                   [](const catalogue::Entry& e, std::string_view k) {
                                       return catalogue::text(e.key) < k;
                                   });
        return at != c.entries.end() && catalogue::text(at->key) == key ? &*at : nullptr;
    }
    return nullptr;
}

// The text isolated in a right-to-left language, at the end of `out`:
// without a copy of its own, as a message puts its arguments in. `open`
// is the isolate: first strong, or left to right.
void appendisolated(std::string& out, const Language& language, std::string_view text,
                    std::string_view open = fsi) {
    if (!language.righttoleft) {
        out += text;
        return;
    }
    ((out += open) += text) += pdi;
}

const catalogue::Catalogue* catalogueof(const Language& language) {
    for (const catalogue::Catalogue& c : catalogue::catalogues)
        if (c.language == language.code)
            return &c;
    return nullptr;
}

} // namespace

std::string_view translate(const Language& language, Key key) {
    if (const catalogue::Entry* e = find(language, key.text))
        return catalogue::text(e->forms[0]);
    return english(key);
}

std::string_view translate(const Language& language, Key singular, Key plural, unsigned long n) {
    if (const catalogue::Entry* e = find(language, singular.text)) {
        std::size_t form = catalogueof(language)->plural(n);
        // A rule that names a form the catalogue has not is the last one's.
        form = std::min(form, catalogue::maxforms - 1);
        while (form > 0 && e->forms[form].size == 0)
            --form;
        return catalogue::text(e->forms[form]);
    }
    return n == 1 ? english(singular) : english(plural);
}

std::string listed(const Language& language, std::span<const Arg> items, Key last) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0)
            text += translate(language, k + 1 == items.size() ? last : "list\004, "_msg);
        if (items[k].isolate)
            appendisolated(text, language, items[k].text);
        else
            text += items[k].text;
    }
    return text;
}

std::string isolated(const Language& language, std::string_view text) {
    std::string out;
    appendisolated(out, language, text);
    return out;
}

std::string lefttoright(const Language& language, std::string_view text) {
    std::string out;
    appendisolated(out, language, text, lri);
    return out;
}

std::string alternatives(const Language& language, std::span<const std::string_view> items) {
    std::vector<Arg> args(items.begin(), items.end());
    return listed(language, args, "list\004 or "_msg);
}

std::string formatted(const Language& language, std::string_view format,
                      std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(format.size() + 32);
    std::size_t next = 0; // the argument that %s and %d take
    for (std::size_t k = 0; k < format.size(); ++k) {
        // The text up to the next percent sign at once: a message is said
        // on every run that warns, a view's too.
        std::size_t percent = std::min(format.find('%', k), format.size());
        out.append(format.substr(k, percent - k));
        k = percent;
        if (k + 1 >= format.size()) {
            if (k < format.size())
                out += '%';
            continue;
        }
        char c = '%';
        if (format[k + 1] == '%') {
            out += '%';
            ++k;
            continue;
        }
        std::size_t at = k + 1, position = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9' && position < 100)
            position = position * 10 + static_cast<std::size_t>(format[at++] - '0');
        bool positional = at > k + 1 && at < format.size() && format[at] == '$';
        at = positional ? at + 1 : k + 1;
        if (at == format.size() || (format[at] != 's' && format[at] != 'd')) {
            out += c; // not a conversion of ours: as written
            continue;
        }
        // Position 0 matches no argument.
        std::size_t which = positional ? position - 1 : next++;
        k = at;
        if (which >= args.size())
            continue;
        const Arg& a = args.begin()[which];
        if (a.isnumber) {
            if (a.number < 0)
                out += '-';
            unsigned long long n = a.number < 0 ? 0ULL - static_cast<unsigned long long>(a.number)
                                                : static_cast<unsigned long long>(a.number);
            std::string digits;
            do {
                digits.insert(0, language.digits.glyphs[n % 10]);
                n /= 10;
            } while (n > 0);
            out += digits;
        } else if (a.isolate) {
            appendisolated(out, language, a.text);
        } else {
            out += a.text;
        }
    }
    return out;
}

} // namespace names
