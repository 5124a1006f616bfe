// The line that names the rows under a grid's days, on its own: each
// calendar's name in each language, the name marked as its row is, and
// the line broken between words where the grid is narrower.

#include "layout/legend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<Calendar> rows;
    const char* language;
    int width;
    std::string text;
    std::vector<std::string> marked; // the names, in order
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.language << " " << c.rows.size() << " rows, " << c.width << " columns";
}

class Legend : public testing::TestWithParam<Case> {};

TEST_P(Legend, NamesEachRowsCalendarInItsLook) {
    const Case& c = GetParam();
    const names::Language* l = names::findlanguage(c.language);
    ASSERT_NE(l, nullptr);
    layout::Styled out{"before\n", {}};
    layout::legend(c.rows, *l, c.width, out);
    EXPECT_EQ(out.text, "before\n" + c.text);
    std::vector<std::string> marked;
    for (const layout::Span& s : out.spans) {
        EXPECT_EQ(s.marks, layout::secondary);
        marked.push_back(out.text.substr(s.from, s.to - s.from));
    }
    EXPECT_EQ(marked, c.marked);
}

const std::string rlm = "\u200F";

INSTANTIATE_TEST_SUITE_P(
    Table, Legend,
    testing::Values(
        Case{{Calendar::gregorian}, "en", 66, "under each day: Gregorian\n", {"Gregorian"}},
        Case{{Calendar::lunar}, "en", 21, "under each day: lunar\n", {"lunar"}},
        Case{{Calendar::lunar}, "en", 20, "under each day:\nlunar\n", {"lunar"}},
        Case{{Calendar::solar}, "en", 20, "under each day:\nsolar\n", {"solar"}},
        Case{{Calendar::solar}, "en", 23, "under each day: solar\n", {"solar"}},
        Case{{Calendar::gregorian, Calendar::lunar},
             "en",
             32,
             "under each day: Gregorian, lunar\n",
             {"Gregorian", "lunar"}},
        // The comma stays with its name, and the blank after it goes.
        Case{{Calendar::gregorian, Calendar::lunar},
             "en",
             26,
             "under each day: Gregorian,\nlunar\n",
             {"Gregorian", "lunar"}},
        // A word wider than the room still has a line.
        Case{{Calendar::gregorian}, "en", 4, "under\neach\nday:\nGregorian\n", {"Gregorian"}},
        Case{{Calendar::solar}, "fa", 20, rlm + "زیر هر روز: خورشیدی\n", {"خورشیدی"}},
        Case{{Calendar::gregorian}, "fa", 20, rlm + "زیر هر روز: میلادی\n", {"میلادی"}},
        Case{{Calendar::lunar}, "fa", 20, rlm + "زیر هر روز: قمری\n", {"قمری"}},
        Case{{Calendar::gregorian, Calendar::lunar},
             "fa",
             20,
             rlm + "زیر هر روز: میلادی،\n" + rlm + "قمری\n",
             {"میلادی", "قمری"}},
        Case{{Calendar::solar}, "prs", 20, rlm + "زیر هر روز: شمسی\n", {"شمسی"}},
        Case{{Calendar::solar}, "ps", 66, rlm + "د هرې ورځې لاندې: لمریز\n", {"لمریز"}},
        Case{{Calendar::gregorian, Calendar::lunar},
             "ps",
             66,
             rlm + "د هرې ورځې لاندې: میلادي، قمري\n",
             {"میلادي", "قمري"}},
        Case{{}, "en", 66, "", {}}));

} // namespace
