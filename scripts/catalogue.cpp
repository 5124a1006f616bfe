// The build's table maker for the messages: reads the translators'
// catalogues (po/LANGUAGE.po, gettext's format) and writes them as a
// header the program is compiled with, so that a translation reaches the
// user with no locale installed and no file to find at run time.
//
//   catalogue OUTPUT CODE=FILE...
//
// Each language's translated entries are written sorted by their key (the
// context and the English text, as po.h joins them) for a binary search;
// an entry left untranslated or fuzzy is left out, and the program falls
// back to the English. The plural rule of a file's Plural-Forms becomes a
// function. A malformed file stops the build with its file and line.
#include "scripts/po.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// A C++ string literal of any bytes: UTF-8 stays as it is, the quote, the
// backslash and the control characters are escaped (in octal, which no
// following character can extend past three digits).
std::string literal(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", u);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: catalogue OUTPUT CODE=FILE...\n";
        return 2;
    }
    struct Language {
        std::string code;
        po::Catalogue catalogue;
    };
    std::vector<Language> languages;
    try {
        for (int k = 2; k < argc; ++k) {
            std::string arg = argv[k];
            std::size_t eq = arg.find('=');
            if (eq == std::string::npos || eq == 0 ||
                arg.find_first_not_of("abcdefghijklmnopqrstuvwxyz") < eq) {
                std::cerr << "catalogue: " << arg << ": not CODE=FILE\n";
                return 2;
            }
            languages.push_back({arg.substr(0, eq), po::read(arg.substr(eq + 1))});
        }
    } catch (const po::Error& e) {
        std::cerr << "catalogue: " << e.what() << '\n';
        return 1;
    }

    std::size_t maxforms = 1;
    for (const Language& l : languages)
        maxforms = std::max<std::size_t>(maxforms, static_cast<std::size_t>(l.catalogue.nplurals));

    // Every text once, in one pool that the entries point into by offset:
    // a table of pointers would give the dynamic loader a relocation to do
    // for each of them, on every run of the packaged program.
    std::string pool;
    std::vector<std::string_view> pieces; // a literal each, so that no pair of
                                          // isolates or letter is cut in two
    std::map<std::string, std::size_t> at;
    auto place = [&](const std::string& text) {
        auto [it, added] = at.try_emplace(text, pool.size());
        if (added) {
            pool += text;
            pieces.push_back(it->first);
        }
        return "{" + std::to_string(it->second) + ", " + std::to_string(text.size()) + "}";
    };
    std::string tables;
    for (const Language& l : languages) {
        std::vector<const po::Entry*> entries;
        for (const po::Entry& e : l.catalogue.entries)
            if (!e.header() && e.translated())
                entries.push_back(&e);
        std::sort(entries.begin(), entries.end(),
                  [](const po::Entry* a, const po::Entry* b) { return a->key() < b->key(); });
        std::string name = l.code;
        std::string plural = l.catalogue.plural.empty() ? "0" : l.catalogue.plural;
        tables += "// " + l.catalogue.file + "\n";
        tables += "inline unsigned long plural_" + name + "([[maybe_unused]] unsigned long n) {\n";
        tables += "    return static_cast<unsigned long>(" + plural + ");\n}\n";
        tables += "inline constexpr std::array<Entry, " + std::to_string(entries.size()) +
                  "> entries_" + name + "{{\n";
        for (const po::Entry* e : entries) {
            tables += "    {" + place(e->key()) + ", {{";
            for (std::size_t f = 0; f < e->forms.size(); ++f)
                tables += (f > 0 ? ", " : "") + place(e->forms[f]);
            tables += "}}},\n";
        }
        tables += "}};\n\n";
    }

    std::string out = "// Written by scripts/catalogue.cpp from po/*.po: edit those, not this.\n"
                      "#pragma once\n\n#include <array>\n#include <cstdint>\n#include <span>\n"
                      "#include <string_view>\n\nnamespace names::catalogue {\n\n";
    out += "inline constexpr std::size_t maxforms = " + std::to_string(maxforms) + ";\n\n";
    out += "// The texts, one after another; longer than the 64 K that compilers\n"
           "// must take, which gcc and clang do.\n"
           "#pragma GCC diagnostic push\n"
           "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n"
           "inline constexpr char pool[] =\n";
    for (std::string_view piece : pieces)
        out += "    " + literal(piece) + "\n";
    if (pool.empty())
        out += "    \"\"\n";
    out += "    ;\n#pragma GCC diagnostic pop\n\n";
    out += "struct Text {\n    std::uint32_t at = 0, size = 0;\n};\n"
           "constexpr std::string_view text(Text t) {\n    return {pool + t.at, t.size};\n}\n"
           "struct Entry {\n    Text key;\n"
           "    std::array<Text, maxforms> forms;\n};\n"
           "struct Catalogue {\n    std::string_view language;\n"
           "    unsigned long (*plural)(unsigned long n);\n"
           "    std::span<const Entry> entries; // sorted by key\n};\n\n";
    out += tables;
    out += "inline constexpr std::array<Catalogue, " + std::to_string(languages.size()) +
           "> catalogues{{\n";
    for (const Language& l : languages)
        out += "    {" + literal(l.code) + ", plural_" + l.code + ", entries_" + l.code + "},\n";
    out += "}};\n\n} // namespace names::catalogue\n";

    std::ofstream file(argv[1]);
    file << out;
    if (!file.flush()) {
        std::cerr << "catalogue: " << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
