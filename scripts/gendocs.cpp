// Fills the option table (app/options.h) into the manual and the bash
// completion when taqvim is built, so that neither can fall behind it:
//   gendocs manual TEMPLATE OUTPUT [CATALOGUE]
//   gendocs completion TEMPLATE OUTPUT
// The manual's template has a line @OPTIONS@ where the OPTIONS section's
// entries go, and @PROJECT_VERSION@ for the version. The manual in another
// language takes the options' paragraphs from its catalogue (po/man/
// LANGUAGE.po, gettext's format: msgid the English paragraph, msgstr its
// translation), read here so that the program carries no manual; a
// paragraph without a translation stays English.
// The completion's template has @AFTER@ (what follows an option that takes
// an argument), @OPTIONS@ (every option), @MONTHS@, @LUNARMONTHS@,
// @WEEKDAYS@ (in English), @DATEWORDS@ (the words a DATE may begin with),
// and @ARGUMENTS@ and @ARGUMENTLETTERS@ (the options whose argument is the
// next word, as a case pattern and as letters).

#include "app/options.h"
#include "app/version.h"
#include "names/language.h"
#include "scripts/po.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using options::Option;

// The name as roff writes it: each '-' a minus, not a hyphen.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string heading(const Option& o) {
    if (o.id == options::format)
        return ".BI + " + lower(o.argname);
    std::string names;
    if (o.letter != 0)
        names = "\\-" + std::string(1, o.letter) + " \", \" ";
    names += "\\-\\-" + roff(o.name);
    std::string arg = lower(o.argname);
    if (o.argument == options::Argument::required)
        return ".BR " + names + " =\\fI" + arg + "\\fR";
    if (o.argument == options::Argument::optional)
        return ".BR " + names + " [=\\fI" + arg + "\\fR]";
    return (o.letter != 0 ? ".BR " : ".B ") + names;
}

// A paragraph's translation in the catalogue, or the paragraph itself.
std::string_view paragraph(std::string_view english, const po::Catalogue* catalogue) {
    if (catalogue != nullptr)
        for (const po::Entry& e : catalogue->entries)
            if (!e.header() && !e.hascontext && e.id == english && e.translated())
                return e.forms[0];
    return english;
}

std::string manual(const po::Catalogue* catalogue) {
    std::string out;
    for (const Option& o : options::table()) {
        if (o.manual.empty())
            continue; // an alias, told of in its option's paragraph
        out += ".TP\n" + heading(o) + "\n";
        out += paragraph(o.manual, catalogue);
        out += '\n';
    }
    out.pop_back();
    return out;
}

// A text as a po file quotes it: a string a line, each but the last
// ending in its "\n".
std::string quoted(std::string_view text) {
    if (text.find('\n') == std::string_view::npos)
        return po::quote(text);
    std::string out = "\"\"";
    while (!text.empty()) {
        std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        (out += '\n') += po::quote(text.substr(0, end));
        text.remove_prefix(end);
    }
    return out;
}

// The template of the manual's catalogues: each option's paragraph, its
// option named for the translator, msgstr empty. msgmerge brings a
// language's file up to it when the paragraphs change.
std::string pot() {
    std::string out = "# The paragraphs of taqvim's options in its manual, to translate.\n"
                      "# This file is distributed under the same license as taqvim (MIT).\n"
                      "#\n"
                      "#, fuzzy\n"
                      "msgid \"\"\n"
                      "msgstr \"\"\n"
                      "\"Project-Id-Version: taqvim " +
                      std::string(taqvimversion) +
                      "\\n\"\n"
                      "\"Report-Msgid-Bugs-To: taqvim translators\\n\"\n"
                      "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
                      "\"Last-Translator: taqvim translators\\n\"\n"
                      "\"Language-Team: taqvim translators\\n\"\n"
                      "\"Language: \\n\"\n"
                      "\"MIME-Version: 1.0\\n\"\n"
                      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Option& o : options::table()) {
        if (o.manual.empty())
            continue;
        out +=
            "\n#. " +
            (o.id == options::format ? "+" + std::string(o.argname) : "--" + std::string(o.name)) +
            "\n#: app/options.cpp\n";
        if (o.manual.find('%') != std::string_view::npos)
            out += "#, no-c-format\n";
        out += "msgid " + quoted(o.manual) + "\nmsgstr \"\"\n";
    }
    return out;
}

std::string values(const Option& o) {
    std::string words;
    if (o.values == options::Values::words)
        words = o.words;
    else
        for (const names::Language& l : names::languages())
            (words += words.empty() ? "" : " ") += l.code;
    return words;
}

// The arm of `case $prev` for an option that takes an argument.
std::string after(const Option& o) {
    std::string pattern = o.letter != 0 ? "-" + std::string(1, o.letter) + " | " : "";
    pattern += "--" + std::string(o.name);
    std::string reply;
    switch (o.values) {
    case options::Values::none:
        reply = "return";
        break;
    case options::Values::files:
        reply = "_filedir\n            return";
        break;
    case options::Values::words:
    case options::Values::languages:
        reply = "COMPREPLY=($(compgen -W '" + values(o) + "' -- \"$cur\"))\n            return";
        break;
    case options::Values::dates:
        reply = "_taqvim_dates && return";
        break;
    }
    // Only as --name=VALUE, but for a DATE, which is also the operands after it.
    if (o.argument == options::Argument::optional && o.values != options::Values::dates)
        reply = o.values == options::Values::none
                    ? "$split && return"
                    : "if $split; then\n                " +
                          reply.replace(reply.find('\n'), 1, "\n    ") + "\n            fi";
    return "        " + pattern + ")\n            " + reply + "\n            ;;\n";
}

std::string completion(std::string text) {
    std::string arms, longs, shorts, months, lunarmonths, weekdays, datewords, arguments, letters;
    for (const Option& o : options::table()) {
        if (o.name.empty())
            continue;
        if (o.argument != options::Argument::none)
            arms += after(o);
        if (o.values == options::Values::dates)
            datewords = o.words;
        if (o.argument == options::Argument::required) { // its argument may be the next word
            std::string pattern = "--" + std::string(o.name);
            if (o.letter != 0) {
                pattern = "-" + std::string(1, o.letter) + " | " + pattern;
                letters += o.letter;
            }
            (arguments += arguments.empty() ? "" : " | ") += pattern;
        }
        std::string name = "--" + std::string(o.name);
        longs += name + (o.argument == options::Argument::required ? "= " : " ");
        if (o.argument == options::Argument::optional)
            longs += name + "= ";
        if (o.letter != 0)
            shorts += "-" + std::string(1, o.letter) + " ";
    }
    arms.pop_back();
    // Each name once; a name of two words (Rabiʻ I) cannot be one word of
    // compgen's list.
    auto add = [](std::string& list, std::string_view m) {
        if (m.find(' ') == std::string_view::npos &&
            (" " + list + " ").find(" " + std::string(m) + " ") == std::string::npos)
            (list += list.empty() ? "" : " ") += m;
    };
    for (const names::Language& l : names::languages()) {
        for (std::string_view m : l.months)
            add(months, m);
        for (std::string_view m : l.lunar)
            add(lunarmonths, m);
    }
    for (const names::Language& l : names::variants())
        for (std::string_view m : l.months)
            add(months, m);
    for (std::string_view d : names::english().weekdays)
        add(weekdays, d);
    if (datewords.empty() || letters.empty())
        throw std::runtime_error("no option takes a DATE, or an argument of its own");
    for (auto [key, value] : {std::pair<std::string_view, std::string>{"@AFTER@", arms},
                              {"@OPTIONS@", longs + shorts.substr(0, shorts.size() - 1)},
                              {"@MONTHS@", months},
                              {"@LUNARMONTHS@", lunarmonths},
                              {"@WEEKDAYS@", weekdays},
                              {"@DATEWORDS@", datewords},
                              {"@ARGUMENTS@", arguments},
                              {"@ARGUMENTLETTERS@", letters}}) {
        std::size_t at = text.find(key);
        if (at == std::string::npos)
            throw std::runtime_error("no " + std::string(key) + " in the template");
        // Every place the template names it.
        for (; at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    bool fits = (what == "manual" && (argc == 4 || argc == 5)) ||
                (what == "completion" && argc == 4) || (what == "pot" && argc == 3);
    if (!fits) {
        std::cerr << "usage: gendocs manual TEMPLATE OUTPUT [CATALOGUE]\n"
                     "       gendocs completion TEMPLATE OUTPUT\n"
                     "       gendocs pot OUTPUT\n";
        return 2;
    }
    std::string text;
    try {
        if (what == "pot") {
            text = pot();
        } else {
            std::ifstream in(argv[2]);
            if (!in)
                throw std::runtime_error(std::string(argv[2]) + ": cannot be read");
            std::stringstream template_;
            template_ << in.rdbuf();
            text = template_.str();
        }
        if (what == "manual") {
            std::size_t at = text.find("@OPTIONS@");
            if (at == std::string::npos)
                throw std::runtime_error("no @OPTIONS@ in the template");
            std::optional<po::Catalogue> catalogue;
            if (argc == 5)
                catalogue = po::read(argv[4]);
            text.replace(at, 9, manual(catalogue ? &*catalogue : nullptr));
            std::string_view version = "@PROJECT_VERSION@";
            for (at = text.find(version); at != std::string::npos; at = text.find(version))
                text.replace(at, version.size(), taqvimversion);
        } else if (what == "completion") {
            text = completion(text);
        }
    } catch (const std::exception& e) {
        std::cerr << "gendocs: " << e.what() << '\n';
        return 1;
    }
    std::ofstream out(argv[argc == 3 ? 2 : 3]);
    out << text;
    return out.flush() ? 0 : 1;
}
