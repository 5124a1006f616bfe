// What reading the one whole number a user types can give.
#pragma once

#include <cstdint>

namespace console {

struct Reading {
    enum class Status {
        number,     // value holds it
        notanumber, // the text does not begin with a number
        endofinput, // input ended before anything but blanks
    };
    Status status;
    std::int16_t value; // meaningful only for Status::number
};

} // namespace console
