#include "console/screen.h"

#include "console/console.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace console {

namespace {

using Name = Key::Name;

constexpr char esc = 0x1b;

Key named(Name n) {
    return Key{n, 0};
}

// The final byte of CSI or SS3, with the first parameter of CSI's.
Key sequence(char final, int parameter) {
    switch (final) {
    case 'A':
        return named(Name::up);
    case 'B':
        return named(Name::down);
    case 'C':
        return named(Name::right);
    case 'D':
        return named(Name::left);
    case 'H':
        return named(Name::home);
    case 'F':
        return named(Name::end);
    case '~':
        switch (parameter) {
        case 1: // VT220's Find, and Home where it is kept
        case 7: // rxvt
            return named(Name::home);
        case 4: // VT220's Select, and End
        case 8:
            return named(Name::end);
        case 5:
            return named(Name::pageup);
        case 6:
            return named(Name::pagedown);
        }
        break;
    }
    return named(Name::unknown);
}

// One UTF-8 character, or nothing.
Key character(std::string_view b) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    unsigned lead = byte(0);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
    if (length == 0 || b.size() != length)
        return named(Name::unknown);
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return named(Name::unknown);
        c = (c << 6) | (byte(k) & 0x3Fu);
    }
    if (c < 0x20 || c == 0x7f)
        return named(Name::unknown);
    return Key{Name::character, c};
}

} // namespace

Key decodekey(std::string_view b) {
    if (b.empty())
        return named(Name::unknown);
    if (b.size() == 1) {
        switch (b[0]) {
        case esc:
            return named(Name::escape);
        case 0x03:
            return named(Name::interrupt);
        case 0x1a:
            return named(Name::suspend);
        case '\r':
        case '\n':
            return named(Name::enter);
        case 0x7f:
        case 0x08:
            return named(Name::backspace);
        }
    }
    if (b[0] != esc)
        return character(b);
    if (b.size() >= 3 && b[1] == 'O') // SS3, modifiers maybe before the final
        return sequence(b.back(), 0);
    if (b.size() >= 3 && b[1] == '[' && b[2] != '[') {
        int parameter = 0;
        for (std::size_t k = 2; k < b.size() && b[k] >= '0' && b[k] <= '9'; ++k)
            parameter = std::min(1000, parameter * 10 + (b[k] - '0'));
        return sequence(b.back(), parameter);
    }
    return named(Name::unknown); // Alt with a key, the Linux console's F1-F5
}

std::unique_ptr<Screen> Screen::open(Colour colour, bool visualorder, Unopened& why) {
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && fd <= 2) { // never in the place of a standard stream
        int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        fd = high;
    }
    why = Unopened::noterminal;
    if (fd < 0)
        return nullptr;
    if (!::isatty(fd)) {
        ::close(fd);
        return nullptr;
    }
    Terminfo info(fd);
    if (!info.canplace()) {
        why = Unopened::nocursor;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<Screen>(new Screen(fd, info, colour, visualorder));
}

namespace {

// Turning a terminal's own bidi off, and on again:
//   CSI 8 l / CSI 8 h   ECMA-48's BDSM, explicit and implicit (VTE)
//   OSC 5379 ; use_ctl=false / true BEL   mlterm's setting of the same
std::string bidioff(bool visualorder) {
    if (!visualorder)
        return "";
    std::string off = "\x1b[8l";
    if (std::getenv("MLTERM") != nullptr)
        off += "\x1b]5379;use_ctl=false\x07";
    return off;
}

std::string bidion(bool visualorder) {
    if (!visualorder)
        return "";
    std::string on = "\x1b[8h";
    if (std::getenv("MLTERM") != nullptr)
        on += "\x1b]5379;use_ctl=true\x07";
    return on;
}

} // namespace

Screen::Screen(int fd, const Terminfo& info, Colour colour, bool visualorder)
    : tty_{fd}, fd_(fd), info_(info), wait_(fd, info.enterscreen() + bidioff(visualorder),
                                            bidion(visualorder) + info.leavescreen()),
      out_(fd) {
    looks_ = info_.looks();
    const char* nocolour = std::getenv("NO_COLOR");
    if (colour == Colour::never ||
        (colour == Colour::automatic && nocolour != nullptr && *nocolour != '\0'))
        looks_ &= ~static_cast<unsigned>(Look::red | Look::dim);
    readsize();
}

Screen::~Screen() = default;

Screen::Descriptor::~Descriptor() {
    ::close(fd);
}

unsigned Screen::looks() const {
    return looks_;
}

void Screen::readsize() {
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
    }
    next_.assign(static_cast<std::size_t>(rows_), {});
    shown_.assign(static_cast<std::size_t>(rows_), {});
    whole_ = true;
}

Key Screen::readkey() {
    int first = wait_.readkey();
    if (first == KeyWait::woken) {
        readsize();
        return named(Name::resized);
    }
    if (first < 0)
        return named(Name::ended);
    return decodekey(wait_.lastkey());
}

void Screen::put(int row, std::string_view text, unsigned looks) {
    if (row < 1 || row > rows_ || text.empty())
        return;
    std::string& r = next_[static_cast<std::size_t>(row - 1)];
    r += static_cast<char>(looks & looks_);
    r += text;
    r += '\0';
}

void Screen::show() {
    if (whole_)
        info_.clear(out_);
    for (std::size_t k = 0; k < next_.size(); ++k) {
        const std::string& row = next_[k];
        if (!whole_ && row == shown_[k])
            continue;
        if (whole_ && row.empty())
            continue; // cleared already
        info_.moveto(out_, 1, static_cast<short>(k + 1));
        // Cleared first, from column 1: a row as wide as the window
        // leaves the cursor on its last cell, which clearing after it
        // would erase.
        info_.clearline(out_);
        std::string_view rest = row;
        while (!rest.empty()) {
            unsigned looks = static_cast<unsigned char>(rest[0]);
            std::size_t end = rest.find('\0', 1);
            std::string_view text = rest.substr(1, end - 1);
            info_.begin(out_, looks);
            out_.append(text);
            info_.end(out_, looks);
            rest.remove_prefix(end + 1);
        }
    }
    out_.flush();
    whole_ = false;
    shown_.swap(next_);
    for (std::string& row : next_)
        row.clear();
}

} // namespace console
