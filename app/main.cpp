// taqvim: asks for the weekday on which a year begins and prints the
// twelve months of that common Iranian solar year.

#include "app/menu.h"
#include "calendar/year.h"
#include "console/console.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view errorline = " Error This Number !! ";
constexpr std::string_view endbanner = "                    <<  END !!  >>    ";

constexpr std::int16_t saturday = 1, friday = 7;

} // namespace

int main() {
    console::open();
    console::clrscr();
    std::int16_t day = showmenu();
    if (day < saturday) // Exit, and any number below it
        return console::finish();
    console::clrscr();
    if (day > friday) {
        std::cout << errorline;
    } else {
        printyear(std::cout, day);
        std::cout << endbanner;
    }
    console::getch(); // any key ends the program; which one is not looked at
    return console::finish();
}
