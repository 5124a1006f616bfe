// The iCalendar writer on text its callers never give it today: bytes that
// begin no character still fold into lines of at most 75 octets, and the
// writing ends.

#include "layout/ics.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Ics, StrayBytesStillFoldAndEnd) {
    for (std::string summary : {std::string(200, '\x80'), "a" + std::string(150, '\xbf')}) {
        std::string out;
        layout::icsevent(out, {std::chrono::sys_days{}, summary, "x@taqvim"}, 0);
        for (std::size_t at = 0, end; (end = out.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            EXPECT_LE(end - at, 75u) << out.substr(at, end - at);
        EXPECT_TRUE(out.ends_with("END:VEVENT\r\n"));
    }
}

} // namespace
