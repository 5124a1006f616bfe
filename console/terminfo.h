// Clearing the screen, placing the cursor and standing text out, in the
// terminal's own terms from its terminfo description. Where TERM is unset
// or names no known terminal, the ECMA-48 sequences that nearly every terminal speaks stand
// in; a described terminal that lacks a capability gets no sequence for it.
#pragma once

#include "console/sink.h"

namespace console {

class Terminfo {
  public:
    // Looks up the description for the terminal open on fd.
    explicit Terminfo(int fd);

    void clear(Sink& out) const;
    void moveto(Sink& out, short col, short row) const; // from 1, column first
    void standout(Sink& out, bool on) const;            // nothing where it has none
    void freshline(Sink& out) const;                    // column 1 of the next line

  private:
    const char* clear_ = nullptr;
    const char* cup_ = nullptr;
    const char* cr_ = nullptr;
    const char* ind_ = nullptr;
    const char* smso_ = nullptr;
    const char* rmso_ = nullptr;
    bool described_ = false;
};

} // namespace console
