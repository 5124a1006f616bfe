#include "names/holidays.h"

#include "calendar/holidays.h"

#include <array>

namespace names {

namespace {

struct Name {
    std::string_view english, persian;
};

// In the order of solar::iranholidays.
constexpr std::array<Name, 10> holidaynames{{
    {"Nowruz", "عید نوروز"},
    {"Nowruz holiday", "تعطیلات نوروز"},
    {"Nowruz holiday", "تعطیلات نوروز"},
    {"Nowruz holiday", "تعطیلات نوروز"},
    {"Islamic Republic Day", "روز جمهوری اسلامی"},
    {"Nature Day (Sizdah Bedar)", "روز طبیعت"},
    {"Death of Ruhollah Khomeini", "رحلت امام خمینی"},
    {"Uprising of 15 Khordad", "قیام ۱۵ خرداد"},
    {"Victory of the Islamic Revolution", "پیروزی انقلاب اسلامی"},
    {"Oil Nationalisation Day", "روز ملی شدن صنعت نفت"},
}};
static_assert(holidaynames.size() == solar::iranholidays.size());

} // namespace

std::string_view holidayname(std::size_t index, const Language& language) {
    const Name& n = holidaynames.at(index);
    return language.righttoleft ? n.persian : n.english;
}

} // namespace names
