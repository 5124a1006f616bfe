// The lunar months a run counts in (calendar/lunar.h): those of
// --lunar-months, else of the settings file's lunar-months, else the iran
// count; and in the iran count, the user's corrections, from
// $XDG_CONFIG_HOME/taqvim/lunar (by default ~/.config/taqvim/lunar,
// beside the events file), a month's first day a line, as Iran's
// published lists give them:
//   1448/11 2027-04-08        Iran's Dhu al-Qa'da 1448 began on 8 April 2027
//   AF 1448/11 2027-04-09     Afghanistan's (IR names Iran's)
// '#' begins a comment, blank lines are skipped, and so is a byte-order
// mark that begins the file; a '*' before the month, which the lists put
// on a month observed on another day than published, is let by. Each
// country's lines go in the order of their months.
#pragma once

#include "app/args.h"
#include "calendar/lunar.h"

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The counts by the names --lunar-months and the settings file give them.
struct CountName {
    std::string_view name;
    lunar::Count count;
};
std::span<const CountName> countnames();
const CountName* findcount(std::string_view name);
// "iran, sky or civil", for a message.
std::string countchoices();

// A line of the file: whose month, which, and its first day.
struct Correction {
    lunar::Keeper keeper;
    int year, month;
    std::chrono::sys_days first;
};
// Nothing for a blank line or a comment, or (with `why` set) the mistake
// the line is, in the messages' language (app/output.h).
std::optional<Correction> parselunarline(std::string_view line, std::string& why);

// A file's corrections, laid over the iran count line by line.
class Corrections {
  public:
    // What is wrong with a line (it then changes nothing), or nothing; in
    // the messages' language.
    std::string take(std::string_view line);
    lunar::Months months(lunar::Keeper keeper) const;

  private:
    std::array<lunar::Corrected, 2> corrected_{lunar::Corrected(lunar::Keeper::iran),
                                               lunar::Corrected(lunar::Keeper::afghanistan)};
    std::array<int, 2> last_{-1, -1}; // each keeper's last month taken, from Muharram 1's 0
};

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME says where.
std::string lunarpath();

// Whether a request asks anything of the lunar months: every view, for
// its red days, but not -l; -H, --from-lunar, the lists, -t, --crescent
// and -i.
bool needslunarmonths(const Request& r);

// Once, at the run's start: the months the request's run counts in,
// where it needs them, the file read for the iran count (its bad lines
// said on standard error as the events file's are).
void usemonths(const Request& r);
