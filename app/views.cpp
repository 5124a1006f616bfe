#include "app/views.h"

#include "app/today.h"
#include "app/version.h"
#include "calendar/solar.h"
#include "calendar/year.h"
#include "console/console.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

using namespace std::chrono;

void failed(std::string_view why) {
    std::string line = "taqvim: ";
    line += why;
    line += '\n';
    console::complain(line);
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
        console::complain("taqvim: " + r.error + "\nTry 'taqvim --help'.\n");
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
