#include "app/views.h"

#include "app/version.h"
#include "calendar/solar.h"
#include "calendar/year.h"
#include "console/console.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

using namespace std::chrono;

// Today by the local clock and TZ, as a civil date.
std::optional<sys_days> localtoday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr)
        return std::nullopt;
    year_month_day day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return sys_days{day};
}

void failed(std::string_view why) {
    std::cerr << "taqvim: " << why << '\n';
}

int calendar(const Request& r) {
    int y = r.year, month = r.month;
    std::optional<sys_days> todaydate;
    std::optional<solar::Date> today;
    // Today is needed to pick the view, or to mark it on a terminal.
    if (r.current || console::outputisterminal()) {
        if ((todaydate = localtoday()))
            today = solar::fromgregorian(*todaydate);
        if (r.current && !today) {
            failed("today's date is outside the calendar's years");
            return 1;
        }
    }
    if (r.current) {
        y = today->year;
        month = r.kind == Request::Kind::month ? today->month : 0;
    }
    solar::Year info = *solar::year(y);
    YearView view;
    view.firstday = solar::weekdaycolumn(info.start);
    view.esfand = info.leap ? 30 : 29;
    view.month = static_cast<std::int16_t>(month);
    if (r.gregorian)
        view.gregorian = info.start;
    if (today && today->year == y && console::outputisterminal())
        view.mark = static_cast<std::int16_t>((*todaydate - info.start).count() + 1);

    LaidOut laid = layout(view);
    std::string_view text = laid.text;
    if (laid.markfrom == std::string::npos) {
        std::cout << text;
    } else {
        std::cout << text.substr(0, laid.markfrom);
        console::standout(text.substr(laid.markfrom, laid.markto - laid.markfrom));
        std::cout << text.substr(laid.markto);
    }
    return 0;
}

} // namespace

int runrequest(const Request& r) {
    switch (r.kind) {
    case Request::Kind::usage:
        failed(r.error);
        std::cerr << "Try 'taqvim --help'.\n";
        return 2;
    case Request::Kind::help:
        std::cout << usagetext();
        return 0;
    case Request::Kind::version:
        std::cout << "taqvim " << taqvimversion << '\n';
        return 0;
    case Request::Kind::year:
    case Request::Kind::month:
        return calendar(r);
    case Request::Kind::menu:
        break;
    }
    return 0;
}
