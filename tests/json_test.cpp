// layout/json's strings: every byte of outside text gives valid JSON, read
// back by a real parser (python3's json module), and the text it was where
// it was UTF-8.

#include "layout/json.h"
#include "names/language.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// What python3's json module reads `json` as, written back as UTF-8
// (unknown where it is no JSON at all: the run fails).
std::string parsed(const std::string& json) {
    char path[] = "/tmp/taqvim-json-XXXXXX";
    int fd = ::mkstemp(path);
    EXPECT_GE(fd, 0);
    ::close(fd);
    std::ofstream(path, std::ios::binary) << json;
    std::string command = std::string("python3 -c 'import json,sys; sys.stdout.buffer.write("
                                      "json.load(open(sys.argv[1], encoding=\"utf-8\"))"
                                      ".encode(\"utf-8\"))' ") +
                          path + " 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        if (::pclose(p) != 0)
            out = "(no JSON)";
    }
    std::remove(path);
    return out;
}

TEST(Json, StringsOfAnyBytesAreValidJson) {
    struct Case {
        std::string text, read; // read: what the parser gives back
    };
    const std::string fffd = "\xef\xbf\xbd";
    for (const Case& c : std::initializer_list<Case>{
             {"Maman's \"birthday\"", "Maman's \"birthday\""},
             {"C:\\dir\\", "C:\\dir\\"},
             {std::string("a\0b", 3), std::string("a\0b", 3)},
             {"\x01\x1f\x7f\t\n\r", "\x01\x1f\x7f\t\n\r"},
             {"\u062a\u0627\u0633\u0648\u0639\u0627 \U0001F319",
              "\u062a\u0627\u0633\u0648\u0639\u0627 \U0001F319"},
             // Not UTF-8: a stray continuation, a lead cut short, an
             // overlong slash, a surrogate, past U+10FFFF.
             {"\x80x", fffd + "x"},
             {"x\xd8", "x" + fffd},
             {"\xc0\xaf", fffd + fffd},
             {"\xed\xa0\x80", fffd + fffd + fffd},
             {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},
         }) {
        std::string out;
        layout::json::string(out, c.text);
        EXPECT_EQ(parsed(out), c.read) << out;
        // Nothing but printable ASCII and whole UTF-8 characters is written.
        for (unsigned char b : out)
            EXPECT_GE(b, 0x20) << out;
    }
}

TEST(Json, EveryWeekdaysPartFitsItsRoom) {
    for (const names::Language& l : names::languages())
        for (std::string_view name : l.weekdays)
            EXPECT_LT(layout::json::weekdaypart(name).size(), layout::json::Part{}.bytes.size())
                << l.code;
}

TEST(Json, ADayWithoutItsLunarDate) {
    std::string out;
    std::chrono::sys_days day{std::chrono::year{622} / 3 / 22};
    layout::json::day(out,
                      {{1, 1, 1}, std::chrono::year_month_day{day}, std::nullopt, "Friday", {}});
    EXPECT_EQ(out, R"({"date":{"solar":"0001-01-01","gregorian":"0622-03-22","lunar":null},)"
                   R"("weekday":"Friday","items":[]})");
}

} // namespace
