// Outside text as messages quote it: a table of pieces and what a message
// shows of each, so that no byte of them can act on a terminal; and bash,
// reading each whole quoted form back, gets the same bytes.

#include "console/quote.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Case {
    std::string text, quoted;
};

std::string times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string a64(64, 'a');
const std::string ellipsis = "\u2026";

const Case whole[] = {
    {"", "''"},
    {"1405", "'1405'"},
    {"not a date", "'not a date'"},
    {"a\\b", "'a\\b'"}, // a backslash alone reads back as itself
    {"\u0641\u0631\u0648\u0631\u062f\u06cc\u0646", "'\u0641\u0631\u0648\u0631\u062f\u06cc\u0646'"},
    {"\U0001F600 \u00a0", "'\U0001F600 \u00a0'"},
    {"it's", "$'it\\'s'"},
    {"\x1b]0;owned\a", "$'\\033]0;owned\\a'"},
    {"\x1b[6n", "$'\\033[6n'"},
    {"\a\b\t\n\v\f\r", "$'\\a\\b\\t\\n\\v\\f\\r'"},
    {"\x01\x1f\x7f", "$'\\001\\037\\177'"},
    {"a\\b\x1b", "$'a\\\\b\\033'"},
    {"\u009b6n", "$'\\302\\2336n'"}, // CSI as a character
    {"\x9b"
     "6n",
     "$'\\2336n'"},                                          // CSI as a raw byte
    {"\u0080\u009f\u00a0", "$'\\302\\200\\302\\237\u00a0'"}, // C1's bounds; NBSP is shown
    {"\xc3(", "$'\\303('"},                                  // a lead byte with no follower
    {"\xc0\x80", "$'\\300\\200'"},                           // overlong
    {"\xed\xa0\x80", "$'\\355\\240\\200'"},                  // a surrogate
    {"\xf4\x90\x80\x80", "$'\\364\\220\\200\\200'"},         // past U+10FFFF
    {"\xe2\x80", "$'\\342\\200'"},                           // cut short
    {"a\u202eb", "$'a\\u202Eb'"},
    {"\u061c\u200e\u200f\u202a\u202e\u2066\u2069",
     "$'\\u061C\\u200E\\u200F\\u202A\\u202E\\u2066\\u2069'"},
    {"\ufeff1404\u200b\u200c\u200d\u2060\u2064", // there, unseen
     "$'\\uFEFF1404\\u200B\\u200C\\u200D\\u2060\\u2064'"},
    {"\u2065\u206a\u2029\ufefe", "'\u2065\u206a\u2029\ufefe'"}, // next to them, not them
    {a64, "'" + a64 + "'"},
};

TEST(Quote, EscapesWhatATerminalWouldActOn) {
    for (const Case& c : whole)
        EXPECT_EQ(console::quote(c.text), c.quoted) << c.text;
    EXPECT_EQ(console::quote(std::string("\0", 1)), "$'\\000'");
}

TEST(Quote, ALongPieceIsCutAtItsSixtyFourthCharacterButAFileNameIsNot) {
    const Case cut[] = {
        {a64 + "b", "'" + a64 + ellipsis + "'"},
        {std::string(100, 'x') + "\x1b", "'" + std::string(64, 'x') + ellipsis + "'"},
        {std::string(63, 'x') + "\x1b" + "yz",
         "$'" + std::string(63, 'x') + "\\033" + ellipsis + "'"},
        {std::string(70, '\x9b'), "$'" + times(64, "\\233") + ellipsis + "'"},
        {times(70, "\u0641"), "'" + times(64, "\u0641") + ellipsis + "'"},
        {times(65, "\u200f"), "$'" + times(64, "\\u200F") + ellipsis + "'"},
    };
    for (const Case& c : cut)
        EXPECT_EQ(console::quote(c.text), c.quoted) << c.text;
    std::string name = times(100, "dir/") + "\x1b";
    EXPECT_EQ(console::quotename(name), "$'" + times(100, "dir/") + "\\033'");
    EXPECT_EQ(console::quotename(a64 + a64), a64 + a64);
    EXPECT_EQ(console::quotename("my dates.txt"), "my dates.txt");
    EXPECT_EQ(console::quotename(""), "''");
}

// What bash makes of a quoted piece, as a word of its command line.
std::string bashreads(const std::string& quoted) {
    int out[2];
    if (::pipe(out) != 0)
        return "(no pipe)";
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::setenv("LC_ALL", "C.UTF-8", 1); // bash writes the characters it is given by code in this
        std::string script = "printf %s " + quoted;
        ::execlp("bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(out[1]);
    std::string got;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return got;
}

TEST(Quote, AShellReadsTheQuotedFormBackAsTheSameBytes) {
    for (const Case& c : whole)
        EXPECT_EQ(bashreads(console::quote(c.text)), c.text) << c.quoted;
}

} // namespace
