// Outside text (arguments, lines of files, file names, environment values)
// as a message repeats it: nothing in it can act on the terminal that
// shows the message, and a shell reads it back as the same bytes.
//
// A piece with nothing to escape is written as 'piece', as GNU tools say
// it. Any other is written whole as $'piece', with \a \b \t \n \v \f \r
// \\ and \', \NNN (octal, three digits, a byte at a time) for the other
// C0 controls, DEL, the C1 controls (as characters or as raw bytes) and
// bytes that are not UTF-8, and \uHHHH for the controls of text direction
// (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069), which would
// reorder the rest of the line, and for the characters that show nothing
// (U+200B..U+200D, U+2060..U+2064, U+FEFF).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// A piece longer than this many characters is cut there, and its cut
// shown with U+2026; a byte that is not UTF-8 counts as one character.
inline constexpr std::size_t quotedlength = 64;

std::string quote(std::string_view text);

// Whether text is UTF-8 that a terminal only shows, as it stands in a
// line of its own: no byte that is not UTF-8, no control character (C0,
// DEL, C1) for it to act on, no embedding, override or isolate to reorder
// what follows it (U+202A..U+202E, U+2066..U+2069), no character that is
// there unseen (U+200B, U+2060..U+2064, U+FEFF), and something to see
// beyond blanks, joiners and marks of direction.
bool showable(std::string_view text);

// A file's name, as it begins a message ("taqvim: NAME:LINE: ..."): as it
// stands when nothing in it needs escaping, else as quote() writes it, and
// never cut, since part of a name may name another file; an empty one as ''.
std::string quotename(std::string_view name);

} // namespace console
