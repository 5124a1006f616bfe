#include "names/format.h"

#include "names/text.h"
#include "names/zone.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace names {

namespace {

// The pieces a prepared directive has, by the value that picks one: a
// weekday (0..6 from Saturday), the twelve months of each calendar (solar,
// Gregorian, lunar), a day or a month's number (0..31), %u or %w (0..7),
// and 00..99 for %C, %y and each half of %Y. Text is one piece, whatever
// the date; none: the directive has no pieces, and its format is not
// prepared.
enum Kind : unsigned char {
    fixed,
    weekdayname,
    monthname,
    daynumber,
    monthnumber,
    isoweekday,
    weekdaynumber,
    century,
    yearof,
    fullyear,
    none
};

// What a conversion writes, which says what writes it and what its width
// pads.
enum class Shape : unsigned char {
    literal,   // the format's own text, and what is not a directive
    numeric,   // one number, padded to the width as the flags say
    name,      // blanks before it to the width (zeros with the 0 flag)
    composite, // several fields, or a zone's name, padded as a whole
    character, // one of its own, padded as a composite
    own,       // padded its own way: %F's year, %N's digits, %z's offset
};

// What date(1) makes of GNU's E or O before a conversion.
enum class Modifier : unsigned char {
    refused, // the directive is none, and stays as it stands
    ignored, // written as without it
    // Handed to the C library: written in its own form, whatever the
    // flags, and that padded to the width with blanks (or zeros with the 0
    // flag); bare, a form with no padding of its own (%EY, %EC, %OG).
    library,
    bare,
    // The C library knows none such: date(1) writes the directive bare
    // (%Oq, without its flags and width), padded.
    verbatim,
};

// What the # flag makes of a conversion's case.
enum class Other : unsigned char {
    same,
    upper,
    lower, // the day's half and the zone
    // Upper case even when the directive is none (%#Eb), as date(1) sets
    // a month's case before it reads the modifier.
    upperstray,
};

enum class Needs : unsigned char { date, moment };

struct Conversion {
    char letter; // 0: the literal text's own row
    Modifier e, o;
    std::uint8_t colons; // the most it takes (%:z, %::z, %:::z)
    Shape shape;
    Needs needs;
    std::uint8_t width; // a number's, when the directive gives none
    char pad;           // and what pads it
    Other other;
    // Room beyond a padded number's: bytes (the language's own date and
    // time), and names (or zones) of longestname bytes at most.
    std::uint8_t extra, names;
    Kind piece;
    std::uint8_t pieces; // how many
    // Its form in a plain format: each of C, y, m, d two digits (the
    // century, the year of it, the month, the day), j three (the day of
    // the year), the rest as it stands; empty: none.
    std::string_view plain;
};
// (Small, for a row that is a shift away from the next.)
static_assert(sizeof(Conversion) == 32);

using enum Kind;
using enum Shape;
using enum Modifier;
using enum Other;
using enum Needs;

// GNU date(1)'s conversions, one row each: the letter; what E and O make
// of it, and the colons it takes; its shape, and whether it needs the
// moment; a number's width and padding; what # makes of its case; its
// room beyond a number's (bytes, names); its prepared pieces, and how
// many; its form in a plain format.
constexpr std::array table{
    Conversion{0, refused, refused, 0, literal, date, 0, 0, same, 0, 0, fixed, 1, ""},
    // The date's numbers.
    Conversion{'Y', bare, refused, 0, numeric, date, 4, '0', same, 0, 0, fullyear, 100, "Cy"},
    Conversion{'C', bare, bare, 0, numeric, date, 2, '0', same, 0, 0, century, 100, "C"},
    Conversion{'y', library, library, 0, numeric, date, 2, '0', same, 0, 0, yearof, 100, "y"},
    Conversion{'m', refused, library, 0, numeric, date, 2, '0', same, 0, 0, monthnumber, 32, "m"},
    Conversion{'d', refused, library, 0, numeric, date, 2, '0', same, 0, 0, daynumber, 32, "d"},
    Conversion{'e', refused, library, 0, numeric, date, 2, ' ', same, 0, 0, daynumber, 32, ""},
    Conversion{'j', refused, library, 0, numeric, date, 3, '0', same, 0, 0, none, 0, "j"},
    Conversion{'u', ignored, library, 0, numeric, date, 1, '0', same, 0, 0, isoweekday, 8, ""},
    Conversion{'w', refused, library, 0, numeric, date, 1, '0', same, 0, 0, weekdaynumber, 8, ""},
    Conversion{'q', ignored, verbatim, 0, numeric, date, 1, '0', same, 0, 0, none, 0, ""},
    Conversion{'U', refused, library, 0, numeric, date, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'V', refused, library, 0, numeric, date, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'W', refused, library, 0, numeric, date, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'G', refused, bare, 0, numeric, date, 4, '0', same, 0, 0, none, 0, ""},
    Conversion{'g', refused, library, 0, numeric, date, 2, '0', same, 0, 0, none, 0, ""},
    // The moment's.
    Conversion{'H', refused, library, 0, numeric, moment, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'I', refused, library, 0, numeric, moment, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'k', refused, library, 0, numeric, moment, 2, ' ', same, 0, 0, none, 0, ""},
    Conversion{'l', refused, library, 0, numeric, moment, 2, ' ', same, 0, 0, none, 0, ""},
    Conversion{'M', refused, library, 0, numeric, moment, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'S', refused, library, 0, numeric, moment, 2, '0', same, 0, 0, none, 0, ""},
    Conversion{'s', ignored, ignored, 0, numeric, moment, 1, '0', same, 0, 0, none, 0, ""},
    // Names (%h is %b, and %P %#p: compile reads them so).
    Conversion{'B', refused, ignored, 0, name, date, 0, 0, upperstray, 0, 1, monthname, 36, ""},
    Conversion{'b', refused, ignored, 0, name, date, 0, 0, upperstray, 0, 1, monthname, 36, ""},
    Conversion{'A', refused, refused, 0, name, date, 0, 0, upper, 0, 1, weekdayname, 7, ""},
    Conversion{'a', refused, refused, 0, name, date, 0, 0, upper, 0, 1, weekdayname, 7, ""},
    Conversion{'p', ignored, ignored, 0, name, moment, 0, 0, lower, 0, 2, none, 0, ""},
    // Several fields, and the rest.
    Conversion{'F', refused, refused, 0, own, date, 0, 0, same, 0, 0, none, 0, "Cy-m-d"},
    Conversion{'D', refused, refused, 0, composite, date, 0, 0, same, 0, 0, none, 0, "m/d/y"},
    Conversion{'T', ignored, ignored, 0, composite, moment, 0, 0, same, 0, 0, none, 0, ""},
    Conversion{'R', ignored, ignored, 0, composite, moment, 0, 0, same, 0, 0, none, 0, ""},
    Conversion{'r', ignored, ignored, 0, composite, moment, 0, 0, same, 160, 0, none, 0, ""},
    Conversion{'c', ignored, refused, 0, composite, moment, 0, 0, same, 160, 2, none, 0, ""},
    Conversion{'x', ignored, refused, 0, composite, date, 0, 0, same, 160, 0, none, 0, ""},
    Conversion{'X', ignored, refused, 0, composite, moment, 0, 0, same, 160, 0, none, 0, ""},
    Conversion{'Z', ignored, ignored, 0, composite, moment, 0, 0, lower, 0, 1, none, 0, ""},
    Conversion{'z', ignored, library, 3, own, moment, 0, 0, same, 0, 0, none, 0, ""},
    Conversion{'N', refused, ignored, 0, own, moment, 0, 0, same, 0, 0, none, 0, ""},
    Conversion{'n', ignored, ignored, 0, character, date, 0, 0, same, 0, 0, none, 0, ""},
    Conversion{'t', ignored, ignored, 0, character, date, 0, 0, same, 0, 0, none, 0, ""},
    Conversion{'%', refused, refused, 0, character, date, 0, 0, same, 0, 0, none, 0, ""},
};

// Each ASCII letter's row in the table; 0 (the literal text's): none.
constexpr std::array<unsigned char, 128> rows = [] {
    std::array<unsigned char, 128> at{};
    for (std::size_t k = 1; k < table.size(); ++k)
        at[static_cast<unsigned char>(table[k].letter)] = static_cast<unsigned char>(k);
    return at;
}();

// The row of a step's conversion (0: literal text).
const Conversion& rowof(char letter) {
    return table[rows[static_cast<unsigned char>(letter)]];
}

// The row of a directive's letter, or nothing for a letter that is none.
const Conversion* findrow(char letter) {
    auto c = static_cast<unsigned char>(letter);
    return c < rows.size() && rows[c] != 0 ? &table[rows[c]] : nullptr;
}

// The widest a directive is padded to: its room is within what an Output
// gives at once.
constexpr int widest = 9999;

// Writes into a buffer made large enough beforehand (Format::write sizes
// it), so that the inner loop of a batch of dates checks no capacity.
class Out {
  public:
    Out(char* at, const Digits& digits) : at_(at), digits_(digits), ascii_(digits.ascii()) {}
    char* end() const { return at_; }
    void moveto(char* at) { at_ = at; }
    void put(char c) { *at_++ = c; }
    void put(std::string_view s) {
        std::memcpy(at_, s.data(), s.size());
        at_ += s.size();
    }
    void blanks(int n) {
        for (; n > 0; --n)
            *at_++ = ' ';
    }
    // A number padded to `width` as the flag says: zeros by default,
    // blanks for '_', none for '-'.
    void number(long long n, int width, char flag, char pad) {
        if (flag == '_')
            pad = ' ';
        else if (flag == '0')
            pad = '0';
        bool negative = n < 0;
        unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(n)
                                                : static_cast<unsigned long long>(n);
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>(magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        int fill = flag == '-' ? 0 : width - count - (negative ? 1 : 0);
        if (pad == ' ')
            blanks(fill);
        if (negative)
            put('-');
        for (; pad == '0' && fill > 0; --fill)
            digit(0);
        while (count > 0)
            digit(digits[--count]);
    }
    // Two digits with their zero, as a composite writes each of its fields.
    void two(int n) { number(n, 2, 0, '0'); }

  private:
    void digit(char d) {
        if (ascii_)
            *at_++ = static_cast<char>('0' + d);
        else
            put(digits_.glyphs[static_cast<std::size_t>(d)]);
    }
    char* at_;
    const Digits& digits_;
    bool ascii_;
};

// A name padded with blanks to a width, if one is given.
void named(Out& out, std::string_view name, int width, char flag) {
    // Only a width asks for the name's columns to be counted.
    if (flag != '-' && width > 0)
        out.blanks(width - displaywidth(name));
    out.put(name);
}

// A zone's offset as GNU writes it: %z +hhmm, %:z +hh:mm, %::z +hh:mm:ss,
// %:::z +hh (with :mm or :mm:ss when it has them). Its digits are one
// number with its sign always written: padded with zeros after the sign,
// or blanks before it with _, none with -, to the width (all of it).
void offset(Out& out, long utcoffset, int colons, char flag, int width) {
    long off = utcoffset < 0 ? -utcoffset : utcoffset;
    if (colons == 3)
        colons = off % 60 != 0 ? 2 : off % 3600 != 0 ? 1 : 3;
    long hours = off / 3600, minutes = off / 60 % 60, seconds = off % 60;
    // The number, which digits have a colon after them, and its width.
    long value = colons == 2   ? hours * 10000 + minutes * 100 + seconds
                 : colons == 3 ? hours
                               : hours * 100 + minutes;
    unsigned mask = colons == 1 ? 04 : colons == 2 ? 024 : 0;
    int natural = colons == 0 ? 5 : colons == 1 ? 6 : colons == 2 ? 9 : 3;
    char text[16];
    int count = 0; // from the right
    do {
        if ((mask & 1) != 0)
            text[count++] = ':';
        mask >>= 1;
        text[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 || mask != 0);
    int fill = (width != 0 ? width : natural) - 1 - count;
    if (flag == '-' || fill < 0)
        fill = 0;
    if (flag == '_')
        out.blanks(fill);
    out.put(utcoffset < 0 ? '-' : '+');
    if (flag != '_')
        for (; fill > 0; --fill)
            out.number(0, 1, 0, '0');
    while (count > 0) {
        char c = text[--count];
        if (c == ':')
            out.put(c);
        else
            out.number(c - '0', 1, 0, '0');
    }
}

int twelvehour(const DateFields& f) {
    return f.hour % 12 == 0 ? 12 : f.hour % 12;
}

std::string_view dayperiod(const DateFields& f, const Language& l) {
    return l.dayperiods[f.hour < 12 ? 0 : 1];
}

// The ISO 8601 week of a Gregorian date: its year (that of the week's
// Thursday) and its number.
std::pair<int, int> isoweek(const DateFields& f) {
    using namespace std::chrono;
    sys_days day{year{f.year} / month{static_cast<unsigned>(f.month)} /
                 std::chrono::day{static_cast<unsigned>(f.day)}};
    int frommonday = (f.weekday + 6) % 7;
    sys_days thursday = day - days{frommonday} + days{3};
    year y = year_month_day{thursday}.year();
    return {static_cast<int>(y),
            static_cast<int>((thursday - sys_days{y / January / 1}).count() / 7) + 1};
}

// The week of a solar or lunar date as -w shows it: week 1 holds the first
// day, weeks from Saturday.
int weekfromsaturday(const DateFields& f) {
    int yday = f.dayofyear - 1;
    return (yday + ((fromsunday(f.weekday) - yday) % 7 + 7) % 7) / 7 + 1;
}

// The number a number's conversion writes of a date.
long long numberof(char conversion, const DateFields& f) {
    bool gregorian = f.calendar == Calendar::gregorian;
    switch (conversion) {
    case 'Y':
        return f.year;
    case 'C':
        return f.year / 100;
    case 'y':
        return f.year % 100;
    case 'm':
        return f.month;
    case 'd':
    case 'e':
        return f.day;
    case 'j':
        return f.dayofyear;
    case 'u':
        return f.weekday == 0 ? 7 : f.weekday;
    case 'w':
        return f.weekday;
    case 'q':
        return (f.month - 1) / 3 + 1;
    case 'U':
        return gregorian ? (f.dayofyear - 1 + 7 - f.weekday) / 7 : weekfromsaturday(f);
    case 'V':
        return gregorian ? isoweek(f).second : weekfromsaturday(f);
    case 'W': // from the year's first Monday (Gregorian) or Saturday
        return (f.dayofyear - 1 + 7 - (gregorian ? (f.weekday + 6) % 7 : fromsunday(f.weekday))) /
               7;
    case 'G':
        return gregorian ? isoweek(f).first : f.year;
    case 'g':
        return (gregorian ? isoweek(f).first : f.year) % 100;
    case 'H':
    case 'k':
        return f.hour;
    case 'I':
    case 'l':
        return twelvehour(f);
    case 'M':
        return f.minute;
    case 'S':
        return f.second;
    case 's':
        return f.epoch;
    default:
        return 0;
    }
}

// The name a name's conversion writes of a date, in the language.
std::string_view nameof(char conversion, const DateFields& f, const Language& l) {
    auto cap = [](std::string_view s) { return s.substr(0, Format::longestname); };
    auto m = static_cast<std::size_t>(f.month - 1);
    switch (conversion) {
    case 'B':
        return cap(f.calendar == Calendar::solar       ? l.months[m]
                   : f.calendar == Calendar::gregorian ? l.gregorian[m]
                                                       : l.lunar[m]);
    case 'b':
        return f.calendar == Calendar::solar       ? abbreviated(cap(l.months[m]), l)
               : f.calendar == Calendar::gregorian ? cap(l.gregorianshort[m])
                                                   : cap(l.lunarshort[m]);
    case 'A':
        return cap(l.weekdays[static_cast<std::size_t>(fromsunday(f.weekday))]);
    case 'a':
        return abbreviated(cap(l.weekdays[static_cast<std::size_t>(fromsunday(f.weekday))]), l);
    case 'p':
        return dayperiod(f, l);
    default:
        return {};
    }
}

// The cached Format of a language's %c, %x or %X.
const Format& languageformat(std::string_view pattern) {
    static std::vector<std::pair<std::string_view, std::unique_ptr<Format>>> made;
    for (const auto& [p, f] : made)
        if (p.data() == pattern.data() && p.size() == pattern.size())
            return *f;
    made.emplace_back(pattern, std::make_unique<Format>(pattern));
    return *made.back().second;
}

} // namespace

Format::Format(std::string_view pattern) {
    compile(pattern);
    if (!plain_) {
        rtl_ = std::nullopt;
        return;
    }
    // Where each number's digits go, and which number they are.
    for (const Step& s : steps_) {
        if (s.conversion == 0) {
            plaintext_ += s.text;
            continue;
        }
        for (char c : rowof(s.conversion).plain) {
            std::size_t at = plaintext_.size();
            switch (c) {
            case 'C':
                slots_.push_back({at, centuryvalue});
                break;
            case 'y':
                slots_.push_back({at, yearvalue});
                break;
            case 'm':
                slots_.push_back({at, monthvalue});
                break;
            case 'd':
                slots_.push_back({at, dayvalue});
                break;
            case 'j':
                slots_.push_back({at, doyhundreds});
                slots_.push_back({at + 1, doyrest});
                plaintext_ += '0';
                break;
            default:
                plaintext_ += c;
                continue;
            }
            plaintext_ += "00";
        }
    }
    if (plaintext_.size() > longestplain) {
        // Literal text of such a length goes the general way, in pieces.
        plain_ = false;
        plaintext_.clear();
        slots_.clear();
        rtl_ = std::nullopt;
        return;
    }
    std::memcpy(plainfixed_.data(), plaintext_.data(),
                std::min(plaintext_.size(), plainfixed_.size()));
    plaindoy_ = std::any_of(slots_.begin(), slots_.end(),
                            [](const Slot& s) { return s.value == doyhundreds; });
    ymd_ = slots_.size() == 4 && slots_[0].value == centuryvalue && slots_[1].value == yearvalue &&
           slots_[2].value == monthvalue && slots_[3].value == dayvalue;
    if (ymd_)
        for (std::size_t k = 0; k < ymdat_.size(); ++k)
            ymdat_[k] = slots_[k].at;
    rtl_ = righttoleft(plaintext_);
}

void Format::compile(std::string_view pattern) {
    constexpr std::size_t npos = std::string_view::npos;
    for (std::size_t at = 0; at < pattern.size();) {
        std::size_t percent = pattern.find('%', at);
        if (percent != at) {
            std::size_t end = percent == npos ? pattern.size() : percent;
            push({0, 0, 0, std::string(pattern.substr(at, end - at))});
            at = end;
            continue;
        }
        // GNU's order: flags (any number of them, the last padding one
        // counts), a width, E or O, colons, the conversion.
        std::size_t k = at + 1;
        char flag = 0;
        unsigned char casing = 0;
        for (; k < pattern.size() && std::string_view("-_0^#").find(pattern[k]) != npos; ++k)
            if (pattern[k] == '^')
                casing |= uppercase;
            else if (pattern[k] == '#')
                casing |= othercase;
            else
                flag = pattern[k];
        // A wider width is read whole, as date(1) reads it, and kept to
        // the widest a step is given room for.
        int width = 0;
        for (; k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9'; ++k)
            width = std::min(width * 10 + (pattern[k] - '0'), widest);
        char modifier = 0;
        if (k < pattern.size() && (pattern[k] == 'E' || pattern[k] == 'O'))
            modifier = pattern[k++];
        int colons = 0;
        while (k < pattern.size() && pattern[k] == ':' && colons < 4)
            ++colons, ++k;
        char c = k < pattern.size() ? pattern[k] : 0;
        // %h is %b, and %P is %#p (the day's half in lower case, whatever
        // else the flags say).
        char letter = c == 'h' ? 'b' : c == 'P' ? 'p' : c;
        const Conversion* row = findrow(letter);
        Modifier m = row == nullptr    ? refused
                     : modifier == 'E' ? row->e
                     : modifier == 'O' ? row->o
                                       : ignored;
        if (m == verbatim) {
            Step s{0, 0, 0, {'%', modifier, c}};
            s.casing = casing & uppercase;
            s.whole = width;
            s.wholeflag = flag;
            push(std::move(s));
            plain_ = false;
            at = k + 1;
            continue;
        }
        // (%% takes nothing: with a flag or a width it is none.)
        if (m == refused || colons > row->colons || (c == '%' && k != at + 1)) {
            // Unknown, or the format ended: written as it stands, as
            // date(1) leaves it, padded to a width.
            std::size_t end = k < pattern.size() ? k + 1 : k;
            // (^ makes it upper case, and so may #; a bad %% is padded one
            // column wider, as date(1) pads it.)
            Step s{0, 0, 0, std::string(pattern.substr(at, end - at))};
            bool other = (casing & othercase) != 0 && row != nullptr && row->other == upperstray;
            s.casing = (casing & uppercase) != 0 || other ? uppercase : 0;
            s.whole = width != 0 && c == '%' ? width + 1 : width;
            s.wholeflag = flag;
            push(std::move(s));
            plain_ = false;
            at = end;
            continue;
        }
        // date(1) itself reads %-N as %N.
        Step s{letter, pattern.substr(at, k + 1 - at) == "%-N" ? '\0' : flag, width, {}};
        s.casing = c == 'P' ? casing | othercase : casing;
        s.colons = colons;
        if (row->shape == composite || row->shape == character) {
            s.whole = width;
            s.wholeflag = flag;
        }
        // (Not %O:z, of which date(1) writes "%O:" when it is not negative.)
        if ((m == library || m == bare) && colons == 0) {
            s.flag = 0;
            s.width = m == bare ? 1 : 0;
            s.whole = width;
            s.wholeflag = flag;
        }
        plain_ &=
            s.flag == 0 && s.width == 0 && s.whole == 0 && s.casing == 0 && !row->plain.empty();
        needstime_ |= row->needs == moment;
        push(std::move(s));
        at = k + 1;
    }
}

void Format::push(Step s) {
    // Room enough for what it writes, for a line written a step at a time:
    // its text, or a number of 20 digits in Persian (or blanks and a name),
    // padded; the language's own date and time; the names it holds. A
    // width is below 10000, so that a step's room is within what an Output
    // gives at once.
    const Conversion& c = rowof(s.conversion);
    auto width = static_cast<std::size_t>(std::max(s.width, s.whole));
    s.bound = c.shape == literal ? s.text.size() + width
                                 : 2 * 20 + 2 + 2 * width + 16 + static_cast<std::size_t>(c.extra);
    bound_ += s.bound;
    names_ += static_cast<std::size_t>(c.names);
    s.finished = s.casing != 0 || s.whole != 0 || (s.flag == '0' && s.width != 0);
    steps_.push_back(std::move(s));
}

void Kept::more(std::size_t n) {
    std::size_t k = used();
    kept_.resize(std::max(kept_.size() * 2, k + n));
    at = kept_.data() + k;
    end = kept_.data() + kept_.size();
}

void Format::writeall(Output& output, const DateFields& f, const Language& l,
                      const Digits& digits) const {
    if (std::size_t whole = room(); whole <= Output::largest) {
        // The common case: the whole line in one piece of room.
        output.reserve(whole);
        output.at = writeall(output.at, f, l, digits);
        return;
    }
    // A line of any length, a step at a time, its literal text in pieces.
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        const Step& s = steps_[k];
        if (s.conversion != 0 || s.casing != 0 || s.whole != 0) {
            output.reserve(s.bound +
                           longestname * static_cast<std::size_t>(rowof(s.conversion).names));
            output.at = writesteps(output.at, f, l, digits, k, k + 1);
            continue;
        }
        for (std::string_view text = s.text; !text.empty();) {
            output.reserve(std::min(text.size(), Output::largest));
            std::size_t n = std::min(text.size(), static_cast<std::size_t>(output.end - output.at));
            std::memcpy(output.at, text.data(), n);
            output.at += n;
            text.remove_prefix(n);
        }
    }
}

char* Format::writeslots(char* to, int year, int month, int day, int dayofyear) const {
    std::memcpy(to, plaintext_.data(), plaintext_.size());
    auto y = static_cast<unsigned>(year) % 10000, j = static_cast<unsigned>(dayofyear) % 1000;
    auto m = static_cast<unsigned>(month) % 100, d = static_cast<unsigned>(day) % 100;
    const unsigned values[] = {y / 100, y % 100, m, d, j / 100, j % 100};
    for (const Slot& s : slots_) {
        unsigned v = values[s.value];
        char* at = to + s.at;
        if (s.value == doyhundreds)
            *at = static_cast<char>('0' + v);
        else
            std::memcpy(at, digitpairs + 2 * v, 2);
    }
    return to + plaintext_.size();
}

void Format::unprepare() {
    pieces_.clear();
    copies_.clear();
    rtl_ = plain_ ? std::optional<bool>(righttoleft(plaintext_)) : std::nullopt;
}

void Format::prepare(const Language& l, const Digits& digits) {
    unprepare();
    preparedfor_ = &l;
    prepareddigits_ = &digits;
    // The pieces of one directive (or literal text), each value written as
    // writeall writes it, by the general way; false when one is too long.
    auto add = [&](const Step& s) {
        const Conversion& c = rowof(s.conversion);
        if (pieces_.size() + static_cast<std::size_t>(c.pieces) > UINT16_MAX)
            return false;
        copies_.push_back({static_cast<std::uint16_t>(pieces_.size()), c.piece});
        Format one(std::string_view{});
        one.push(s);
        for (int v = 0; v < c.pieces; ++v) {
            DateFields f;
            f.weekday = (v + 6) % 7; // Saturday first
            f.month = v % 12 + 1;
            f.calendar = static_cast<Calendar>(c.piece == monthname ? v / 12 : 0);
            if (c.piece == daynumber || c.piece == monthnumber)
                f.day = f.month = v;
            else if (c.piece == isoweekday || c.piece == weekdaynumber)
                f.weekday = v % 7;
            else if (c.piece == century)
                f.year = 100 * v;
            else if (c.piece == yearof)
                f.year = v;
            std::array<char, 512> text; // a width below 32, a name of 64 bytes at most
            auto n =
                static_cast<std::size_t>(one.writeall(text.data(), f, l, digits) - text.data());
            Piece p{};
            if (n > p.bytes.size())
                return false;
            std::memcpy(p.bytes.data(), text.data(), n);
            p.size = static_cast<unsigned char>(n);
            pieces_.push_back(p);
        }
        return true;
    };
    for (const Step& s : steps_) {
        const Conversion& c = rowof(s.conversion);
        // %Y is two pairs of digits only as it pads by default (zeros, to 4).
        bool pairs = c.piece != fullyear ||
                     ((s.flag == 0 || s.flag == '0') && (s.width == 0 || s.width == c.width));
        if (c.piece == none || !pairs || s.width >= 32 || s.whole >= 32 ||
            s.text.size() > sizeof(Piece::bytes)) {
            unprepare(); // a directive with none: no line is written by pieces
            return;
        }
        // Literal text joins the end of each piece before it where all of
        // them have room: one copy the fewer a line. Not what is no
        // directive but padded or cased: that is its own piece, as written.
        if (c.piece == fixed && s.casing == 0 && s.whole == 0 && !copies_.empty() &&
            std::all_of(pieces_.begin() + copies_.back().piece, pieces_.end(),
                        [&](const Piece& p) { return p.size + s.text.size() <= p.bytes.size(); })) {
            for (auto p = pieces_.begin() + copies_.back().piece; p != pieces_.end(); ++p) {
                std::memcpy(p->bytes.data() + p->size, s.text.data(), s.text.size());
                p->size = static_cast<unsigned char>(p->size + s.text.size());
            }
            continue;
        }
        // %Y as its two halves, each with pieces of its own.
        bool fits =
            c.piece == fullyear ? add(Step{'C', 0, 0, {}}) && add(Step{'y', 0, 0, {}}) : add(s);
        if (!fits) {
            unprepare();
            return;
        }
    }
    // Every line right to left when some copy's pieces all are; none when
    // no piece is.
    bool always = false, ever = false;
    for (std::size_t c = 0; c < copies_.size(); ++c) {
        auto first = pieces_.begin() + copies_[c].piece;
        auto end = c + 1 < copies_.size() ? pieces_.begin() + copies_[c + 1].piece : pieces_.end();
        auto rtl = [](const Piece& p) { return righttoleft({p.bytes.data(), p.size}); };
        always |= std::all_of(first, end, rtl);
        ever |= std::any_of(first, end, rtl);
    }
    rtl_ = always ? std::optional<bool>(true) : ever ? std::nullopt : std::optional<bool>(false);
}

char* Format::writeprepared(char* to, int year, int month, int day, int weekday,
                            Calendar calendar) const {
    if (weekday < 0 || weekday > 6 || month < 1 || month > 12 || day < 0 || day > 31 || year < 0 ||
        year > 9999)
        return nullptr;
    unsigned pick[none] = {};
    pick[weekdayname] = static_cast<unsigned>(fromsunday(weekday));
    pick[monthname] = static_cast<unsigned>(month - 1 + 12 * static_cast<int>(calendar));
    pick[daynumber] = static_cast<unsigned>(day);
    pick[monthnumber] = static_cast<unsigned>(month);
    pick[isoweekday] = static_cast<unsigned>(weekday == 0 ? 7 : weekday);
    pick[weekdaynumber] = static_cast<unsigned>(weekday);
    pick[century] = static_cast<unsigned>(year / 100);
    pick[yearof] = static_cast<unsigned>(year % 100);
    for (Copy c : copies_) {
        // The whole piece, a fixed-size copy; only its own bytes count.
        const Piece& p = pieces_[c.piece + pick[c.kind]];
        std::memcpy(to, &p, sizeof p);
        to += p.size;
    }
    return to;
}

char* Format::writeall(char* to, const DateFields& f, const Language& l,
                       const Digits& digits) const {
    if (preparedfor_ == &l && prepareddigits_ == &digits && !pieces_.empty())
        if (char* end = writeprepared(to, f.year, f.month, f.day, f.weekday, f.calendar))
            return end;
    return writesteps(to, f, l, digits, 0, steps_.size());
}

char* Format::writesteps(char* to, const DateFields& f, const Language& l, const Digits& digits,
                         std::size_t first, std::size_t last) const {
    Out out(to, digits);
    for (std::size_t k = first; k < last; ++k) {
        const Step& s = steps_[k];
        char* start = out.end();
        if (s.conversion == 0) { // literal text, or what is not a directive
            out.put(s.text);
        } else if (const Conversion& c = rowof(s.conversion); c.shape == numeric) {
            out.number(numberof(s.conversion, f), s.width != 0 ? s.width : c.width, s.flag, c.pad);
        } else if (c.shape == name) {
            // (A name's bound lets its copy be a few moves.)
            named(out, nameof(s.conversion, f, l).substr(0, longestname), s.width, s.flag);
        } else {
            out.moveto(writerest(out.end(), s, f, l, digits));
        }
        if (s.finished)
            out.moveto(finish(start, out.end(), s));
    }
    return out.end();
}

// A conversion's case changed as its flags say (ASCII letters only: the
// other scripts have no case): ^ is upper case; # is the other case of a
// name, which is lower for the day's half and the zone, and wins over ^.
// Then a name's padding made zeros with the 0 flag, and what is padded as
// a whole padded to its width.
char* Format::finish(char* start, char* end, const Step& s) {
    const Conversion& c = rowof(s.conversion);
    bool other = (s.casing & othercase) != 0;
    bool lower = other && c.other == Other::lower;
    bool upper = !lower && ((s.casing & uppercase) != 0 ||
                            (other && (c.other == Other::upper || c.other == upperstray)));
    if (lower || upper)
        for (char* at = start; at != end; ++at) {
            if (lower && *at >= 'A' && *at <= 'Z')
                *at = static_cast<char>(*at - 'A' + 'a');
            else if (upper && *at >= 'a' && *at <= 'z')
                *at = static_cast<char>(*at - 'a' + 'A');
        }
    if (s.flag == '0' && s.width != 0 && c.shape == name)
        for (char* at = start; at != end && *at == ' '; ++at)
            *at = '0';
    if (s.whole != 0 && s.wholeflag != '-') {
        int shown = displaywidth(std::string_view(start, static_cast<std::size_t>(end - start)));
        if (s.whole > shown) {
            auto fill = static_cast<std::size_t>(s.whole - shown);
            std::memmove(start + fill, start, static_cast<std::size_t>(end - start));
            std::memset(start, s.wholeflag == '0' ? '0' : ' ', fill);
            end += fill;
        }
    }
    return end;
}

// What is neither a number nor a name: several fields, the zone, the
// fraction of a second, the language's date and time, a character.
char* Format::writerest(char* to, const Step& s, const DateFields& f, const Language& l,
                        const Digits& digits) {
    Out out(to, digits);
    switch (s.conversion) {
    case 'F': // the width is the whole's, and pads its year
        out.number(f.year, std::max(4, s.width - 6), s.flag, '0');
        out.put('-');
        out.two(f.month);
        out.put('-');
        out.two(f.day);
        break;
    case 'D':
        out.two(f.month);
        out.put('/');
        out.two(f.day);
        out.put('/');
        out.two(f.year % 100);
        break;
    case 'T':
    case 'R':
        out.two(f.hour);
        out.put(':');
        out.two(f.minute);
        if (s.conversion == 'T') {
            out.put(':');
            out.two(f.second);
        }
        break;
    case 'r':
        out.two(twelvehour(f));
        out.put(':');
        out.two(f.minute);
        out.put(':');
        out.two(f.second);
        out.put(' ');
        out.put(dayperiod(f, l));
        break;
    case 'N': { // the fraction of a second, which no date here keeps: zeros
        // As GNU's: its digits to the width; - and _ drop the zeros after
        // the first, _ puts blanks in their place.
        int n = s.width != 0 ? s.width : 9;
        bool cut = s.flag == '_' || s.flag == '-';
        out.number(0, cut ? 1 : n, 0, '0');
        if (s.flag == '_')
            out.blanks(n - 1);
        break;
    }
    case 'Z': // a name, padded as one (by finish)
        if (showablezone(f.zone))
            out.put(f.zone);
        else
            offset(out, f.utcoffset, 0, 0, 0);
        break;
    case 'z':
        // date(1) hands a negative %Oz to no one: it is the plain %z.
        if (f.utcoffset < 0 && (s.whole != 0 || s.wholeflag != 0))
            offset(out, f.utcoffset, 0, s.wholeflag, s.whole);
        else
            offset(out, f.utcoffset, s.colons, s.flag, s.width);
        break;
    case 'c':
        out.moveto(languageformat(l.datetimeformat).writeall(out.end(), f, l, digits));
        break;
    case 'x':
        out.moveto(languageformat(l.dateformat).writeall(out.end(), f, l, digits));
        break;
    case 'X':
        out.moveto(languageformat(l.timeformat).writeall(out.end(), f, l, digits));
        break;
    case 'n':
        out.put('\n');
        break;
    case 't':
        out.put('\t');
        break;
    case '%':
        out.put('%');
        break;
    default:
        break;
    }
    return out.end();
}

} // namespace names
