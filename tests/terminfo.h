// A terminfo description compiled with tic into a directory of its own,
// for TERMINFO: a terminal of exactly the capabilities a test names, and
// outside input, which anyone can craft.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace harness {

class CompiledTerminfo {
  public:
    CompiledTerminfo(const std::string& name, const std::string& caps) {
        char pattern[] = "/tmp/taqvim-terminfo-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        std::string source = dir_ + "/source";
        std::ofstream(source) << name << "|crafted for a test,\n\t" << caps << ",\n";
        std::string command = "tic -o " + dir_ + " " + source + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("tic failed on " + caps);
    }
    ~CompiledTerminfo() { std::filesystem::remove_all(dir_); }
    CompiledTerminfo(const CompiledTerminfo&) = delete;
    CompiledTerminfo& operator=(const CompiledTerminfo&) = delete;
    std::string setting() const { return "TERMINFO=" + dir_; }

  private:
    std::string dir_;
};

} // namespace harness
