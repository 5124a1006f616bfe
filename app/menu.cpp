#include "app/menu.h"

#include "console/console.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view prompt = "* avalin roze sal ra vared konid *";

constexpr std::string_view border = "|-------------------------|";
constexpr std::array<std::string_view, 21> box{
    border, "|      Velmork Saz !!     |", border, "| Saturday     =        1 |",
    border, "| Sunday       =        2 |", border, "| Monday       =        3 |",
    border, "| Tuesday      =        4 |", border, "| Wednesday    =        5 |",
    border, "| Thursday     =        6 |", border, "| Friday       =        7 |",
    border, "| Exit         =        0 |", border, "| Enter Number =       [ ]|",
    border,
};

constexpr short promptcol = 2, promptrow = 1;
constexpr short boxcol = 26, boxtop = 2;
constexpr short fieldcol = 50, fieldrow = 21; // the blank between "[" and "]"

} // namespace

std::int16_t showmenu() {
    console::gotoxy(promptcol, promptrow);
    console::out << prompt << '\n';
    short row = boxtop;
    for (std::string_view line : box) {
        console::gotoxy(boxcol, row++);
        console::out << line;
    }
    console::gotoxy(fieldcol, fieldrow);

    console::Reading reply = console::readnumber();
    switch (reply.status) {
    case console::Reading::Status::number:
        return reply.value;
    case console::Reading::Status::notanumber:
        return menurefused;
    case console::Reading::Status::endofinput:
        break;
    }
    return menuexit;
}
