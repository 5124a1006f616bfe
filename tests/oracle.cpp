#include "oracle.h"

#include <stdexcept>
#include <unicode/ucal.h>

namespace oracle {

namespace {

using namespace std::chrono;

void check(UErrorCode status) {
    if (U_FAILURE(status))
        throw std::runtime_error(u_errorName(status));
}

} // namespace

// In UTC, so that a day is a day.
Icu::Icu() {
    UErrorCode status = U_ZERO_ERROR;
    cal_ = ucal_open(u"UTC", -1, "en@calendar=persian", UCAL_DEFAULT, &status);
    check(status);
}

Icu::~Icu() {
    ucal_close(cal_);
}

sys_days Icu::gregorian(int year, int month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_clear(cal_);
    ucal_setDateTime(cal_, year, month - 1, day, 12, 0, 0, &status);
    UDate ms = ucal_getMillis(cal_, &status);
    check(status);
    return floor<days>(sys_time<milliseconds>(milliseconds(static_cast<long long>(ms))));
}

int Icu::monthdays(int year, int month) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_clear(cal_);
    ucal_setDateTime(cal_, year, month - 1, 1, 12, 0, 0, &status);
    int n = ucal_getLimit(cal_, UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
    check(status);
    return n;
}

PersianDate Icu::date(sys_days day) {
    UErrorCode status = U_ZERO_ERROR;
    auto ms = duration_cast<milliseconds>(day.time_since_epoch()).count();
    ucal_setMillis(cal_, static_cast<UDate>(ms), &status);
    PersianDate d{ucal_get(cal_, UCAL_EXTENDED_YEAR, &status),
                  ucal_get(cal_, UCAL_MONTH, &status) + 1, ucal_get(cal_, UCAL_DATE, &status)};
    check(status);
    return d;
}

std::string text(const year_month_day& d) {
    return std::to_string(static_cast<int>(d.year())) + "-" +
           std::to_string(static_cast<unsigned>(d.month())) + "-" +
           std::to_string(static_cast<unsigned>(d.day()));
}

} // namespace oracle
