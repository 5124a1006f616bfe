// Clearing the screen, placing the cursor and standing text out, in the
// terminal's own terms from its terminfo description. Where TERM is unset
// or names no known terminal, the ECMA-48 sequences that nearly every terminal speaks stand
// in; a described terminal that lacks a capability gets no sequence for it.
// Which bytes each capability sends is settled once, when the object is
// made; sending one is then appending them.
#pragma once

#include "console/console.h"
#include "console/sink.h"

#include <array>
#include <cstddef>
#include <string>

namespace console {

class Terminfo {
  public:
    // Looks up the description for the terminal open on fd.
    explicit Terminfo(int fd);
    // No description: ECMA-48's plain sequences alone, as for a pipe or a
    // file, where a terminal's own strings (charset switches, padding)
    // would only show as noise in a pager.
    Terminfo();

    void clear(Sink& out) const;
    void moveto(Sink& out, short col, short row) const; // from 1, column first
    void freshline(Sink& out) const;                    // column 1 of the next line

    unsigned looks() const; // the Look bits this terminal can show
    // Turns looks on, and off again after the text; those the terminal
    // cannot show are left out.
    void begin(Sink& out, unsigned looks) const;
    void end(Sink& out, unsigned looks) const;
    bool described() const; // a terminfo description was found

    // For a full-screen program: what takes the terminal to its alternate
    // screen with the cursor hidden, and what brings back the screen and
    // the cursor as they were.
    std::string enterscreen() const;
    std::string leavescreen() const;
    void clearline(Sink& out) const; // from the cursor to the end of its line
    bool canplace() const;           // the cursor can be put anywhere (moveto works)

  private:
    static constexpr std::size_t capabilities = 17; // the rows of terminfo.cpp's table
    // Each capability's bytes, by its row; an absent one sends none. The
    // cursor address is kept as terminfo wrote it, for tiparm to fill in.
    std::array<std::string, capabilities> caps_;
    unsigned looks_ = 0;
    bool canplace_ = true;
    bool described_ = false;
    const void* description_ = nullptr; // terminfo's, once read
};

} // namespace console
