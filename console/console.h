// The text console, as the rest of the program sees it: console::out for
// text, clrscr and gotoxy for the screen, write for text that has a look
// (standout, red, cyan, dim, underline, bold), readnumber for the one number typed, getch
// for the one key at the end.
//
// Text goes to standard output through a buffer of fixed size, written
// when it is full and at each flush: before input is read, before the key
// wait, before a message and at the end. Screen control
// goes to the terminal: through standard output when that is a terminal,
// else (for the interactive screen only) through /dev/tty when it opens,
// else nowhere, so no control byte ever reaches a file or a pipe.
//
// A failed write of standard output is reported on standard error as
// "taqvim: write error: REASON" (or in the words sayfailures gives) and
// makes the exit status 1: finish returns it, and a flush before input
// ends the program there with it, since nothing typed after lost output
// could be shown.
#pragma once

#include "console/reading.h"
#include "console/sink.h"

#include <string>
#include <string_view>

namespace console {

enum class Mode {
    screen, // the interactive screen: control through /dev/tty if need be
    text,   // text, with looks only as setlooks allows
};

// Holds the terminal for the program, and writes out what is left when it
// goes. One per program, for the whole of main.
class Session {
  public:
    explicit Session(Mode mode);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Standard output's text, inserted in order: strings, characters and whole
// numbers in decimal. The console's own, not std::cout: the C++ streams'
// start-up alone costs more than laying out a whole year.
class Text {
  public:
    Text& operator<<(std::string_view s);
    Text& operator<<(const char* s) { return *this << std::string_view(s); }
    Text& operator<<(char c) { return *this << std::string_view(&c, 1); }
    Text& operator<<(long n);
    Text& operator<<(int n) { return *this << static_cast<long>(n); }
};
extern Text out;

void clrscr();                     // blank screen, cursor at column 1, row 1
void gotoxy(short col, short row); // next text starts there; both from 1
void freshline();                  // cursor to column 1 of the next line, scrolling at the bottom

// How text may look besides plain; a terminal shows what it can of each.
enum Look : unsigned {
    standout = 1u << 0,
    red = 1u << 1, // bold where the terminal has no colours
    dim = 1u << 2,
    underline = 1u << 3,
    bold = 1u << 4, // where there are no colours, as red is
    cyan = 1u << 5, // dim where the terminal has fewer than 8 colours
};

enum class Colour {
    automatic, // looks on a terminal only; a non-empty NO_COLOR takes red, cyan and dim away
    never,     // plain text everywhere
    always,    // looks in pipes and files too, in TERM's words or ECMA-48's
};

// Decides, for a text session, which looks write() shows. Until it is
// called: those of a terminal on standard output, as for automatic.
void setlooks(Colour when);
unsigned looks(); // the Look bits write() shows; 0 when it writes plain text

// Writes text to standard output with the looks asked for, as far as they
// are shown, and plainly otherwise.
void write(std::string_view text, unsigned looks);

// Output in a right-to-left language: on a terminal that has a terminfo
// description (other than dumb), the whole output is wrapped in ECMA-48's
// SELECT PRESENTATION DIRECTIONS (SCP) for right to left, which VTE lays
// out by, and which other terminals ignore.
void righttoleft();

bool outputisterminal();

// Writes a whole message (every line of it) to standard error in one
// write(2), so that the messages of parallel jobs never mix within one,
// once standard output's text so far is out, so that the message stands
// in its place where both go to one file.
void complain(std::string_view message);
// Whether standard error is a terminal.
bool erroristerminal();
// A right-to-left message in logical order as complain() should get it
// for a terminal that reorders (VTE, mlterm): on a terminal standard
// error, framed so that the terminal takes its lines right to left for
// the message's length (ECMA-48 SCP); elsewhere as it is.
std::string framedrighttoleft(std::string_view message);

// What the console says when output or memory fails, in the program's
// words: `writefailed` is given the errno of a failed write of standard
// output and says so on standard error (it may allocate); `outofmemory`
// is the whole message, written as it is, since nothing can be made then.
// Until they are given, and where one is not, the console says them in
// English itself.
struct Failures {
    void (*writefailed)(int err) = nullptr;
    std::string_view outofmemory;
};
void sayfailures(const Failures& failures);

// The whole number typed on standard input: decimal digits (digits.h) with
// an optional sign, after any blanks and empty lines; the rest of its line
// is consumed. Saturated at the 16-bit bounds, never wrapped.
Reading readnumber();

// Waits for one key and returns its first byte, without echo. On a
// terminal, read from the terminal itself; otherwise the next byte of
// standard input. -1 when input has ended, which ends the wait at once.
int getch();

// For output that comes a line at a time: on a terminal what has gathered
// goes out now, elsewhere once the buffer is full. False once standard
// output has failed (finish then says why).
bool drain();

// Standard output's own buffer, for text composed in place (sink.h): what
// is written there stands in order with the rest.
Sink& outputsink();

// For std::set_new_handler: what was written goes out, standard error
// says "taqvim: memory exhausted" (or sayfailures' words), and the program
// ends with status 1.
[[noreturn]] void outofmemory();

// Writes out what is left. Returns the exit status: 0, or 1 after telling
// standard error that standard output could not be written.
int finish();

} // namespace console
