#include "app/views.h"

#include "app/country.h"
#include "app/dates.h"
#include "app/events.h"
#include "app/language.h"
#include "app/output.h"
#include "app/settings.h"
#include "app/today.h"
#include "calendar/holidays.h"
#include "calendar/reckon.h"
#include "console/console.h"
#include "console/quote.h"
#include "layout/grid.h"
#include "layout/legend.h"
#include "layout/month.h"
#include "layout/notes.h"
#include "layout/tab.h"
#include "names/translate.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// A solar YEAR where a Gregorian one was more likely meant is still the
// solar year, as -d reads such a date, and said so on standard error.
void warnsolaryear(int year) {
    failed(names::message(messages(),
                          "warning: %s is read as a solar year; for a Gregorian one, use -G"_msg,
                          {"'" + std::to_string(year) + "'"}));
}

// The notes of months in a row, from the first's first day to the last's
// last: a holiday red, a day of the user's own underlined, as in the grid.
std::vector<layout::Note> notesof(std::span<const layout::Month> months,
                                  const holidays::Country& country,
                                  const names::Language& language) {
    std::vector<layout::Note> notes;
    if (months.empty() || !months.front().first || !months.back().first)
        return notes;
    sys_days from = *months.front().first, to = *months.back().first + days{months.back().length};
    for (const Observed& o : observed(from, to, country, true)) {
        unsigned marks = o.kind == Observed::Kind::holiday
                             ? layout::Mark::holiday | layout::Mark::redday
                         : o.kind == Observed::Kind::user ? layout::Mark::userday
                                                          : 0u;
        notes.push_back({o.day, nameof(o, language), marks});
    }
    return notes;
}

} // namespace

layout::MonthSpan requestmonths(const Request& r, Calendar calendar,
                                const std::optional<reckon::Date>& today) {
    int y = r.year ? *r.year : today->year;
    // Months beyond the calendar's years are left out.
    return r.wholeyear
               ? layout::monthspan(calendar, y, 1, 12)
               : layout::monthspan(calendar, y, (r.month ? *r.month : today->month) - r.before,
                                   static_cast<long>(r.before) + 1 + r.after);
}

int runcalendar(const Request& r) {
    console::setlooks(r.colour);
    // -G and --from-lunar show the months of the calendar they read.
    Calendar calendar = inputcalendar(r);
    if (r.year && calendar == Calendar::solar && *r.year >= unlikelysolar)
        warnsolaryear(*r.year);
    bool current = !r.year || (!r.wholeyear && !r.month);
    std::optional<reckon::Date> today; // in the view's calendar
    std::optional<sys_days> todaydate;
    // Today is needed to pick the view, or to mark it; -d says which day
    // it is.
    if (r.date) {
        std::optional<When> when = readwhen(*r.date, calendar);
        if (!when) {
            failed(invaliddate(*r.date, inputcalendar(r)));
            return 1;
        }
        todaydate = when->day;
        today = reckon::date(calendar, *todaydate);
    } else if (current || console::looks() != 0) {
        if ((todaydate = localtoday()))
            today = reckon::date(calendar, *todaydate);
    }
    if (current && !today) {
        failed(names::translate(messages(), "today's date is outside the calendar's years"_msg));
        return 1;
    }
    const names::Language& language = languageof(r);

    layout::Marking marking;
    marking.gregorian = r.gregorian;
    marking.lunar = r.lunar;
    // Under another calendar's days, the solar ones, unless -H (under a
    // Gregorian month) or -g (under a lunar one) asks for its own instead.
    marking.solar = calendar != Calendar::solar && !r.gregorian && !r.lunar;
    if (console::looks() != 0)
        marking.today = todaydate;
    marking.fridays = !r.longlayout;
    const holidays::Country& country = countryof(r);
    if (!r.longlayout)
        marking.country = &country;

    layout::MonthSpan span = requestmonths(r, calendar, today);
    // The user's days are only seen where the marks are; they are found
    // for the years of each part of the view as it is laid out.
    bool userdays = !r.longlayout && console::looks() != 0;
    std::vector<sys_days> mine;
    auto monthsof = [&](layout::MonthSpan part) {
        if (userdays && part.count > 0) {
            auto [from, to] = layout::solaryears(part);
            mine = userdaysin(from, to, country);
            marking.userdays = mine;
        }
        return layout::realmonths(part, marking);
    };

    if (r.longlayout) { // a year at most
        showmarked(layout::tabs(monthsof(span), r.gregorian));
        return 0;
    }
    layout::GridOptions options;
    options.language = &language;
    options.across = span.count == 1 ? 1 : r.dayofyear ? 2 : 3;
    options.yeartitle = r.wholeyear;
    options.dayofyear = r.dayofyear;
    options.weeknumbers = r.weeknumbers;
    options.gregorian = r.gregorian;
    options.lunar = r.lunar;
    options.solar = marking.solar;
    // The calendars of the rows under the days, from the top one down,
    // which the line under the view names, in the width of its widest band.
    std::vector<Calendar> rows;
    if (options.solar)
        rows.push_back(Calendar::solar);
    if (options.gregorian)
        rows.push_back(Calendar::gregorian);
    if (options.lunar)
        rows.push_back(Calendar::lunar);
    int width =
        layout::gridwidth(options, static_cast<int>(std::min<long>(options.across, span.count)));
    // The days named under the grid: under the whole of a view of up to
    // three months, under each band of a longer one; those of the last
    // come after the legend, which belongs to the grid.
    NotesWhen when = r.notes ? *r.notes : settings().notes.value_or(NotesWhen::automatic);
    bool notes = when == NotesWhen::always ||
                 (when == NotesWhen::automatic && !r.wholeyear && span.count <= 3);
    bool perband = span.count > 3;
    // Cut to the view's width, but no narrower than three months side by
    // side, which a lone month's would make too short for a holiday's name.
    int noteswidth = std::max(width, layout::gridwidth(layout::GridOptions{}, 3));
    auto putnotes = [&](std::span<const layout::Month> months, layout::Styled& out) {
        layout::notes(notesof(months, country, language), calendar, language, noteswidth, out);
    };
    // A band of months at a time, each written as it is laid out, from
    // the months of a year at a time (a whole number of bands): a view of
    // any length takes the memory of a year; the legend comes after them.
    // With `whole`, the bands gather and go to `put` together.
    auto eachband = [&](bool whole, auto&& put) {
        layout::Grid grid(options);
        layout::Styled band;
        band.text.reserve(8192); // a band's lines, in any language
        auto across = static_cast<std::size_t>(options.across);
        std::vector<layout::Month> trailing; // whose notes follow the legend
        for (long k = 0; k < span.count; k += 12) {
            std::vector<layout::Month> months = monthsof(span.part(k, 12));
            for (std::size_t at = 0; at < months.size(); at += across) {
                if (!whole) {
                    band.text.clear();
                    band.spans.clear();
                }
                auto row = std::span(months).subspan(at, std::min(across, months.size() - at));
                grid.band(row, band);
                bool last = k + 12 >= span.count && at + across >= months.size();
                if (notes && last)
                    trailing.assign(perband ? row.data() : months.data(), row.data() + row.size());
                else if (notes && perband)
                    putnotes(row, band);
                if (!whole)
                    put(band);
            }
        }
        if (!whole) {
            band.text.clear();
            band.spans.clear();
        }
        layout::legend(rows, language, width, band);
        putnotes(trailing, band);
        if (whole || !band.text.empty())
            put(band);
    };
    console::Bidi mode = bidimode(language, r.bidi);
    // Lines in visual order are padded to the widest of them all: that of
    // a year at most, composed whole, or else measured in a first pass.
    if (visualorder(mode) && span.count <= 12) {
        eachband(true, [&](const layout::Styled& all) { writetext(all, language, mode); });
        return 0;
    }
    writeparts([&](auto&& put) { eachband(false, put); }, language, mode);
    return 0;
}
