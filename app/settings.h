// The user's settings, from $XDG_CONFIG_HOME/taqvim/config (by default
// ~/.config/taqvim/config, beside the events file), a setting a line:
//   place = NAME        a city, as --city names one
//   place = LAT,LON     a place, as --at gives one
//   method = NAME       how the times are reckoned, as --method names it
//   asr = NAME          which Asr, as --asr names it
//   lunar-months = NAME how the lunar months are counted, as --lunar-months
//                       names it
//   notes = WHEN        whether a view names its days under the grid, as
//                       --notes says it: auto, always or never
// Blank lines and lines that begin with '#' are skipped, and so is a
// byte-order mark that begins the file; blanks around the key, the '='
// and the value do not count. A key given twice is the later line's.
#pragma once

#include "calendar/lunar.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// When a view names its days under the grid: auto for views of one to
// three months, always (a year's too, under each row of months), never.
enum class NotesWhen { automatic, always, never };
struct NotesWord {
    NotesWhen when;
    std::string_view word;
};
inline constexpr std::array<NotesWord, 3> noteswords{{
    {NotesWhen::automatic, "auto"},
    {NotesWhen::always, "always"},
    {NotesWhen::never, "never"},
}};
std::optional<NotesWhen> findnotes(std::string_view word);

struct Settings {
    std::optional<std::string> place, method, asr;
    std::optional<lunar::Count> lunarmonths;
    std::optional<NotesWhen> notes;
};

// One line of the file into `into`: false with `why` set (in the messages'
// language, app/output.h) when it is not a setting (the line then changes
// nothing), true for a setting, a blank line or a comment.
bool parsesettingline(std::string_view line, Settings& into, std::string& why);

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME says where.
std::string settingspath();

// The file's settings, read the first time they are asked for in a run;
// each bad line is reported then as "taqvim: FILE:LINE: why" on standard
// error, and the others still count. No file is no settings.
const Settings& settings();
