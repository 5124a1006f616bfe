// The text console, as the rest of the program sees it: std::cout for text,
// clrscr and gotoxy for the screen, readnumber for the one number typed,
// getch for the one key at the end.
//
// Text goes to standard output, buffered and written whole at each flush:
// before input is read, before the key wait and at the end. Screen control
// goes to the terminal: through standard output when that is a terminal,
// else through /dev/tty when it opens, else nowhere, so no control byte
// ever reaches a file or a pipe.
#pragma once

#include "console/reader.h"

namespace console {

// Takes over std::cout and finds the terminal. Call once, first.
void open();

void clrscr();                     // blank screen, cursor at column 1, row 1
void gotoxy(short col, short row); // next text starts there; both from 1

// The whole number typed on standard input, as described in reader.h.
Reading readnumber();

// Waits for one key and returns its first byte, without echo. On a
// terminal, read from the terminal itself; otherwise the next byte of
// standard input. -1 when input has ended, which ends the wait at once.
int getch();

// Writes out what is left. Returns the exit status: 0, or 1 after telling
// standard error that standard output could not be written.
int finish();

} // namespace console
