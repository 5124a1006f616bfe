// The day-number reader on every kind of reply, read from a real file
// descriptor as standard input would be.

#include "console/input.h"
#include "console/reader.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using Status = console::Reading::Status;

// Input over a descriptor holding the given bytes.
class Fed {
  public:
    // The file lives in memory with no path, so nothing is left on disk. A failed memfd_create
    // gives -1, which then shows up as a failed write check.
    explicit Fed(const std::string& bytes) : fd_(::memfd_create("reply", 0)) {
        // Writing leaves the file offset after the last byte, so the seek back to 0 is needed:
        // without it the first read would meet the end of the file.
        EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::lseek(fd_, 0, SEEK_SET);
    }
    ~Fed() { ::close(fd_); }
    console::Input& input() { return input_; }

  private:
    // This must stay declared before input_, whose initializer reads it; members are initialized
    // in the order of declaration.
    int fd_;
    console::Input input_{fd_};
};

struct Case {
    const char* name;
    std::string typed;
    Status status;
    int value; // for numbers
};

// GoogleTest finds this by the argument's type and shows the case's name in failures, instead of
// the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Instances of this fixture run under the name Table/Reply, so the plain TESTs named Reply below
// don't clash with it.
class Reply : public testing::TestWithParam<Case> {};

TEST_P(Reply, ReadsAsTheReadmeTableSays) {
    const Case& c = GetParam();
    // A key follows the reply: it must be left for the key wait.
    Fed fed(c.typed + "\nK");
    console::Reading r = console::readnumber(fed.input());
    EXPECT_EQ(r.status, c.status);
    if (c.status == Status::number) {
        EXPECT_EQ(r.value, c.value);
    }
    // At the end of input no key could be left to read. For the others, getting 'K' next proves
    // that the reply's whole line was consumed, its newline too, and nothing beyond it.
    if (c.status != Status::endofinput) {
        EXPECT_EQ(fed.input().get(), 'K');
    }
}

// In UTF-8, 0x6F4 splits into 11011 and 110100, giving the bytes DB B4; 0x664 gives D9 A4 in the
// same way.
const std::string extended4 = "\xdb\xb4"; // U+06F4
const std::string arabic4 = "\xd9\xa4";   // U+0664

// Numbers outside 16 bits stop at the nearest bound. Wrapping would turn 65540 into 65540 - 65536
// = 4, which looks like an ordinary reply. The names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Reply,
    testing::Values(Case{"plain", "4", Status::number, 4},
                    Case{"blanks_and_empty_lines_first", "  \n\n\t 7", Status::number, 7},
                    Case{"plus", "+3", Status::number, 3}, Case{"minus", "-2", Status::number, -2},
                    Case{"two_digits", "12", Status::number, 12},
                    Case{"rest_of_line_ignored", "4abc def", Status::number, 4},
                    Case{"carriage_return", "5\r", Status::number, 5},
                    Case{"leading_zeros_are_decimal", "010", Status::number, 10},
                    Case{"no_hexadecimal", "0x3", Status::number, 0},
                    Case{"large_is_not_wrapped", "65540", Status::number, 32767},
                    Case{"huge", std::string(5000, '9'), Status::number, 32767},
                    Case{"very_negative", "-99999", Status::number, -32768},
                    Case{"int16_bounds", "-32768", Status::number, -32768},
                    Case{"letters", "abc", Status::notanumber, 0},
                    Case{"sign_alone", "-", Status::notanumber, 0},
                    Case{"sign_then_blank", "- 4", Status::notanumber, 0},
                    Case{"nul_byte",
                         std::string("\0"
                                     "4",
                                     2),
                         Status::notanumber, 0},
                    Case{"invalid_utf8", "\xdb\x41", Status::notanumber, 0},
                    Case{"persian_digit", extended4, Status::number, 4},
                    Case{"arabic_indic_digit", arabic4, Status::number, 4},
                    Case{"persian_two_digits", "\xdb\xb1\xdb\xb2", Status::number, 12},
                    Case{"mixed_scripts", "1" + arabic4 + extended4, Status::number, 144},
                    Case{"persian_minus", "-\xdb\xb3", Status::number, -3},
                    Case{"persian_letter_after_digit", "6\xdb\x8c", Status::number, 6},
                    Case{"lead_byte_then_line_end", "4\xdb", Status::number, 4},
                    Case{"persian_non_digit", "\xd8\xa7", Status::notanumber, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No key is appended here, so the input runs out while the reader is still skipping blanks and
// empty lines.
TEST(Reply, EndOfInputBeforeAnyNumber) {
    for (std::string typed : {"", "   ", "\n\n \t\n"}) {
        Fed fed(typed);
        EXPECT_EQ(console::readnumber(fed.input()).status, Status::endofinput) << typed;
    }
}

// Reading from descriptor -1 fails, and the failure must end the reading as an end of input does,
// not start it again.
TEST(Reply, UnreadableDescriptorIsEndOfInput) {
    console::Input closed(-1);
    EXPECT_EQ(console::readnumber(closed).status, Status::endofinput);
}

// 8 << 20 is 8,388,608 bytes. The 3 read before them must survive the skipping.
TEST(Reply, MegabytesOfRestOfLineAreSkipped) {
    Fed fed("3" + std::string(8 << 20, 'x') + "\nK");
    EXPECT_EQ(console::readnumber(fed.input()).value, 3);
    EXPECT_EQ(fed.input().get(), 'K');
}

} // namespace
