#include "proc.h"

#include <fstream>
#include <string>

namespace harness {

char procstate(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t paren = line.rfind(')'); // the name in parentheses may hold anything
    return paren != std::string::npos && line.size() > paren + 2 ? line[paren + 2] : '?';
}

long peakresidentkb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long peak = -1;
    for (std::string field; status >> field;)
        if (field == "VmHWM:")
            status >> peak;
    return peak;
}

} // namespace harness
