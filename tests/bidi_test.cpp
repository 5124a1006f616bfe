// Right-to-left grids as terminals draw them. The output of each --bidi
// mode is drawn the way the terminals of that mode draw it, with FriBidi
// standing in for their bidi: visual as the cells come (xterm, tmux);
// terminal as a paragraph of SCP's direction, from the right edge (VTE);
// lines each as a paragraph of its first strong letter, marks ignored, and
// as Konsole draws them, each line a left-to-right paragraph. Then the grid is read back from the
// cells alone, against ICU. Also: which mode the environment chooses, and tmux itself.

#include "harness.h"
#include "oracle.h"

#include <chrono>
#include <filesystem>
#include <fribidi.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <thread>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

namespace {

using namespace harness;
using namespace std::chrono;

// The locale and every variable the mode is chosen by, emptied: the test's
// own terminal must say nothing.
const std::vector<std::string> quiet{"LC_ALL=",
                                     "LC_TIME=",
                                     "LANG=",
                                     "TMUX=",
                                     "STY=",
                                     "KONSOLE_VERSION=",
                                     "VTE_VERSION=",
                                     "MLTERM=",
                                     "XTERM_VERSION=",
                                     "KITTY_WINDOW_ID=",
                                     "ALACRITTY_WINDOW_ID=",
                                     "TERM_PROGRAM=",
                                     "TAQVIM_BIDI="};

std::u32string decode(std::string_view s) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    std::u32string out(static_cast<std::size_t>(u.countChar32()), U'\0');
    UErrorCode e = U_ZERO_ERROR;
    u.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), e);
    return out;
}

std::string encode(const std::u32string& s) {
    std::string out;
    icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()),
                                  static_cast<int32_t>(s.size()))
        .toUTF8String(out);
    return out;
}

// A letter in its base form again, as a reader reads a joined one; the
// grid has no ligatures, so a cell is one letter.
char32_t base(char32_t c) {
    if (c < 0xFB50 || c > 0xFEFC)
        return c;
    UChar in = static_cast<UChar>(c), out[4] = {};
    UErrorCode e = U_ZERO_ERROR;
    int32_t n = u_shapeArabic(&in, 1, out, 4, U_SHAPE_LETTERS_UNSHAPE, &e);
    return U_SUCCESS(e) && n == 1 ? static_cast<char32_t>(out[0]) : c;
}

// Direction marks, embeddings and isolates: no cell of their own.
bool ismark(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x061C || c == 0xFEFF;
}

void dropmarks(std::u32string& s) {
    std::erase_if(s, ismark);
}

std::u32string reorder(const std::u32string& line, FriBidiParType direction) {
    if (line.empty())
        return line;
    std::vector<FriBidiChar> in(line.begin(), line.end()), out(line.size());
    fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(),
                    nullptr, nullptr, nullptr);
    return {out.begin(), out.end()};
}

enum class Draw {
    cells,       // as they come
    scp,         // a right-to-left paragraph a line, from the right edge
    firststrong, // a paragraph of its first strong letter a line, marks ignored
    konsole,     // a left-to-right paragraph a line, marks ignored
};

std::vector<std::u32string> drawn(const std::string& text, Draw how) {
    std::vector<std::u32string> rows;
    std::istringstream in(text);
    std::size_t width = 0;
    for (std::string line; std::getline(in, line);) {
        std::u32string l = decode(line);
        if (how == Draw::firststrong || how == Draw::konsole) {
            dropmarks(l);
            l = reorder(l, how == Draw::konsole ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_ON);
        } else if (how == Draw::scp) {
            l = reorder(l, FRIBIDI_PAR_RTL);
        }
        dropmarks(l);
        for (char32_t& c : l)
            c = base(c);
        width = std::max(width, l.size());
        rows.push_back(l);
    }
    if (how == Draw::scp)
        for (std::u32string& r : rows)
            r.insert(0, width - r.size(), U' ');
    return rows;
}

std::string picture(const std::vector<std::u32string>& rows) {
    std::string out;
    for (const std::u32string& r : rows)
        out += encode(r) + "\n";
    return out;
}

bool persiandigit(char32_t c) {
    return c >= 0x06F0 && c <= 0x06F9;
}

struct Shown {
    int year, month;
};

// Reads the grid the cells draw and checks it: the weekday line runs
// Friday ... Saturday from the left; the months of a band run right to
// left, each titled by its name, readable, and (unless a year's title
// says it) its year read left to right; every day stands under its
// weekday, reads left to right, and the days follow one another right to
// left, row by row.
void readgrid(const std::vector<std::u32string>& rows, const std::vector<Shown>& months,
              bool yeartitle, const std::string& what) {
    SCOPED_TRACE(what + "\n" + picture(rows));
    oracle::Icu icu;
    std::u32string initials; // Saturday first
    for (const std::string& w :
         oracle::icunames("fa@calendar=persian", oracle::Names::narrowweekdays))
        initials += decode(w);
    ASSERT_EQ(initials.size(), 7u);
    std::vector<std::string> names = oracle::icunames("fa@calendar=persian", oracle::Names::months);

    auto number = [](const std::u32string& digits) {
        int n = 0;
        for (char32_t c : digits)
            n = n * 10 + static_cast<int>(c - 0x06F0);
        return n;
    };
    if (yeartitle) {
        std::u32string first = rows.at(0);
        std::erase(first, U' ');
        EXPECT_EQ(number(first), months.at(0).year);
    }

    std::size_t next = 0; // of months
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::size_t> cols;
        std::u32string letters;
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != U' ') {
                cols.push_back(c);
                letters += rows[r][c];
            }
        if (letters.empty() || letters.find_first_not_of(initials) != std::u32string::npos)
            continue;
        // A weekday line: Friday ... Saturday from the left, once a month.
        ASSERT_EQ(letters.size() % 7, 0u) << r;
        std::size_t across = letters.size() / 7;
        std::u32string fridayfirst(initials.rbegin(), initials.rend());
        for (std::size_t b = 0; b < across; ++b)
            ASSERT_EQ(letters.substr(b * 7, 7), fridayfirst) << "weekday line " << r;
        ASSERT_GE(r, 1u);
        for (std::size_t b = 0; b < across; ++b) {
            // Blocks from the right: the band's first month is its rightmost.
            std::size_t block = across - 1 - b;
            ASSERT_LT(next + b, months.size());
            Shown m = months[next + b];
            std::size_t friday = cols[block * 7], saturday = cols[block * 7 + 6];
            ASSERT_GE(friday, 1u) << "Friday's initial stands right in its cell";
            std::size_t from = friday - 1, to = saturday + 1; // the block's 20 columns
            auto inblock = [&](const std::u32string& row) {
                return row.size() > from ? row.substr(from, to - from) : std::u32string();
            };
            std::u32string title = inblock(rows[r - 1]);
            std::u32string backwards(title.rbegin(), title.rend());
            std::string name = names[static_cast<std::size_t>(m.month - 1)];
            EXPECT_NE(encode(backwards).find(name), std::string::npos)
                << m.month << ": '" << encode(title) << "'";
            if (!yeartitle) {
                std::size_t d = title.find_first_of(U"۰۱۲۳۴۵۶۷۸۹");
                ASSERT_NE(d, std::u32string::npos) << encode(title);
                std::size_t e = title.find_first_not_of(U"۰۱۲۳۴۵۶۷۸۹", d);
                EXPECT_EQ(number(title.substr(d, e - d)), m.year) << encode(title);
            }
            // The days, row by row, each right to left.
            int expect = 1;
            for (std::size_t k = r + 1;
                 k < rows.size() && rows[k].find_first_not_of(U' ') != std::u32string::npos; ++k) {
                std::u32string row = inblock(rows[k]);
                for (std::size_t c = row.size(); c-- > 0;) {
                    if (!persiandigit(row[c]))
                        continue;
                    std::size_t start = c;
                    while (start > 0 && persiandigit(row[start - 1]))
                        --start;
                    int day = number(row.substr(start, c + 1 - start));
                    std::size_t at = from + c; // where the number ends, on the right
                    std::size_t column = 7;
                    for (std::size_t w = 0; w < 7; ++w)
                        if (cols[block * 7 + 6 - w] == at)
                            column = w; // 0 Saturday .. 6 Friday
                    ASSERT_LT(column, 7u) << m.month << "/" << day << " stands under no weekday";
                    sys_days date = icu.gregorian(m.year, m.month, day);
                    EXPECT_EQ((weekday{date}.c_encoding() + 1) % 7, column)
                        << m.year << "/" << m.month << "/" << day;
                    EXPECT_EQ(day, expect++) << m.month;
                    c = start;
                }
            }
            EXPECT_EQ(expect - 1, icu.monthdays(m.year, m.month)) << m.month;
        }
        next += across;
    }
    EXPECT_EQ(next, months.size());
}

// With more emptied than the locale (quiet), and in the caller's zone.
PipeRun run(std::vector<std::string> args) {
    return harness::run(std::move(args), quiet, "", {.plain = false});
}

TEST(Drawn, EveryModeDrawsTheGridRightInItsTerminals) {
    struct View {
        std::vector<std::string> args;
        std::vector<Shown> months;
        bool yeartitle;
    };
    std::vector<Shown> year;
    for (int m = 1; m <= 12; ++m)
        year.push_back({1404, m});
    const std::vector<View> views{
        {{"1", "1404"}, {{1404, 1}}, false},
        {{"-3", "1", "1405"}, {{1404, 12}, {1405, 1}, {1405, 2}}, false},
        {{"1404"}, year, true},
    };
    // Konsole lays out each run of cells that look alike with Qt, left to
    // right, so that blanks at the ends of a line stay where they are;
    // lines is drawn right both so and by the first strong letter.
    for (auto [mode, how] :
         {std::pair{"visual", Draw::cells}, std::pair{"terminal", Draw::scp},
          std::pair{"lines", Draw::firststrong}, std::pair{"lines", Draw::konsole}})
        for (const View& v : views) {
            std::vector<std::string> args{"-p", std::string("--bidi=") + mode};
            args.insert(args.end(), v.args.begin(), v.args.end());
            PipeRun r = run(args);
            ASSERT_EQ(r.exit.code, 0) << r.err;
            readgrid(drawn(r.out, how), v.months, v.yeartitle,
                     std::string(mode) + " " + v.args.front());
        }
}

// For Konsole, a line that holds Persian words stays in logical order
// whatever letter comes first: a message begins with "taqvim", a line of
// --help with its option. In visual order, its letters in their joined
// forms, Konsole would turn such a line around once more.
TEST(Drawn, LinesKeepsEveryLineOfWordsInLogicalOrder) {
    auto joinedforms = [](std::string_view text) {
        std::u32string t = decode(text);
        return std::count_if(t.begin(), t.end(),
                             [](char32_t c) { return c >= 0xFB50 && c <= 0xFEFC; });
    };
    PipeRun mistake = run({"-p", "--bidi=lines", "-d", "foo"});
    EXPECT_EQ(mistake.exit.code, 1);
    EXPECT_NE(mistake.err.find("تاریخ نامعتبر"), std::string::npos) << mistake.err;
    EXPECT_EQ(joinedforms(mistake.err), 0) << mistake.err;
    PipeRun help = run({"-p", "--bidi=lines", "--help"});
    EXPECT_EQ(help.exit.code, 0);
    EXPECT_NE(help.out.find("نمایش همین راهنما و خروج"), std::string::npos) << help.out;
    EXPECT_EQ(joinedforms(help.out), 0);
}

std::string trim(const std::u32string& row) {
    std::size_t first = row.find_first_not_of(U' '), last = row.find_last_not_of(U' ');
    return first == std::u32string::npos ? "" : encode(row.substr(first, last + 1 - first));
}

// taqvim -i's rows as the terminal holds them, one a line.
std::string rowsof(const PtyRun& t) {
    std::string out;
    for (int r = 1; r <= harness::rows; ++r)
        out += t.written(r) + "\n";
    return out;
}

// The column after a row's last letter: combining marks have none of
// their own.
std::size_t rightedge(const std::u32string& row) {
    std::size_t last = row.find_last_not_of(U' ');
    if (last == std::u32string::npos)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(row.begin(), row.begin() + last + 1, [](char32_t c) {
            return u_charType(static_cast<UChar32>(c)) != U_NON_SPACING_MARK;
        }));
}

// Whether the rows under the grid tell the day as -d, -g -d and -H -d
// write it, each drawn as a right-to-left paragraph; and, with `edge`,
// each ending at the grid's right edge.
testing::AssertionResult tellsday(const std::vector<std::u32string>& rows, const std::string& day,
                                  bool edge) {
    std::vector<std::string> told;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"-p", "-d"}, {"-p", "-g", "-d"}, {"-p", "-H", "-d"}}) {
        args.push_back(day);
        told.push_back(trim(drawn(run(args).out, Draw::scp).at(0)));
    }
    for (std::size_t k = 0; k + told.size() <= rows.size(); ++k) {
        if (trim(rows[k]) != told[0])
            continue;
        std::size_t right = 0; // of the grid above
        for (std::size_t r = 0; r < k; ++r)
            right = std::max(right, rightedge(rows[r]));
        for (std::size_t n = 0; n < told.size(); ++n) {
            if (trim(rows[k + n]) != told[n])
                return testing::AssertionFailure() << "row " << k + n << " is not " << told[n];
            if (edge && rightedge(rows[k + n]) != right)
                return testing::AssertionFailure() << told[n] << " ends off the grid's edge";
        }
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no row tells " << told[0];
}

// -i in each mode, its rows drawn as the terminals of that mode draw them:
// the grid reads as a view's does, and the day is told under it against
// the grid's right edge (where the terminal turns a whole row around, it
// only reads right: layout's lines mode keeps a row within 80 columns).
// Left is the next day, and the rows drawn again for it read right too.
TEST(Drawn, TheInteractiveCalendarDrawsRightInEveryMode) {
    struct Case {
        std::vector<std::string> env, args;
        bool lines;
    };
    const std::string konsole = "KONSOLE_VERSION=221203";
    const std::vector<Shown> months{{1404, 3}, {1404, 4}, {1404, 5}};
    for (const Case& c : std::initializer_list<Case>{
             {{}, {"--bidi=visual"}, false},
             // VTE and mlterm are asked to leave the cells as they come.
             {{}, {"--bidi=terminal"}, false},
             {{"VTE_VERSION=7600"}, {}, false},
             {{}, {"--bidi=lines"}, true},
             {{konsole}, {}, true},
             {{"TAQVIM_BIDI=lines"}, {}, true},
             {{konsole}, {"--visual"}, false},
         }) {
        PtyRun::Options o;
        o.setup.env = quiet;
        o.setup.env.push_back("TZ=UTC");
        o.setup.env.insert(o.setup.env.end(), c.env.begin(), c.env.end());
        o.setup.args = c.args;
        o.setup.args.insert(o.setup.args.end(), {"--color=never", "-p", "-i", "1404/4/15"});
        std::string what =
            (c.env.empty() ? "" : c.env.front() + " ") + (c.args.empty() ? "" : c.args.front());
        std::vector<Draw> ways =
            c.lines ? std::vector{Draw::firststrong, Draw::konsole} : std::vector{Draw::cells};
        PtyRun t(o);
        for (const std::string day : {"1404/4/15", "1404/4/16"}) {
            ASSERT_TRUE(t.waitfor([&] { return tellsday(drawn(rowsof(t), ways[0]), day, false); }))
                << what << " " << day << "\n"
                << picture(drawn(rowsof(t), ways[0]));
            for (Draw how : ways) {
                std::vector<std::u32string> shown = drawn(rowsof(t), how);
                readgrid(shown, months, false, what + " " + day);
                EXPECT_TRUE(tellsday(shown, day, how != Draw::firststrong))
                    << what << " " << day << "\n"
                    << picture(shown);
            }
            t.type("\x1b[D");
        }
        t.type("q");
        ASSERT_TRUE(t.exited(3s)) << what;
        // The terminal's own bidi is switched off only for rows in visual
        // order (ECMA-48 BDSM), and on again at the end.
        EXPECT_EQ(t.received().find("\x1b[8l") != std::string::npos, !c.lines) << what;
        EXPECT_EQ(t.received().find("\x1b[8h") != std::string::npos, !c.lines) << what;
    }
}

// The mode a run writes in, told from its bytes on the terminal.
std::string modeof(const std::string& out) {
    if (out.find("\x1b[2 k") != std::string::npos)
        return "terminal";
    int marked = 0, unmarked = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            (line.starts_with("\u200f") ? marked : unmarked)++;
    return unmarked == 0 ? "logical" : marked == 0 ? "visual" : "lines";
}

TEST(Detection, TheEnvironmentChoosesTheModeInTheDocumentedOrder) {
    struct Case {
        std::string term;
        std::vector<std::string> env, args;
        std::string mode;
    };
    const std::string vte = "VTE_VERSION=7600", konsole = "KONSOLE_VERSION=221203";
    for (const Case& c : std::initializer_list<Case>{
             {"xterm", {}, {}, "visual"}, // unknown: most terminals draw cells as they come
             {"xterm", {"TMUX=/tmp/tmux-0/default,1,0", vte}, {}, "visual"},
             {"xterm", {"STY=1.pts-0.host", vte}, {}, "visual"},
             {"screen.xterm-256color", {vte}, {}, "visual"},
             {"tmux-256color", {konsole}, {}, "visual"},
             {"xterm-256color", {konsole}, {}, "lines"},
             {"xterm-256color", {konsole, vte}, {}, "lines"},
             {"xterm-256color", {vte}, {}, "terminal"},
             {"xterm", {"MLTERM=3.9.3"}, {}, "terminal"},
             {"linux", {}, {}, "visual"},
             {"xterm", {"XTERM_VERSION=XTerm(379)", "MLTERM="}, {}, "visual"},
             {"xterm-kitty", {"KITTY_WINDOW_ID=1"}, {}, "visual"},
             {"alacritty", {"ALACRITTY_WINDOW_ID=94"}, {}, "visual"},
             {"foot", {}, {}, "visual"},
             {"xterm-256color", {"TERM_PROGRAM=WezTerm"}, {}, "visual"},
             // TAQVIM_BIDI over the signs, the option over both.
             {"xterm", {"TAQVIM_BIDI=terminal"}, {}, "terminal"},
             {"xterm", {"TAQVIM_BIDI=lines", vte}, {}, "lines"},
             {"xterm", {"TAQVIM_BIDI=auto", vte}, {}, "terminal"},
             {"xterm", {"TAQVIM_BIDI=lines"}, {"--bidi=visual"}, "visual"},
             {"xterm", {"TAQVIM_BIDI=lines"}, {"--visual"}, "visual"},
             {"xterm", {"TAQVIM_BIDI=lines", vte}, {"--bidi=auto"}, "terminal"},
             {"xterm", {vte}, {"--bidi=lines"}, "lines"},
         }) {
        PtyRun::Options o;
        o.setup.term = c.term;
        o.setup.env = quiet;
        o.setup.env.insert(o.setup.env.end(), c.env.begin(), c.env.end());
        o.setup.args = c.args;
        o.setup.args.insert(o.setup.args.end(), {"--color=never", "-p", "1", "1404"});
        PtyRun t(o);
        ASSERT_TRUE(t.endsclean());
        EXPECT_EQ(modeof(t.received()), c.mode)
            << c.term << (c.env.empty() ? "" : " " + c.env.front()) << "\n"
            << t.screen();
    }
    // A value it does not know is said, and the signs decide. The view is
    // Persian, the messages English (the Persian warning is Speaks'), so
    // that the mode is told from the view alone.
    PtyRun::Options o;
    o.setup.env = quiet;
    o.setup.env.insert(o.setup.env.end(), {"TAQVIM_BIDI=sideways", vte, "LC_TIME=fa_IR.UTF-8",
                                           "LC_MESSAGES=", "LANGUAGE="});
    o.setup.args = {"--color=never", "1", "1404"};
    PtyRun t(o);
    ASSERT_TRUE(t.endsclean());
    EXPECT_NE(t.received().find("taqvim: warning: TAQVIM_BIDI='sideways'"), std::string::npos);
    EXPECT_EQ(modeof(t.received()), "terminal");
    // Not a terminal: logical order with marks, whatever the environment
    // says; only the option changes it.
    PipeOptions p;
    p.setup.env = quiet;
    p.setup.env.insert(p.setup.env.end(), {"TAQVIM_BIDI=visual", konsole, "TMUX=/tmp/t,1,0"});
    p.setup.args = {"-p", "1", "1404"};
    PipeRun piped = runpiped("", p);
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(modeof(piped.out), "logical");
    p.setup.args.insert(p.setup.args.begin(), "--bidi=visual");
    EXPECT_EQ(modeof(runpiped("", p).out), "visual");
}

// On a terminal a +FORMAT's line follows the bidi mode, as -d's does:
// logical with its mark for a terminal that reorders (once, however long
// the line), in visual order for one that draws cells as they come. Into a
// pipe it has no mark (Format.IntoAPipeOrAFileExactlyItsFormat).
TEST(Drawn, AFormatOnATerminalKeepsItsMark) {
    const std::string told = "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646 \u06f1\u06f4\u06f0\u06f4";
    for (auto [mode, how] : {std::pair{"terminal", Draw::scp}, std::pair{"visual", Draw::cells}}) {
        PtyRun::Options o;
        o.setup.env = quiet;
        o.setup.args = {"-p", std::string("--bidi=") + mode, "-d", "1404/1/1", "+%B %Y"};
        PtyRun t(o);
        ASSERT_TRUE(t.endsclean()) << mode;
        EXPECT_EQ(modeof(t.received()), mode);
        EXPECT_EQ(trim(drawn(rowsof(t), how).at(0)), trim(drawn(told + "\n", Draw::scp).at(0)))
            << mode << "\n"
            << t.screen();
    }
    std::string format = "+";
    for (int k = 0; k < 1500; ++k)
        format += "%B ";
    PtyRun::Options o;
    o.setup.env = quiet;
    o.setup.args = {"-p", "--bidi=terminal", "-d", "1404/1/1", format};
    PtyRun t(o);
    ASSERT_TRUE(t.endsclean());
    const std::string& out = t.received();
    std::size_t first = out.find("\u200f");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(out.find("\u200f", first + 1), std::string::npos);
    EXPECT_EQ(out.substr(first + 3, told.size() - 9), told.substr(0, told.size() - 9));
}

TEST(Detection, BidiOptionsNeverMakeAView) {
    for (std::string option : {"--visual", "--bidi=lines", "--bidi=terminal"}) {
        PipeRun r = run({option, "-d", "1404/1/1"});
        EXPECT_EQ(r.out, "Friday 1 Farvardin 1404\n") << option;
        EXPECT_EQ(run({option, "--nowruz", "1405"}).exit.code, 0) << option;
    }
    PipeRun bad = run({"--bidi=sideways", "1404"});
    EXPECT_EQ(bad.exit.code, 2);
    EXPECT_NE(bad.err.find("invalid argument 'sideways' for '--bidi'"), std::string::npos);
}

// tmux itself: taqvim run in a tmux window chooses visual by itself, and
// the cells tmux holds are the grid.
TEST(Tmux, HoldsTheGridThatTaqvimDrawsForIt) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("taqvim-tmux-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string socket = (dir / "socket").string();
    std::string tmux =
        "env -i PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=xterm tmux -u -f /dev/null -S '" + socket +
        "' ";
    std::string inner = "LANG= LC_ALL= TAQVIM_BIDI= '" + std::string(TAQVIM_BINARY) +
                        "' --color=never -p -3 1 1405; sleep 30";
    shell(tmux + "new-session -d -x 80 -y 30 \"" + inner + "\" 2>&1");
    std::string screen;
    for (int tries = 0; tries < 50; ++tries) {
        std::this_thread::sleep_for(100ms);
        screen = shell(tmux + "capture-pane -p -t 0 2>&1");
        if (screen.find("\u06f3\u06f0") != std::string::npos) // the 30th: the grid is there
            break;
    }
    shell(tmux + "kill-server 2>&1");
    std::filesystem::remove_all(dir);
    // The pane's trailing empty rows go.
    while (screen.ends_with("\n\n"))
        screen.pop_back();
    readgrid(drawn(screen, Draw::cells), {{1404, 12}, {1405, 1}, {1405, 2}}, false, "tmux");
}

} // namespace
