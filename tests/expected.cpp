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

namespace {
const std::string border = "|-------------------------|";
}

const std::string prompt = "* avalin roze sal ra vared konid *";
const std::array<std::string, 21> boxrows = {
    border, "|      Velmork Saz !!     |", border, "| Saturday     =        1 |",
    border, "| Sunday       =        2 |", border, "| Monday       =        3 |",
    border, "| Tuesday      =        4 |", border, "| Wednesday    =        5 |",
    border, "| Thursday     =        6 |", border, "| Friday       =        7 |",
    border, "| Exit         =        0 |", border, "| Enter Number =       [ ]|",
    border,
};
const std::string errorline = " Error This Number !! ";
const std::string endbanner = "                    <<  END !!  >>    ";

std::string startscreen() {
    std::string s = prompt + "\n"; // the box rows are placed by cursor moves alone
    for (const std::string& row : boxrows)
        s += row;
    return s;
}

std::string yearstream(int day) {
    return readfile(std::string(TAQVIM_TESTDATA) + "/year-" + std::to_string(day) + ".txt");
}

std::string calendarrun(int day) {
    return startscreen() + yearstream(day) + endbanner;
}

std::string errorrun() {
    return startscreen() + errorline;
}

} // namespace harness
