// A file of the user's own, one entry a line (the events file, the
// settings file): opened as a regular file only, each line handed to the
// caller, and what is wrong with the lines said once a run as
// "taqvim: FILE:LINE: why" on standard error (the first ten, then how many
// more). No file is no lines, and says nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// `take` gets each line (a byte-order mark that begins the file is not
// part of it) and returns what is wrong with it, or nothing; `what` names
// the entries in "N more lines that are not WHAT".
void readuserfile(const std::string& path, const std::function<std::string(std::string_view)>& take,
                  std::string_view what);
