#include "console/terminfo.h"

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <term.h>

#ifdef TAQVIM_LOAD_TINFO
#include <dlfcn.h>
#endif

namespace console {

namespace {

// The capabilities used, each named here once: its terminfo name and the
// ECMA-48 sequence that stands in for it where the terminal has no
// description, with its long name and what it does. The cursor address
// has parameters in ECMA-48 too (CUP: CSI row ; column H, from 1), and
// moveto writes that out itself.
struct Capability {
    const char* name;
    std::string_view ecma;
    int colour = -1; // setaf's colour number, for a row of setaf
};
constexpr Capability table[] = {
    {"clear", "\x1b[H\x1b[2J"}, // clear_screen: blank the screen, cursor home (CUP, ED 2)
    {"cup", ""},                // cursor_address: to (row, column), from 0
    {"cr", "\r"},               // carriage_return: cursor to column 1
    {"ind", "\n"},              // scroll_forward: down a line, scrolling at the bottom (LF)
    {"smso", "\x1b[7m"},        // enter_standout_mode (SGR 7, negative image)
    {"rmso", "\x1b[27m"},       // exit_standout_mode (SGR 27, positive image)
    {"setaf", "\x1b[31m", 1},   // set_a_foreground 1, red where colors >= 8; else bold (SGR 31)
    {"setaf", "\x1b[36m", 6},   // set_a_foreground 6, cyan where colors >= 8; else dim (SGR 36)
    {"dim", "\x1b[2m"},         // enter_dim_mode (SGR 2, faint)
    {"smul", "\x1b[4m"},        // enter_underline_mode (SGR 4)
    {"bold", "\x1b[1m"},        // enter_bold_mode (SGR 1)
    {"sgr0", "\x1b[m"},         // exit_attribute_mode: every look off (SGR 0)
    {"el", "\x1b[K"},           // clr_eol: clear to the end of the line (EL)
    {"smcup", "\x1b[?1049h"},   // enter_ca_mode: xterm's alternate screen, the cursor saved
    {"rmcup", "\x1b[?1049l"},   // exit_ca_mode: the screen and the cursor as before smcup
    {"civis", "\x1b[?25l"},     // cursor_invisible (DEC's text cursor off)
    {"cnorm", "\x1b[?25h"},     // cursor_normal
};

constexpr int colourred = 1, colourcyan = 6; // setaf's colour numbers
constexpr int fewestcolours = 8;             // colors enough for setaf 1 and 6 to be colours

// A capability's row, by its terminfo name (and setaf's by its colour): a
// name not in the table does not compile.
consteval std::size_t cap(std::string_view name, int colour = -1) {
    for (std::size_t k = 0; k < std::size(table); ++k)
        if (table[k].name == name && table[k].colour == colour)
            return k;
    throw "no such capability in the table";
}

// Each colour, and the look that stands in for it on a terminal of fewer
// colours: red days still stand out in bold, and a second row is told
// apart by dim, where the terminal draws it.
struct ColourCap {
    std::size_t colour, otherwise;
};
constexpr ColourCap colourcaps[] = {{cap("setaf", colourred), cap("bold")},
                                    {cap("setaf", colourcyan), cap("dim")}};

// The looks, in the order begin turns them on, each with its capability.
struct LookCap {
    unsigned look;
    std::size_t cap;
};
constexpr LookCap lookcaps[] = {
    {Look::standout, cap("smso")},          {Look::red, cap("setaf", colourred)},
    {Look::cyan, cap("setaf", colourcyan)}, {Look::dim, cap("dim")},
    {Look::underline, cap("smul")},         {Look::bold, cap("bold")},
};

// What is turned on must be turned off again, so each of these comes with
// its other half or not at all: standout that could not be ended would run
// on to the end, a cursor that could not be shown again must not be
// hidden, and a new line is both its moves.
constexpr std::size_t pairs[][2] = {{cap("smso"), cap("rmso")},
                                    {cap("civis"), cap("cnorm")},
                                    {cap("smcup"), cap("rmcup")},
                                    {cap("cr"), cap("ind")}};

// The terminfo library's functions. A static program links them in; the
// packaged one loads libtinfo.so.6 when a run first asks for a terminal's
// description: a library bound at start costs every run more than its
// whole work (HACKING.md), and Debian wants ncurses shared, not copied in.
// A library that cannot be loaded is a terminal without a description.
struct Library {
    decltype(&::setupterm) setupterm;
    decltype(&::tigetstr) tigetstr;
    decltype(&::tigetnum) tigetnum;
    decltype(&::tiparm) tiparm;
    decltype(&::tputs) tputs;
    TERMINAL** current; // cur_term, the description setupterm last read
};

const Library* library() {
#ifdef TAQVIM_LOAD_TINFO
    static const Library* loaded = []() -> const Library* {
        void* so = ::dlopen("libtinfo.so.6", RTLD_NOW | RTLD_LOCAL);
        if (so == nullptr)
            return nullptr;
        static Library l{};
        bool found = true;
        auto take = [&](auto& to, const char* name) {
            void* f = ::dlsym(so, name);
            found &= f != nullptr;
            std::memcpy(&to, &f, sizeof to); // a function's address, as dlsym gives it
        };
        take(l.setupterm, "setupterm");
        take(l.tigetstr, "tigetstr");
        take(l.tigetnum, "tigetnum");
        take(l.tiparm, "tiparm");
        take(l.tputs, "tputs");
        take(l.current, "cur_term");
        return found ? &l : nullptr;
    }();
    return loaded;
#else
    static const Library l{&::setupterm, &::tigetstr, &::tigetnum,
                           &::tiparm,    &::tputs,    &::cur_term};
    return &l;
#endif
}

const char* stringcap(const Library& tinfo, const char* name) {
    const char* s = tinfo.tigetstr(name);
    // tigetstr returns (char*)-1 for a name that is no string capability.
    return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// Whether a parameterised string asks for at most the first `given`
// parameters and no string ones. tiparm reads as many arguments as the
// string names, and terminfo comes from files anyone can write (TERMINFO,
// ~/.terminfo), so a crafted %p5 or %s would read our stack or follow a
// stray pointer. Odd strings that merely look suspicious are refused too:
// the capability is then treated as absent, which costs only looks.
bool safeparams(const char* s, int given) {
    for (const char* p = s; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        char c = *++p;
        switch (c) {
        case '\0':
            return true;
        case '%':
            break;
        case 'p':
            if (p[1] < '1' || p[1] > '0' + given)
                return false;
            ++p;
            break;
        case 'P': // %Px and %gx name a variable
        case 'g':
            if (*++p == '\0')
                return true;
            break;
        case '\'': // %'c': a character constant
            while (*++p != '\0' && *p != '\'') {
            }
            if (*p == '\0')
                return true;
            break;
        case '{': // %{nn}: an integer constant
            while (*++p != '\0' && *p != '}') {
            }
            if (*p == '\0')
                return true;
            break;
        default: {
            // printf-like: [:][flags][width][.precision] then the conversion.
            const char* q = p;
            while (*q != '\0' && std::strchr(":-+# .0123456789", *q) != nullptr)
                ++q;
            if (*q == 's' || *q == 'l')
                return false;
            p = q - 1; // the conversion, or a new %, is read next
        }
        }
    }
    return true;
}

// tputs hands its bytes one at a time to a plain C function, which takes
// no context: where they gather can be told to it only through here.
std::string* gathered = nullptr;
int putbyte(int c) {
    gathered->push_back(static_cast<char>(c));
    return c;
}

// A capability's bytes as tputs sends them, padding and delays expanded;
// none for one that is absent.
std::string expanded(const Library& tinfo, const char* s) {
    std::string bytes;
    if (s == nullptr)
        return bytes;
    gathered = &bytes;
    tinfo.tputs(s, 1, putbyte);
    gathered = nullptr;
    return bytes;
}

} // namespace

Terminfo::Terminfo() {
    static_assert(std::size(table) == capabilities);
    for (std::size_t k = 0; k < capabilities; ++k)
        caps_[k] = table[k].ecma;
    for (LookCap l : lookcaps)
        looks_ |= l.look;
}

Terminfo::Terminfo(int fd) : Terminfo() {
    const Library* tinfo = library();
    int status = 0;
    // status is passed so that setupterm reports a failure to us instead
    // of printing to the terminal and exiting.
    if (tinfo == nullptr || tinfo->setupterm(nullptr, fd, &status) != 0)
        return;
    described_ = true;
    // Held for the whole run: the cursor's moves are made from it at each
    // call, and a leak checker sees it is ours.
    description_ = *tinfo->current;
    std::array<const char*, capabilities> s; // terminfo's, null where it has none
    for (std::size_t k = 0; k < capabilities; ++k)
        s[k] = stringcap(*tinfo, table[k].name);

    if (s[cap("cup")] != nullptr && !safeparams(s[cap("cup")], 2))
        s[cap("cup")] = nullptr;
    for (auto [on, off] : pairs)
        if (s[on] == nullptr || s[off] == nullptr)
            s[on] = s[off] = nullptr;
    // The colours, dim, underline and bold end only with sgr0, and without
    // it would run on to the end.
    bool ending = s[cap("sgr0")] != nullptr;
    if (!ending)
        s[cap("dim")] = s[cap("smul")] = s[cap("bold")] = nullptr;
    bool colours = tinfo->tigetnum("colors") >= fewestcolours;
    // tiparm's result lasts only until its next call: each colour is kept
    // here until it has been expanded below.
    std::array<std::string, std::size(colourcaps)> made;
    for (std::size_t k = 0; k < std::size(colourcaps); ++k) {
        const char*& c = s[colourcaps[k].colour];
        if (!ending) {
            c = nullptr;
        } else if (c != nullptr && colours && safeparams(c, 1)) {
            int number = table[colourcaps[k].colour].colour;
            const char* bytes = tinfo->tiparm(c, number, 0, 0, 0, 0, 0, 0, 0, 0);
            made[k] = bytes != nullptr ? bytes : "";
            c = made[k].c_str();
        } else {
            c = s[colourcaps[k].otherwise];
        }
        if (c != nullptr && *c == '\0')
            c = nullptr; // a colour is made here, and one that came out as nothing is none
    }
    // Without a screen of its own to leave, the program's is at least not
    // left behind.
    if (s[cap("rmcup")] == nullptr)
        s[cap("rmcup")] = s[cap("clear")];

    canplace_ = s[cap("cup")] != nullptr;
    looks_ = 0;
    for (LookCap l : lookcaps)
        if (s[l.cap] != nullptr)
            looks_ |= l.look;
    for (std::size_t k = 0; k < capabilities; ++k)
        caps_[k] = k == cap("cup") ? std::string(canplace_ ? s[k] : "") : expanded(*tinfo, s[k]);
}

void Terminfo::clear(Sink& out) const {
    out.append(caps_[cap("clear")]);
}

void Terminfo::moveto(Sink& out, short col, short row) const {
    // The one capability with parameters, and so the one still made at
    // each call: in terminfo's words, or ECMA-48's CUP.
    if (!described_) {
        std::string seq = "\x1b[";
        seq += std::to_string(row);
        seq += ';';
        seq += std::to_string(col);
        seq += 'H';
        out.append(seq);
    } else if (canplace_) {
        const Library& tinfo = *library();
        // All nine, so that even a string we let through can read no
        // argument we did not pass.
        out.append(expanded(
            tinfo, tinfo.tiparm(caps_[cap("cup")].c_str(), row - 1, col - 1, 0, 0, 0, 0, 0, 0, 0)));
    }
}

void Terminfo::freshline(Sink& out) const {
    out.append(caps_[cap("cr")]);
    out.append(caps_[cap("ind")]);
}

unsigned Terminfo::looks() const {
    return looks_;
}

void Terminfo::begin(Sink& out, unsigned looks) const {
    for (LookCap l : lookcaps)
        if (looks & looks_ & l.look)
            out.append(caps_[l.cap]);
}

void Terminfo::end(Sink& out, unsigned looks) const {
    looks &= looks_;
    if (looks == 0)
        return;
    // Standout alone ends with its own word; anything else with sgr0.
    out.append(caps_[looks == Look::standout ? cap("rmso") : cap("sgr0")]);
}

bool Terminfo::described() const {
    return described_;
}

std::string Terminfo::enterscreen() const {
    return caps_[cap("smcup")] + caps_[cap("civis")];
}

std::string Terminfo::leavescreen() const {
    return caps_[cap("cnorm")] + caps_[cap("rmcup")];
}

bool Terminfo::canplace() const {
    return canplace_;
}

void Terminfo::clearline(Sink& out) const {
    out.append(caps_[cap("el")]);
}

} // namespace console
