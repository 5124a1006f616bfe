// The line reader at the edges of what it holds: a line of exactly the
// longest length is whole however the reads that bring it end, a longer
// one is cut, and a byte-order mark only begins the input.

#include "console/lines.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t longest = console::Lines::longest;

struct Line {
    std::string text;
    bool cut;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& l, std::ostream* os) {
    *os << (l.cut ? "cut " : "") << l.text.size() << " bytes: " << l.text.substr(0, 24);
}

std::vector<Line> readall(int fd) {
    console::Lines lines(fd);
    std::vector<Line> out;
    for (std::string_view line; lines.next(line);)
        out.push_back({std::string(line), lines.cut()});
    return out;
}

// A file holding the bytes, read from its start.
int file(const std::string& bytes) {
    int fd = ::memfd_create("lines", 0);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

// A pipe written in pieces, each once the reader has taken all before it,
// so that each of its reads ends where a piece does.
std::vector<Line> piped(const std::vector<std::string>& pieces) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        for (const std::string& piece : pieces) {
            for (int waiting = 1; waiting > 0;)
                if (::ioctl(fds[1], FIONREAD, &waiting) != 0)
                    break;
            EXPECT_EQ(::write(fds[1], piece.data(), piece.size()),
                      static_cast<ssize_t>(piece.size()));
        }
        ::close(fds[1]);
    });
    std::vector<Line> got = readall(fds[0]);
    writer.join();
    return got;
}

const std::string date = "1404/01/01";
const std::string full = date + std::string(longest - date.size(), ' '); // the longest whole

TEST(Lines, TheLongestLineIsWholeWhenAReadEndsRightAfterIt) {
    EXPECT_EQ(piped({full, "\n1404/01/03\n"}),
              (std::vector<Line>{{full, false}, {"1404/01/03", false}}));
    EXPECT_EQ(piped({full, "\n"}), (std::vector<Line>{{full, false}}));
    EXPECT_EQ(piped({full}), (std::vector<Line>{{full, false}})); // the last, without a line feed
    // One byte more is cut, wherever the reads end.
    EXPECT_EQ(piped({full, " \n1404/01/03\n"}),
              (std::vector<Line>{{full, true}, {"1404/01/03", false}}));
    EXPECT_EQ(piped({full + " ", "\n1404/01/03\n"}),
              (std::vector<Line>{{full, true}, {"1404/01/03", false}}));
}

TEST(Lines, TheLongestLineIsWholeWhenItEndsWhereTheBufferDoes) {
    // Short lines up to where the longest line's last byte is the 65,536th
    // of the file: its line feed comes with the next read.
    std::string before;
    while (before.size() + 16 + longest < 65536)
        before += date + "\n";
    before += std::string(65536 - longest - before.size() - 1, ' ') + "\n";
    ASSERT_EQ(before.size() + longest, 65536u);
    for (const std::string& after : {std::string("\n1404/01/03\n"), std::string("\n")}) {
        std::vector<Line> got = readall(file(before + full + after));
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[got.size() - (after.size() > 1 ? 2 : 1)], (Line{full, false}));
        EXPECT_EQ(got.back().text, after.size() > 1 ? "1404/01/03" : full);
    }
}

TEST(Lines, AByteOrderMarkOnlyBeginsTheInput) {
    const std::string bom = "\xef\xbb\xbf";
    EXPECT_EQ(readall(file(bom + date + "\n" + bom + date + "\n")),
              (std::vector<Line>{{date, false}, {bom + date, false}}));
    EXPECT_EQ(piped({bom.substr(0, 1), bom.substr(1) + date + "\n"}),
              (std::vector<Line>{{date, false}}));
    EXPECT_EQ(readall(file(bom)), (std::vector<Line>{{"", false}}));
}

} // namespace
