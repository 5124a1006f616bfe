// taqvim through pipes and files, with no terminal at all; and run(), the
// way most tests start it, with nothing of the caller's locale.
#pragma once

#include "spawn.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

// taqvim with no controlling terminal. Standard input is a pipe fed
// `input` unless stdinpath names a file to open instead ("" = closed);
// standard output is a pipe read to the end unless stdoutpath names a file
// ("" = closed) or the reader has vanished before the start.
struct PipeOptions {
    Setup setup;
    std::optional<std::string> stdinpath;
    std::optional<std::string> stdoutpath;
    bool vanishedreader = false;
    bool errtoout = false; // standard error is standard output's pipe, as with 2>&1
    Clock::duration limit = 10s;
};
struct PipeRun {
    std::string out;
    std::string err;
    std::vector<std::string> errwrites; // err as the program wrote it, one write each
    Exit exit;
};
PipeRun runpiped(std::string_view input, const PipeOptions& options = {});

// The settings that leave taqvim nothing of the caller's locale (LC_ALL,
// LC_TIME, LANG, LC_MESSAGES and LANGUAGE emptied), so that what a test reads does not depend on
// where it is run, and TZ set to `zone` ("" leaves the caller's).
std::vector<std::string> plainenv(const std::string& zone = "UTC");

// Where a test's run() differs from most.
struct RunOptions {
    bool plain = true;        // plainenv(zone) under env; false: env alone over the caller's
    std::string zone = "UTC"; // plainenv's
    long addressspace = 0;    // Setup::addressspace
    Clock::duration limit = 10s;
};

// taqvim as most tests run it: through pipes with `args`, in plainenv() and
// then `env` (which wins where both set a variable), fed `input`.
PipeRun run(std::vector<std::string> args, std::vector<std::string> env = {},
            std::string_view input = "", const RunOptions& options = {});

// Peak resident memory (kB) of taqvim once it has read all of `input` and
// waits for its key, with no terminal and standard output to /dev/null.
long peakatwait(std::string_view input);

// What a command run by the shell writes on its standard output: the outside
// programs (date(1), tmux) that tests take as oracles.
std::string shell(const std::string& command);

// A program's output a line at a time, without the line feeds.
std::vector<std::string> lines(const std::string& text);

// Columns a line takes on a terminal, counted here without the program's
// own help: a character each, none for combining marks, joiners and
// direction marks.
int columns(const std::string& line);

} // namespace harness
