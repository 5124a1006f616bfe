#include "app/userfile.h"

#include "console/console.h"
#include "console/lines.h"
#include "console/quote.h"

#include <cerrno>
#include <cstring>

void readuserfile(const std::string& path, const std::function<std::string(std::string_view)>& take,
                  std::string_view what) {
    if (path.empty())
        return;
    int fd = console::Lines::openregular(path);
    if (fd < 0) {
        int error = -fd;
        if (error != ENOENT && error != ENOTDIR)
            console::complain("taqvim: " + console::quotename(path) + ": " +
                              (error == EINVAL   ? "not a regular file"
                               : error == EAGAIN ? "changed as it was opened"
                                                 : std::strerror(error)) +
                              "\n");
        return;
    }
    console::Lines lines(fd);
    // A file that is not one of these (a binary one, say) says so once,
    // not a line at a time.
    constexpr int mostsaid = 10;
    int bad = 0;
    std::string message, name = console::quotename(path);
    std::string_view line;
    for (long number = 1; lines.next(line); ++number) {
        std::string why =
            lines.cut() ? "a line longer than " + std::to_string(console::Lines::longest) + " bytes"
                        : take(line);
        if (!why.empty() && ++bad <= mostsaid)
            message += "taqvim: " + name + ":" + std::to_string(number) + ": " + why + "\n";
    }
    if (bad > mostsaid)
        message += "taqvim: " + name + ": " + std::to_string(bad - mostsaid) +
                   " more lines that are not " + std::string(what) + "\n";
    if (lines.error() != 0)
        message += "taqvim: " + name + ": " + std::strerror(lines.error()) + "\n";
    if (!message.empty())
        console::complain(message);
}
