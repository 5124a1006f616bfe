// The messages' catalogues: every key the sources mark ("..."_msg) has its
// entry in each po/ file, no entry is left that the program no longer
// says, no translation drops, adds or reorders without positions an
// argument the English has, and the options it names stay as written,
// isolated left to right; the build's reader stops on a malformed file
// at its line; and the look-up falls back to the English, picks plural
// forms by the file's rule and keeps a translation's argument order. The
// manual's catalogues (po/man/fa.po, prs.po) have an entry for each option's
// paragraph and none other, and the build fills it in.
#include "app/options.h"
#include "names/translate.h"
#include "scripts/po.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// TAQVIM_SOURCE is a macro the build has to define as the root of the source tree. The tests read
// the sources and the po/ files from there at run time, so the tree must still stand at that path.
const fs::path source = TAQVIM_SOURCE;
// Each code names a po/CODE.po file. English is not here because it is the text of the keys
// themselves, and the manual's test keeps a shorter list of its own.
const std::vector<std::string> languages{"fa", "prs", "ps"};

// Binary mode hands the bytes over unchanged. A file that cannot be opened gives an empty string,
// in which keysof finds no key.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void appendutf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The keys of a C++ source: each run of adjacent string literals that
// "_msg" follows, its escapes undone. Comments and character literals are
// skipped, so that a quote in them starts no string.
std::vector<std::string> keysof(const std::string& text) {
    std::vector<std::string> keys;
    // The run gathers literals until a mark or some other token ends it; inrun tells whether the
    // next literal continues it or starts afresh.
    std::string run;
    bool inrun = false;
    // The loop has no step of its own: each branch must move k past what it has read, or the scan
    // would stand still.
    for (std::size_t k = 0; k < text.size();) {
        if (text.compare(k, 2, "//") == 0) {
            k = text.find('\n', k);
            if (k == std::string::npos)
                break;
            // inrun is left alone here and after a block comment, because the compiler also joins
            // two literals with a comment between them. k now stands on the line feed, which the
            // last branch skips as white space.
            continue;
        }
        if (text.compare(k, 2, "/*") == 0) {
            k = text.find("*/", k);
            k = k == std::string::npos ? text.size() : k + 2;
            continue;
        }
        char c = text[k];
        if (c == '\'') {
            // A backslash takes the next character with it, so the quote in '\'' does not end the
            // literal early. A character literal is a token of its own and therefore ends the run.
            for (++k; k < text.size() && text[k] != '\''; ++k)
                if (text[k] == '\\')
                    ++k;
            ++k;
            inrun = false;
            continue;
        }
        if (c == '"') {
            // Only a literal that opens a run clears the text; "two " "parts" must come out as the
            // one key "two parts".
            if (!inrun)
                run.clear();
            inrun = true;
            for (++k; k < text.size() && text[k] != '"'; ++k) {
                if (text[k] != '\\') {
                    run += text[k];
                    continue;
                }
                char e = text[++k];
                if (e == 'n')
                    run += '\n';
                else if (e == 't')
                    run += '\t';
                else if (e == 'u') {
                    // k is on the u and the four digits follow it. Adding 4 leaves k on the last
                    // digit, and the loop's own ++k then goes past it.
                    appendutf8(run, std::stoul(text.substr(k + 1, 4), nullptr, 16));
                    k += 4;
                } else if (e >= '0' && e <= '7') {
                    int v = 0, n = 0;
                    // Reads at most three octal digits and stops one past the last, so --k makes
                    // up for the loop's ++k. In "x\004y" the digits give 4 and the y is read next
                    // as plain text.
                    for (; n < 3 && text[k] >= '0' && text[k] <= '7'; ++n, ++k)
                        v = v * 8 + (text[k] - '0');
                    --k;
                    run += static_cast<char>(v);
                } else {
                    // The remaining escapes are taken as the character itself, as is right for \"
                    // and \\.
                    run += e;
                }
            }
            // Past the closing quote, k is where a suffix would start: the mark counts only when
            // it touches the quote.
            ++k;
            // The empty text is no message (gettext's header), but the
            // name of the mark's own operator.
            if (text.compare(k, 4, "_msg") == 0) {
                if (!run.empty())
                    keys.push_back(run);
                inrun = false;
                k += 4;
            }
            continue;
        }
        // Anything but white space between two literals, such as a comma or a bracket, parts them
        // into separate runs.
        if (c != ' ' && c != '\n' && c != '\t')
            inrun = false;
        ++k;
    }
    return keys;
}

std::map<std::string, std::string> codekeys() { // key, the file that says it first
    std::map<std::string, std::string> keys;
    // These are the directories whose messages count. A message said in another one would leave
    // its catalogue entry reported as said nowhere. A directory that does not exist makes the
    // iterator throw, so a renamed one fails the test instead of quietly giving no keys. emplace
    // keeps the first file found for a key, which serves only the failure message.
    for (const char* dir : {"app", "names", "layout", "console", "calendar"})
        for (const auto& f : fs::recursive_directory_iterator(source / dir))
            if (f.path().extension() == ".cpp" || f.path().extension() == ".h")
                for (const std::string& k : keysof(slurp(f.path())))
                    keys.emplace(k, fs::relative(f.path(), source).string());
    return keys;
}

TEST(Catalogue, TheMarkFindsKeysAsTheCompilerJoinsThem) {
    // The raw string keeps its backslashes, so keysof has to undo the escapes itself, while the
    // compiler has already done so in the expected list. The quote in '"' must open no string, the
    // two marks in comments must give no key, and "not a key" carries no mark.
    EXPECT_EQ(keysof(R"(f("a %s"_msg); g('"'); // "no"_msg
    h("two " "parts"_msg, "not a key"); /* "nor"_msg */ "x\004y"_msg "\u00D7"_msg)"),
              (std::vector<std::string>{"a %s", "two parts", "x\004y", "\u00D7"}));
}

TEST(Catalogue, EveryKeyOfTheCodeIsInEachFileAndEveryEntryInTheCode) {
    std::map<std::string, std::string> keys = codekeys();
    // A scan that found next to nothing would make the loop over the keys below prove nothing, so
    // the test stops here first.
    ASSERT_GT(keys.size(), 40u);
    for (const std::string& language : languages) {
        po::Catalogue c = po::read((source / "po" / (language + ".po")).string());
        std::set<std::string> entries;
        for (const po::Entry& e : c.entries) {
            if (e.header())
                continue;
            // An entry with a plural answers for two keys, since the code marks the singular and
            // the plural each with its own _msg. Both go into the set that the second loop
            // searches.
            entries.insert(e.key());
            if (!e.plural.empty())
                entries.insert(e.plural);
            EXPECT_TRUE(keys.contains(e.key()))
                << c.file << ":" << e.line << ": '" << e.key() << "' is said nowhere";
        }
        // Only the entry is asked for, not a translation: an empty msgstr satisfies this and the
        // message stays English.
        for (const auto& [key, file] : keys)
            EXPECT_TRUE(entries.contains(key)) << file << ": '" << key << "' is not in " << c.file
                                               << " (with msgstr \"\", to fall back)";
    }
}

// A translation's conversions against the English's: the same in the
// same order, or all positional and the same set.
testing::AssertionResult sameconversions(const std::string& english,
                                         const std::string& translated) {
    // Conversions without a position count as the first, second and so on. "%s for %d" is thus (1,
    // s), (2, d) and "%d for %s" is (1, d), (2, s), which differ although the types are the same
    // set.
    std::vector<po::Conversion> e = po::conversions(english), t = po::conversions(translated);
    auto key = [](const po::Conversion& c) { return std::pair(c.argument, c.type); };
    std::vector<std::pair<int, char>> ek, tk;
    for (const po::Conversion& c : e)
        ek.push_back(key(c));
    for (const po::Conversion& c : t)
        tk.push_back(key(c));
    // all_of is true of an empty list, so a translation without conversions takes the positional
    // branch; it then matches only an English text that has none either.
    bool positional = std::all_of(t.begin(), t.end(), [](auto& c) { return c.positional; });
    if (positional) {
        // Sorting forgives the order but not the count. "%2$s for %1$s" sorts to the pairs of "%s
        // for %s", while a translation that uses one argument twice and drops the other still
        // differs.
        std::sort(ek.begin(), ek.end());
        std::sort(tk.begin(), tk.end());
    } else if (std::any_of(t.begin(), t.end(), [](auto& c) { return c.positional; })) {
        return testing::AssertionFailure() << "positions on some conversions only";
    }
    if (ek != tk)
        return testing::AssertionFailure() << "not the English's arguments";
    return testing::AssertionSuccess();
}

TEST(Catalogue, NoTranslationDropsOrReordersAnArgument) {
    for (const std::string& language : languages) {
        po::Catalogue c = po::read((source / "po" / (language + ".po")).string());
        for (const po::Entry& e : c.entries) {
            if (e.header() || !e.translated())
                continue;
            // A percent sign is either a conversion (c-format) or text that
            // reaches the user as it is (no-c-format: +FORMAT's help), and
            // the translator is told which.
            EXPECT_EQ(e.cformat || e.nocformat, e.id.find('%') != std::string::npos)
                << c.file << ":" << e.line
                << ": c-format or no-c-format is the flag of a text with a percent sign";
            EXPECT_FALSE(e.cformat && e.nocformat) << c.file << ":" << e.line;
            // The first form is held against the singular and every later one against the plural,
            // as the English pair may differ in its conversions.
            for (std::size_t f = 0; f < e.forms.size(); ++f)
                EXPECT_TRUE(sameconversions(f == 0 ? e.id : e.plural, e.forms[f]))
                    << c.file << ":" << e.line << ": " << e.forms[f];
        }
        // These four try the check itself, to show that it refuses swapped, dropped and
        // half-positioned arguments and lets a fully positioned swap pass.
        EXPECT_FALSE(sameconversions("%s for %d", "%d for %s"));
        EXPECT_FALSE(sameconversions("%s for %s", "%s"));
        EXPECT_TRUE(sameconversions("%s for %s", "%2$s for %1$s"));
        EXPECT_FALSE(sameconversions("%s for %s", "%2$s for %s"));
    }
}

// The options an English text names, as a shell would pass them: -g,
// --from-lunar, --agenda=N, +FORMAT ("right-to-left" and "-- %s" name none).
std::vector<std::string> optionsof(const std::string& text) {
    std::vector<std::string> found;
    auto word = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '=' || c == ',' ||
               c == '_';
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        // An option starts only where no letter, digit, hyphen or equals sign stands before it.
        // That rules out the hyphens in "right-to-left" and the second hyphen of "--", which would
        // otherwise be read as a short option.
        bool after = k == 0 || !(std::isalnum(static_cast<unsigned char>(text[k - 1])) ||
                                 text[k - 1] == '-' || text[k - 1] == '=');
        // Where the name begins: after two characters for a long option, after one for -g or
        // +FORMAT. A letter or digit must stand there, so "-- %s" names nothing.
        std::size_t name = text.compare(k, 2, "--") == 0 ? k + 2 : k + 1;
        if (!after || (text[k] != '-' && text.compare(k, 7, "+FORMAT") != 0) ||
            name >= text.size() || !std::isalnum(static_cast<unsigned char>(text[name])))
            continue;
        std::size_t end = name;
        while (end < text.size() && word(text[end]))
            ++end;
        // A comma may stand inside an option's value, so the scan takes it in; one at the end
        // belongs to the sentence. In "(-y, -m)" the word read is "-y," and "-y" is kept.
        while (end > name && (text[end - 1] == ',' || text[end - 1] == '-'))
            --end;
        found.push_back(text.substr(k, end - k));
        k = end;
    }
    return found;
}

TEST(Catalogue, OptionsStandAsWrittenAndIsolatedInATranslation) {
    EXPECT_EQ(optionsof("a right-to-left grid: use -G, --agenda=N (-y, -m) or +FORMAT -- %s"),
              (std::vector<std::string>{"-G", "--agenda=N", "-y", "-m", "+FORMAT"}));
    const std::string lri(names::lri), pdi(names::pdi);
    for (const std::string& language : languages) {
        po::Catalogue c = po::read((source / "po" / (language + ".po")).string());
        for (const po::Entry& e : c.entries) {
            if (e.header() || !e.translated())
                continue;
            // The options come from the English singular, and each form of the translation has to
            // hold all of them, letter for letter.
            for (const std::string& option : optionsof(e.id))
                for (const std::string& form : e.forms) {
                    std::size_t at = form.find(option);
                    EXPECT_NE(at, std::string::npos)
                        << c.file << ":" << e.line << ": " << option << " is not in " << form;
                    // EXPECT_NE does not end the test. Going on with npos would make rfind search
                    // the whole form and add a second, misleading failure.
                    if (at == std::string::npos)
                        continue;
                    // Within a left-to-right isolate: one opened before it
                    // and not yet closed.
                    std::size_t open = form.rfind(lri, at), close = form.rfind(pdi, at);
                    EXPECT_TRUE(open != std::string::npos &&
                                (close == std::string::npos || close < open))
                        << c.file << ":" << e.line << ": " << option << " is not isolated in "
                        << form;
                }
        }
    }
}

// The build's reader on a file of `text`: the error it gives, "" for none.
std::string readerror(const std::string& text) {
    // The process id keeps test programs that run at the same time off each other's file. The
    // unnamed stream in the next statement is destroyed at its semicolon, so the text is on disk
    // before the reader opens it.
    fs::path p = fs::temp_directory_path() / ("taqvim-po-" + std::to_string(::getpid()) + ".po");
    std::ofstream(p) << text;
    std::string error;
    try {
        po::read(p.string());
    } catch (const po::Error& e) {
        error = e.what();
        // The message starts with the path, which changes from run to run; cutting through ".po"
        // leaves a text that the cases can compare exactly.
        error = error.substr(error.find(".po") + 3); // ":LINE: why"
    }
    fs::remove(p);
    return error;
}

const std::string header =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n";

TEST(Catalogue, AMalformedFileIsRefusedAtItsLine) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {header + "msgid \"a\"\nmsgstr \"b\"\n", ""},
        {header + "msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"b\"\n", ""},
        {header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[1] \"bs\"\n", ""},
        {header + "msgid \"a\"\n\"b\nmsgstr \"\"\n", ":7: a string in double quotes is expected"},
        {header + "msgid \"a\"\nmsgstr \"b\\q\"\n", ":7: unknown escape \\q"},
        {header + "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
         ":9: the msgid repeats the entry of line 6"},
        {header + "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", ":8: a second msgid in one entry"},
        {header + "msgstr \"b\"\n", ":6: msgstr must follow a msgid"},
        {header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[2] \"bs\"\n",
         ":9: msgstr[1] is expected here"},
        {header + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
         ":6: the entry has 1 forms, Plural-Forms 2"},
        {header + "msgid \"a\"\nmsgstr \"\xff\"\n", ":7: the line is not UTF-8"},
        {header + "msgid \"a\"\nmsgtxt \"b\"\n", ":7: unknown keyword 'msgtxt'"},
        {"msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         ":1: the header must say Content-Type: text/plain; charset=UTF-8"},
        {"msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Plural-Forms: nplurals=2; plural=system(n);\\n\"\n",
         ":1: the plural expression may only use n, numbers and C's operators"},
        {"msgid \"a\"\nmsgstr \"b\"\n", ":1: the header entry (msgid \"\") is missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readerror(c.text), c.error) << c.text;
}

TEST(Catalogue, TheBuildStopsOnAMalformedFileWithItsFileAndLine) {
    fs::path p = fs::temp_directory_path() / ("taqvim-bad-" + std::to_string(::getpid()) + ".po");
    std::ofstream(p) << header << "msgid \"a\"\nmsgstr \"b\\q\"\n";
    // TAQVIM_CATALOGUE is the path of the build's program, given by the build. popen reads only
    // standard output, so 2>&1 is needed to catch the error message.
    std::string command = std::string(TAQVIM_CATALOGUE) + " /dev/null fa=" + p.string() + " 2>&1";
    FILE* f = ::popen(command.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[512] = {};
    std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    // pclose waits for the program and returns a wait status, from which WEXITSTATUS takes the
    // exit code. The output has to be read before it, since the stream is gone afterwards.
    int status = ::pclose(f);
    fs::remove(p);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::string(buffer, n), "catalogue: " + p.string() + ":7: unknown escape \\q\n");
}

// Each option's paragraph of the manual is a msgid once, with nothing
// else that the build would not use: a paragraph changed in the table
// shows here until the catalogue is brought up to it (msgmerge, HACKING.md).
TEST(ManualCatalogue, HoldsEachOptionsParagraphAndNoOther) {
    // A set, so that options with the same paragraph need only one entry; options without manual
    // text are left out.
    std::set<std::string> paragraphs;
    for (const options::Option& o : options::table())
        if (!o.manual.empty())
            paragraphs.emplace(o.manual);
    ASSERT_GT(paragraphs.size(), 40u);
    for (const char* language : {"fa", "prs"}) {
        po::Catalogue c =
            po::read((source / "po" / "man" / (std::string(language) + ".po")).string());
        EXPECT_EQ(c.language, language);
        std::set<std::string> entries;
        for (const po::Entry& e : c.entries) {
            if (e.header())
                continue;
            entries.insert(e.id);
            EXPECT_TRUE(paragraphs.contains(e.id))
                << c.file << ":" << e.line << ": no option's paragraph is\n"
                << e.id;
            // Paragraphs are looked up by their msgid alone, so a context or a plural would have
            // no use here.
            EXPECT_FALSE(e.hascontext || !e.plural.empty()) << c.file << ":" << e.line;
            // A percent sign in a paragraph is plain text, so unlike a message's it can only carry
            // no-c-format.
            EXPECT_EQ(e.nocformat, e.id.find('%') != std::string::npos) << c.file << ":" << e.line;
            EXPECT_FALSE(e.cformat) << c.file << ":" << e.line;
        }
        for (const std::string& p : paragraphs)
            EXPECT_TRUE(entries.contains(p)) << c.file << " has no entry for the paragraph\n" << p;
    }
}

// gendocs, given a template and a catalogue in a scratch directory: the
// manual's output.
std::string gendocs(const std::string& catalogue) {
    // Returns the finished page when the program exits with 0, otherwise whatever it printed,
    // errors included. One helper thus serves both the tests that look into the page and the one
    // that expects a message.
    fs::path dir = fs::temp_directory_path() / ("taqvim-man-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "page.in") << ".SH OPTIONS\n@OPTIONS@\n";
    std::ofstream(dir / "fa.po") << catalogue;
    std::string command = std::string(TAQVIM_GENDOCS) + " manual " + (dir / "page.in").string() +
                          " " + (dir / "page").string() + " " + (dir / "fa.po").string() + " 2>&1";
    FILE* f = ::popen(command.c_str(), "r");
    std::string out;
    if (f != nullptr) {
        char buffer[512];
        // Reads to the end of the output before pclose, so the program cannot be left waiting on a
        // full pipe.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.append(buffer, n);
        int status = ::pclose(f);
        if (WEXITSTATUS(status) == 0) {
            std::ifstream in(dir / "page");
            std::ostringstream page;
            page << in.rdbuf();
            out = page.str();
        }
    }
    // The page has been read into out by now; the whole scratch directory can go.
    fs::remove_all(dir);
    return out;
}

TEST(ManualCatalogue, TheBuildTakesATranslatedParagraphAndKeepsTheEnglishOfTheOthers) {
    // byname's result is dereferenced unchecked, so these three names have to stay in the option
    // table.
    const options::Option& year = *options::byname("year");
    const options::Option& month = *options::byname("month");
    const options::Option& help = *options::byname("help");
    std::string persian = "دوازده ماه سال\n.I year";
    // The catalogue has one entry of each kind: year is translated, month has a guess marked
    // fuzzy, help has an empty msgstr. Only the first may replace the English.
    std::string page =
        gendocs(header + "msgid " + po::quote(year.manual) + "\nmsgstr " + po::quote(persian) +
                "\n\n#, fuzzy\nmsgid " + po::quote(month.manual) +
                "\nmsgstr \"a guess\"\n\nmsgid " + po::quote(help.manual) + "\nmsgstr \"\"\n");
    // The Persian text must stand right after its option's heading with its line break and .I
    // request intact, and the next option's .TP must follow it.
    EXPECT_NE(page.find(".BR \\-y \", \" \\-\\-year\n" + persian + "\n.TP\n"), std::string::npos)
        << page;
    EXPECT_NE(page.find(std::string(month.manual)), std::string::npos) << page;
    EXPECT_EQ(page.find("a guess"), std::string::npos) << page;
    EXPECT_NE(page.find(std::string(help.manual)), std::string::npos) << page;
    EXPECT_EQ(page.find(std::string(year.manual)), std::string::npos) << page;
    // A malformed catalogue stops the build at its line.
    EXPECT_EQ(gendocs(header + "msgid \"a\"\nmsgstr \"b\\q\"\n").substr(0, 9), "gendocs: ");
}

// Only for codes that findlanguage knows, since the result is dereferenced without a check.
const names::Language& language(std::string_view code) {
    return *names::findlanguage(code);
}

TEST(Translate, AMessageWithoutATranslationIsTheEnglish) {
    // The made-up keys of these tests need no catalogue entry, because codekeys does not scan the
    // tests directory.
    EXPECT_EQ(names::translate(language("fa"), "not in any catalogue"_msg), "not in any catalogue");
    EXPECT_EQ(names::translate(language("en"), "extra operand %s"_msg), "extra operand %s");
    // What stands before \004 is a context that tells equal texts apart. It helps find the entry
    // but must not reach the user: English gives back ", " alone.
    EXPECT_EQ(names::translate(language("fa"), "list\004, "_msg), "، ");
    EXPECT_EQ(names::translate(language("en"), "list\004, "_msg), ", ");
    // A plural without an entry: English's rule.
    EXPECT_EQ(names::translate(language("ps"), "%d cat"_msg, "%d cats"_msg, 1), "%d cat");
    EXPECT_EQ(names::translate(language("ps"), "%d cat"_msg, "%d cats"_msg, 0), "%d cats");
}

TEST(Translate, PluralFormsFollowTheFilesRule) {
    // Pashto: n != 1 takes the plural; Persian: n > 1 (none and one alike).
    struct Case {
        std::string_view code;
        unsigned long n;
        std::string_view form;
    } cases[] = {
        {"ps", 1, "%s %d یوازې %d ورځ لري"},  {"ps", 29, "%s %d یوازې %d ورځې لري"},
        {"ps", 0, "%s %d یوازې %d ورځې لري"}, {"en", 1, "%s %d has %d day"},
        {"en", 30, "%s %d has %d days"},
    };
    // translate only chooses the form; the %s and %d are still in the result, for names::formatted
    // to fill.
    for (const Case& c : cases)
        EXPECT_EQ(names::translate(language(c.code), "%s %d has %d day"_msg,
                                   "%s %d has %d days"_msg, c.n),
                  c.form)
            << c.code << " " << c.n;
}

TEST(Translate, ArgumentsKeepTheirPlacesDigitsAndDirection) {
    const std::string fsi(names::fsi), pdi(names::pdi);
    EXPECT_EQ(names::formatted(language("en"), "%s and %d, 100%%", {"x", 1404}),
              "x and 1404, 100%");
    EXPECT_EQ(names::formatted(language("fa"), "%d", {-1404}), "-۱۴۰۴");
    // Each text argument is wrapped in an isolate, so its direction cannot disturb the words
    // around it. The English line above gets none, and the numbers there and in the Persian line
    // stand bare.
    EXPECT_EQ(names::formatted(language("ps"), "%2$s %1$s", {"a", "b"}),
              fsi + "b" + pdi + " " + fsi + "a" + pdi);
    // A text passed through names::laidout goes in as it is, without the isolate that a plain
    // string gets in a right-to-left language.
    EXPECT_EQ(names::formatted(language("fa"), "%s", {names::laidout("a")}), "a");
    // What no argument fills writes nothing; what is no conversion, itself.
    EXPECT_EQ(names::formatted(language("en"), "%s|%3$s|%q|%", {"a"}), "a||%q|%");
    // Position 0 names no argument and writes nothing. It also uses none up, so the %d after it
    // still takes the first argument, and a text given to %d is written as text.
    EXPECT_EQ(names::formatted(language("en"), "%0$s|%d", {"a"}), "|a");
}

} // namespace
