#include "expected.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace harness {

std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string startscreen() {
    std::string s = "* avalin roze sal ra vared konid *\n";
    const std::string border = "|-------------------------|";
    const char* entries[] = {"| Saturday     =        1 |", "| Sunday       =        2 |",
                             "| Monday       =        3 |", "| Tuesday      =        4 |",
                             "| Wednesday    =        5 |", "| Thursday     =        6 |",
                             "| Friday       =        7 |", "| Exit         =        0 |",
                             "| Enter Number =       [ ]|"};
    s += border + "|      Velmork Saz !!     |";
    for (const char* e : entries)
        s += border + e;
    return s + border;
}

std::string yearstream(int day) {
    return readfile(std::string(TAQVIM_TESTDATA) + "/year-" + std::to_string(day) + ".txt");
}

std::string calendarrun(int day) {
    return startscreen() + yearstream(day) + "                    <<  END !!  >>    ";
}

std::string errorrun() {
    return startscreen() + " Error This Number !! ";
}

} // namespace harness
