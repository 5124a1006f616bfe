// A file of the user's own, one entry a line (the events file, the
// settings file, the lunar corrections): opened as a regular file only,
// each line handed to the caller, and what is wrong with the lines said
// once a run as "taqvim: FILE:LINE: why" on standard error (the first ten,
// then how many more), in the messages' language (app/output.h), FILE:LINE
// kept left to right in a right-to-left one. No file is no lines, and says
// nothing.
#pragma once

#include "names/translate.h"

#include <functional>
#include <string>
#include <string_view>

// `take` gets each line (a byte-order mark that begins the file is not
// part of it) and returns what is wrong with it, or nothing; `more` says
// how many more lines are bad than are said ("%d more lines that are not
// days").
void readuserfile(const std::string& path, const std::function<std::string(std::string_view)>& take,
                  names::Key more);
