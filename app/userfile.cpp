#include "app/userfile.h"

#include "app/output.h"
#include "console/lines.h"
#include "console/quote.h"

#include <cerrno>
#include <cstring>
#include <vector>

void readuserfile(const std::string& path, const std::function<std::string(std::string_view)>& take,
                  names::Key more) {
    if (path.empty())
        return;
    const names::Language& l = messages();
    // The name as GNU tools lead a message with it, whatever the language
    // around it: quoted where it would act on the terminal, and never
    // reordered by the sentence's direction. Quoted only when a line is
    // wrong: the file is read on most runs, and is mostly right.
    std::string quoted;
    auto name = [&]() -> const std::string& {
        if (quoted.empty())
            quoted = console::quotename(path);
        return quoted;
    };
    auto at = [&](std::string_view where) { return names::lefttoright(l, where) + ": "; };
    int fd = console::Lines::openregular(path);
    if (fd < 0) {
        int error = -fd;
        if (error != ENOENT && error != ENOTDIR)
            failed(at(name()) +
                   std::string(error == EINVAL ? names::translate(l, "not a regular file"_msg)
                               : error == EAGAIN
                                   ? names::translate(l, "changed as it was opened"_msg)
                                   : std::strerror(error)));
        return;
    }
    console::Lines lines(fd);
    // A file that is not one of these (a binary one, say) says so once,
    // not a line at a time.
    constexpr int mostsaid = 10;
    int bad = 0;
    std::vector<std::string> said;
    std::string_view line;
    for (long number = 1; lines.next(line); ++number) {
        std::string why = lines.cut() ? names::message(l, "a line longer than %d bytes"_msg,
                                                       {console::Lines::longest})
                                      : take(line);
        if (!why.empty() && ++bad <= mostsaid)
            said.push_back(at(name() + ":" + std::to_string(number)) + why);
    }
    if (bad > mostsaid)
        said.push_back(at(name()) + names::message(l, more, {bad - mostsaid}));
    if (lines.error() != 0)
        said.push_back(at(name()) + std::strerror(lines.error()));
    // One write for them all, so that they stand together.
    std::vector<std::string_view> whys(said.begin(), said.end());
    failed(whys);
}
