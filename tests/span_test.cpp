// --diff's arithmetic: the days against <chrono>'s, and the years, months
// and days against the months' own steps (calendar/step.h), over random
// pairs of days in each calendar, both ways.

#include "app/diff.h"
#include "calendar/step.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace std::chrono;

TEST(Span, RandomPairsAgreeWithChronoAndTheMonthsSteps) {
    std::mt19937 random(1404);
    // Days of 1300..1500 (Gregorian 1921..2122), and a few far ones.
    std::uniform_int_distribution<int> near(-17700, 55000), far(-489000, 600000);
    for (Calendar c : {Calendar::solar, Calendar::gregorian, Calendar::lunar})
        for (int k = 0; k < 3000; ++k) {
            auto& pick = k % 10 == 0 ? far : near;
            sys_days from{days{pick(random)}}, to{days{pick(random)}};
            std::optional<names::Span> s = spanof(from, to, c);
            ASSERT_TRUE(s) << from.time_since_epoch().count();
            EXPECT_EQ(s->days, (to - from).count());
            long months = 12 * s->years + s->months;
            long sign = to < from ? -1 : 1;
            // All of one sign; the months reach `to` with the days left,
            // and one more would pass it.
            for (long part : {s->years, s->months, s->left})
                EXPECT_TRUE(part == 0 || (part < 0) == (sign < 0));
            EXPECT_LT(std::abs(s->months), 12);
            sys_days reached = *step::addmonths(from, months, c);
            EXPECT_EQ(reached + days{s->left}, to);
            std::optional<sys_days> past = step::addmonths(from, months + sign, c);
            if (past) {
                EXPECT_TRUE(sign > 0 ? *past > to : *past < to)
                    << from.time_since_epoch().count() << " " << to.time_since_epoch().count();
            }
        }
}

} // namespace
