// The year's character stream: where each month starts, where it ends,
// and the whole stream for one year against a file checked by hand.

#include "expected.h"
#include "layout/tab.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

constexpr const char* weekdayline = "Sat     Sun     Mon     Tus     Wen     Thr     Fry";

struct Month {
    int blanks = 0;        // tabs before day 1
    int lastday = 0;       // the highest day written
    int lastcolumn = 0;    // weekday column of that day, 1..7
    bool columnsok = true; // every day sits in the column its index gives
};

// Reads the stream back the way a terminal with 8-column tab stops shows
// it: each cell ends with a tab, so a cell's place among the tabs of its
// line is its weekday column.
std::vector<Month> parse(const std::string& year) {
    std::vector<Month> months;
    std::size_t at = 0;
    for (int g = 1; g <= 12; ++g) {
        std::string head =
            "\n----------Month " + std::to_string(g) + "---------------------------------\n";
        EXPECT_EQ(year.compare(at, head.size(), head), 0) << "header of month " << g;
        at += head.size();
        EXPECT_EQ(year.compare(at, 51, weekdayline), 0) << "weekday line of month " << g;
        at += 51 + 1; // and the line feed that opens the days
        std::size_t end = year.find("\n\n", at);
        std::string body = year.substr(at, end - at);
        at = end + 2;

        Month m;
        m.blanks = static_cast<int>(body.find_first_not_of('\t'));
        int column = 0, expectday = 1;
        std::string cell;
        for (char c : body) {
            if (c == '\n') {
                column = 0;
            } else if (c == '\t') {
                ++column;
                if (!cell.empty()) {
                    int day = std::stoi(cell);
                    m.columnsok &= day == expectday++ && column == (m.blanks + day - 1) % 7 + 1;
                    m.lastday = day;
                    m.lastcolumn = column;
                }
                cell.clear();
            } else {
                cell += c;
            }
        }
        months.push_back(m);
    }
    EXPECT_EQ(at, year.size()) << "text after the twelfth month";
    return months;
}

std::string laidout(int d) {
    return layout::layoutyear(static_cast<std::int16_t>(d));
}

// The same pattern with a 30-day Esfand, as a leap year has.
std::string laidoutleap(int d) {
    std::vector<layout::Month> year = layout::patternyear(d - 1);
    layout::Month& esfand = year.back();
    esfand.length = 30;
    esfand.cells[static_cast<std::size_t>(esfand.firstcolumn + 29)].day = 30;
    return layout::tabs(year, false).text;
}

struct YearCase {
    int day;
    std::vector<int> blanks; // per month
};

void PrintTo(const YearCase& c, std::ostream* os) {
    *os << "day " << c.day;
}

class Year : public testing::TestWithParam<YearCase> {};

TEST_P(Year, MonthsStartWhereThePreviousEnded) {
    const YearCase& c = GetParam();
    std::vector<Month> months = parse(laidout(c.day));
    ASSERT_EQ(months.size(), 12u);
    for (int g = 1; g <= 12; ++g) {
        const Month& m = months[g - 1];
        SCOPED_TRACE("month " + std::to_string(g));
        EXPECT_EQ(m.blanks, c.blanks[g - 1]);
        EXPECT_TRUE(m.columnsok);
        EXPECT_EQ(m.lastday, g <= 6 ? 31 : g <= 11 ? 30 : 29);
        if (g > 1) { // after a Friday come seven blank cells, not none
            EXPECT_EQ(m.blanks, months[g - 2].lastcolumn);
        }
    }
    // 365 days are 52 weeks and a day: the year ends in its first column.
    EXPECT_EQ(months[11].lastcolumn, c.day);
}

// Blank cells per month, counted by hand from each start; in every row the
// 7s are the months that begin on a Saturday (seven tabs, then a row break).
INSTANTIATE_TEST_SUITE_P(DayNumbers, Year,
                         testing::Values(YearCase{1, {0, 3, 6, 2, 5, 1, 4, 6, 1, 3, 5, 7}},
                                         YearCase{2, {1, 4, 7, 3, 6, 2, 5, 7, 2, 4, 6, 1}},
                                         YearCase{3, {2, 5, 1, 4, 7, 3, 6, 1, 3, 5, 7, 2}},
                                         YearCase{4, {3, 6, 2, 5, 1, 4, 7, 2, 4, 6, 1, 3}},
                                         YearCase{5, {4, 7, 3, 6, 2, 5, 1, 3, 5, 7, 2, 4}},
                                         YearCase{6, {5, 1, 4, 7, 3, 6, 2, 4, 6, 1, 3, 5}},
                                         YearCase{7, {6, 2, 5, 1, 4, 7, 3, 5, 7, 2, 4, 6}}),
                         [](const auto& info) { return "day" + std::to_string(info.param.day); });

TEST(Year, LeapEsfandAddsDayThirtyAndNothingElse) {
    for (int d = 1; d <= 7; ++d) {
        std::string common = laidout(d), leap = laidoutleap(d);
        std::vector<Month> months = parse(leap);
        ASSERT_EQ(months.size(), 12u);
        EXPECT_EQ(months[11].lastday, 30);
        EXPECT_TRUE(months[11].columnsok);
        // 366 days are 52 weeks and two: the year ends a column later.
        EXPECT_EQ(months[11].lastcolumn, d % 7 + 1);
        EXPECT_EQ(leap.compare(0, common.size() - 2, common, 0, common.size() - 2), 0) << d;
    }
}

TEST(Year, SaturdayStartsWithAnEmptyLineBeforeTheFirstWeek) {
    std::string year = laidout(1);
    EXPECT_NE(year.find(std::string(weekdayline) + "\n\n1\t2\t3\t4\t5\t6\t7\t\n8\t"),
              std::string::npos);
}

TEST(Year, FridayStartOpensTheSecondRowWithDayTwo) {
    std::string year = laidout(7);
    EXPECT_NE(year.find(std::string(weekdayline) + "\n\t\t\t\t\t\t1\t\n2\t3\t"), std::string::npos);
}

TEST(Year, WholeYearMatchesTheCheckedFile) {
    std::ostringstream out;
    layout::printyear(out, 4);
    EXPECT_EQ(out.str(), harness::yearstream(4));
}

} // namespace
