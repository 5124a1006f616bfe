// The exact bytes taqvim writes to standard output for each outcome, built
// from the texts it is specified to write and from files checked by hand.
#pragma once

#include <string>

namespace harness {

std::string readfile(const std::string& path);
std::string startscreen();
std::string yearstream(int day); // the calendar alone, from tests/data
std::string calendarrun(int day);
std::string errorrun();

} // namespace harness
