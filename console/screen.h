// The terminal as a full-screen program holds it: its own screen (the
// alternate one, cursor hidden), keys read whole and named, the window's
// size, and frames drawn a row at a time, each in one write of the rows
// that changed. It is /dev/tty, so that standard input and output stay
// free for a script. While a Screen lives, every way out (its end, a
// fatal signal, a stop) leaves the screen and the terminal's settings as
// they were (keywait.h); a continue in the foreground takes them up again.
#pragma once

#include "console/console.h"
#include "console/keywait.h"
#include "console/sink.h"
#include "console/terminfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace console {

struct Key {
    enum class Name {
        character, // ch
        up,
        down,
        left,
        right,
        pageup,
        pagedown,
        home,
        end,
        enter,
        escape,
        interrupt, // Ctrl-C
        suspend,   // Ctrl-Z
        backspace,
        unknown, // any other key
        resized, // the window changed, or the screen came back after a stop
        ended,   // the terminal can no longer be read
    };
    Name name = Name::unknown;
    char32_t ch = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

// The key a terminal sent as these bytes: xterm's, VT220's, rxvt's and the
// Linux console's sequences for the keys named, modifiers ignored; one
// UTF-8 character is a character.
Key decodekey(std::string_view bytes);

class Screen {
  public:
    // Why a screen could not be had, for the program to say.
    enum class Unopened {
        noterminal, // /dev/tty cannot be opened or is no terminal
        nocursor,   // the terminal cannot place the cursor
    };
    // The controlling terminal, taken; nothing when /dev/tty cannot be
    // opened or is no terminal, or the terminal cannot place the cursor
    // (`why` then says which). Red and dim are shown as `colour` says
    // (never: not at all; automatic: unless NO_COLOR is set); standout and
    // underline always, as they carry meaning. With `visualorder` the
    // program puts right-to-left text in the order it is drawn, and
    // terminals that would reorder it again are asked not to while the
    // screen is held.
    static std::unique_ptr<Screen> open(Colour colour, bool visualorder, Unopened& why);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    unsigned looks() const; // the Look bits it can show

    // Waits for a key. On Name::resized the size has been read again and
    // the next show draws every row.
    Key readkey();
    std::string_view lastkey() const { return wait_.lastkey(); } // its bytes

    // The next frame, a row at a time from 1: text with its looks,
    // appended to what the row has. Rows not put are blank.
    void put(int row, std::string_view text, unsigned looks = 0);
    // Draws the frame in one write of the rows that differ from those
    // shown, and starts the next one.
    void show();
    // The next show draws every row: something else may have written on
    // the terminal (a warning on standard error).
    void invalidate() { whole_ = true; }

  private:
    Screen(int fd, const Terminfo& info, Colour colour, bool visualorder);
    void readsize();
    // Declared first, so that it is closed last, once the mode is given back.
    struct Descriptor {
        int fd;
        ~Descriptor();
    } tty_;
    int fd_;
    Terminfo info_;
    KeyWait wait_;
    Sink out_;
    int rows_ = 24, cols_ = 80;
    unsigned looks_ = 0;
    bool whole_ = true; // the next show writes every row
    // Each row as pieces: a byte of looks, the text, a NUL.
    std::vector<std::string> next_, shown_;
};

} // namespace console
