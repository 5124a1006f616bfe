// Today from the clock: the edges of what a clock can say.

#include "app/today.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

class Utc : public testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz != nullptr)
            saved_ = tz;
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", saved_.c_str(), 1);
        ::tzset();
    }

  private:
    std::string saved_;
};

TEST_F(Utc, TheSecondBefore1970IsATimeLikeAnyOther) {
    EXPECT_EQ(localdate(-1), sys_days{1969y / December / 31});
    EXPECT_EQ(localdate(0), sys_days{1970y / January / 1});
}

TEST_F(Utc, AYearBeyondCivilDatesIsNoDateAtAll) {
    // 1 January 67561: its year would wrap to 2025 in std::chrono::year.
    std::time_t far = 2'069'852'054'400;
    EXPECT_EQ(localdate(far), std::nullopt);
    EXPECT_EQ(localdate(-far), std::nullopt);
    // The last year std::chrono holds is still a date.
    std::time_t last =
        (sys_days{year{32767} / December / 31} - sys_days{1970y / January / 1}).count() *
        std::time_t{86400};
    EXPECT_EQ(localdate(last), sys_days{year{32767} / December / 31});
}

} // namespace
