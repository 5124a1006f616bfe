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

constexpr std::string_view conversions = "YCymdejBbhAauwFDHMSTRzZsnt%IlkpPrNqUVWGgcxX";
constexpr std::string_view timeconversions = "HMSTRzZsIlkprNcX:";
// The conversions that write several fields, padded as a whole to a width;
// so is a zone's name.
constexpr std::string_view composites = "DTRrcxXntZ";
// The conversions that take GNU's E and O modifiers; with any other the
// directive is not one, and stays as it stands.
constexpr std::string_view takese = "cCnpPqrRstTuxXyYzZ";
constexpr std::string_view takeso = "bBCdegGhHIjklmMnNpPrRsStTuUVwWyzZ";
// Those that date(1) then hands to the C library: written in their own
// form, whatever the flags, and that padded to the width with blanks (or
// zeros with the 0 flag). The C library's %EY, %EC and %OG have no
// padding of their own.
constexpr std::string_view alternatee = "CyY";
constexpr std::string_view alternateo = "CdegGHIjklmMSuUVWwyz";

// The widest a directive is padded to: its room is within what an Output
// gives at once.
constexpr int widest = 9999;

// A number padded to `width` as the flag says: zeros by default, blanks for
// '_', none for '-'.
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
    // Copies `whole` bytes from `from` but moves on by `used` alone: what
    // lies past them is written over next, or past the line's end.
    void piece(const void* from, std::size_t whole, std::size_t used) {
        std::memcpy(at_, from, whole);
        at_ += used;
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
        std::size_t at = plaintext_.size();
        switch (s.conversion) {
        case 'F': // %Y-%m-%d
            slots_.push_back({at, centuryvalue});
            slots_.push_back({at + 2, yearvalue});
            slots_.push_back({at + 5, monthvalue});
            slots_.push_back({at + 8, dayvalue});
            plaintext_ += "0000-00-00";
            break;
        case 'D': // %m/%d/%y
            slots_.push_back({at, monthvalue});
            slots_.push_back({at + 3, dayvalue});
            slots_.push_back({at + 6, yearvalue});
            plaintext_ += "00/00/00";
            break;
        case 'Y':
            slots_.push_back({at, centuryvalue});
            slots_.push_back({at + 2, yearvalue});
            plaintext_ += "0000";
            break;
        case 'j':
            slots_.push_back({at, doyhundreds});
            slots_.push_back({at + 1, doyrest});
            plaintext_ += "000";
            break;
        default:
            slots_.push_back({at, s.conversion == 'm'   ? monthvalue
                                  : s.conversion == 'd' ? dayvalue
                                  : s.conversion == 'C' ? centuryvalue
                                                        : yearvalue});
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
            std::size_t end = percent == std::string_view::npos ? pattern.size() : percent;
            steps_.push_back({0, 0, 0, std::string(pattern.substr(at, end - at))});
            bound_ += end - at;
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
        bool known = c != 0 && conversions.find(c) != npos && (colons == 0 || c == 'z') &&
                     colons <= 3 &&
                     (modifier == 0 || (modifier == 'E' ? takese : takeso).find(c) != npos) &&
                     (c != '%' || k == at + 1);
        if (modifier == 'O' && c == 'q') {
            // The C library knows no %Oq: date(1) writes it bare, padded.
            Step s{0, 0, 0, "%Oq"};
            s.casing = casing & uppercase;
            s.whole = width;
            s.wholeflag = flag;
            steps_.push_back(std::move(s));
            bound_ += 3 + static_cast<std::size_t>(width);
            plain_ = false;
            at = k + 1;
            continue;
        }
        if (!known) {
            // Unknown, or the format ended: written as it stands, as
            // date(1) leaves it, padded to a width.
            std::size_t end = k < pattern.size() ? k + 1 : k;
            // (^ makes it upper case, and so does # before b, B and h; a
            // bad %% is padded one column wider, as date(1) pads it.)
            Step s{0, 0, 0, std::string(pattern.substr(at, end - at))};
            bool other =
                (casing & othercase) != 0 && c != 0 && std::string_view("bBh").find(c) != npos;
            s.casing = (casing & uppercase) != 0 || other ? uppercase : 0;
            s.whole = width != 0 && c == '%' ? width + 1 : width;
            s.wholeflag = flag;
            steps_.push_back(std::move(s));
            bound_ += end - at + static_cast<std::size_t>(width);
            plain_ = false;
            at = end;
            continue;
        }
        // %h is %b, and %P is %#p (the day's half in lower case, whatever
        // else the flags say); %:z and the like go to writemore.
        char conversion = c == 'h' ? 'b' : c == 'P' ? 'p' : colons > 0 ? ':' : c;
        // date(1) itself reads %-N as %N.
        Step s{conversion, pattern.substr(at, k + 1 - at) == "%-N" ? '\0' : flag, width, {}};
        s.casing = c == 'P' ? casing | othercase : casing;
        s.colons = colons;
        if (composites.find(conversion) != npos) {
            s.whole = width;
            s.wholeflag = flag;
        }
        // (Not %O:z, of which date(1) writes "%O:" when it is not negative.)
        if ((modifier == 'E'   ? alternatee
             : modifier == 'O' ? alternateo
                               : "")
                    .find(c) != npos &&
            colons == 0) {
            s.flag = 0;
            s.width = std::string_view("YCG").find(c) != npos ? 1 : 0;
            s.whole = width;
            s.wholeflag = flag;
        }
        plain_ &= s.flag == 0 && s.width == 0 && s.whole == 0 && s.casing == 0 &&
                  std::string_view("YmdjCyFD").find(conversion) != npos;
        bound_ += std::string_view("cxXr").find(conversion) != npos ? 160 : 0;
        names_ += std::string_view("cp").find(conversion) != npos ? 2 : 0;
        needstime_ |= timeconversions.find(conversion) != npos;
        // Room enough for what it writes: a number of 20 digits in
        // Persian, or blanks and a name (counted in write), padded.
        bound_ += 2 * 20 + 2 + 2 * static_cast<std::size_t>(width) + 16;
        names_ += std::string_view("BbAa").find(conversion) != npos;
        zones_ += conversion == 'Z';
        steps_.push_back(std::move(s));
        at = k + 1;
    }
    // Room enough for what each step writes, for a line written a step at
    // a time: a number of 20 digits in Persian, or blanks and a name,
    // padded; the language's own date and time; the names it holds. A
    // width is below 10000, so that a step's room is within what an Output
    // gives at once.
    for (Step& s : steps_) {
        auto width = static_cast<std::size_t>(std::max(s.width, s.whole));
        if (s.conversion == 0) {
            s.bound = s.text.size() + width;
            continue;
        }
        auto in = [&](std::string_view set) { return set.find(s.conversion) != npos; };
        s.bound = 2 * 20 + 2 + 2 * width + 16 + (in("cxXr") ? 160 : 0) +
                  longestname * ((in("cp") ? 2 : 0) + (in("BbAaZ") ? 1 : 0));
    }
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
            output.reserve(s.bound);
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

// The pieces a directive has, by the value that picks one: a weekday
// (0..6 from Saturday), the twelve months of each calendar (solar,
// Gregorian, lunar), a day or a month's number (0..31), %u or %w (0..7),
// and 00..99 for %C, %y and each half of %Y.
namespace {
enum Kind : unsigned char {
    literal,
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
struct KindOf {
    char conversion;
    Kind kind;
    int count;
};
constexpr std::array<KindOf, 13> kinds{{{0, literal, 1},
                                        {'A', weekdayname, 7},
                                        {'a', weekdayname, 7},
                                        {'B', monthname, 36},
                                        {'b', monthname, 36},
                                        {'d', daynumber, 32},
                                        {'e', daynumber, 32},
                                        {'m', monthnumber, 32},
                                        {'u', isoweekday, 8},
                                        {'w', weekdaynumber, 8},
                                        {'C', century, 100},
                                        {'y', yearof, 100},
                                        {'Y', fullyear, 100}}};
} // namespace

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
    auto add = [&](const Step& s, Kind kind, int count) {
        if (pieces_.size() + static_cast<std::size_t>(count) > UINT16_MAX)
            return false;
        copies_.push_back({static_cast<std::uint16_t>(pieces_.size()), kind});
        Format one(std::string_view{});
        one.steps_ = {s};
        one.names_ = kind == weekdayname || kind == monthname;
        for (int v = 0; v < count; ++v) {
            DateFields f;
            f.weekday = (v + 6) % 7; // Saturday first
            f.month = v % 12 + 1;
            f.calendar = static_cast<Calendar>(kind == monthname ? v / 12 : 0);
            if (kind == daynumber || kind == monthnumber)
                f.day = f.month = v;
            else if (kind == isoweekday || kind == weekdaynumber)
                f.weekday = v % 7;
            else if (kind == century)
                f.year = 100 * v;
            else if (kind == yearof)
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
        const KindOf* k = nullptr;
        for (const KindOf& c : kinds)
            if (c.conversion == s.conversion) {
                k = &c;
                break;
            }
        // %Y is two pairs of digits only as it pads by default (zeros, to 4).
        bool pairs = k == nullptr || k->kind != fullyear ||
                     ((s.flag == 0 || s.flag == '0') && (s.width == 0 || s.width == 4));
        if (k == nullptr || !pairs || s.width >= 32 || s.whole >= 32 ||
            s.text.size() > sizeof(Piece::bytes)) {
            unprepare(); // a directive with none: no line is written by pieces
            return;
        }
        // Literal text joins the end of each piece before it where all of
        // them have room: one copy the fewer a line. Not what is no
        // directive but padded or cased: that is its own piece, as written.
        if (k->kind == literal && s.casing == 0 && s.whole == 0 && !copies_.empty() &&
            std::all_of(pieces_.begin() + copies_.back().piece, pieces_.end(),
                        [&](const Piece& p) { return p.size + s.text.size() <= p.bytes.size(); })) {
            for (auto p = pieces_.begin() + copies_.back().piece; p != pieces_.end(); ++p) {
                std::memcpy(p->bytes.data() + p->size, s.text.data(), s.text.size());
                p->size = static_cast<unsigned char>(p->size + s.text.size());
            }
            continue;
        }
        // %Y as its two halves, each with pieces of its own.
        bool fits = k->kind == fullyear ? add(Step{'C', 0, 0, {}}, century, 100) &&
                                              add(Step{'y', 0, 0, {}}, yearof, 100)
                                        : add(s, k->kind, k->count);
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
    std::string_view month, shortmonth, weekday, zone;
    if (names_ + zones_ > 0) {
        auto m = static_cast<std::size_t>(f.month - 1);
        auto cap = [](std::string_view s) { return s.substr(0, longestname); };
        switch (f.calendar) {
        case Calendar::solar:
            month = cap(l.months[m]);
            shortmonth = abbreviated(month, l);
            break;
        case Calendar::gregorian:
            month = cap(l.gregorian[m]);
            shortmonth = cap(l.gregorianshort[m]);
            break;
        case Calendar::lunar:
            month = cap(l.lunar[m]);
            shortmonth = cap(l.lunarshort[m]);
            break;
        }
        weekday = cap(l.weekdays[static_cast<std::size_t>(fromsunday(f.weekday))]);
        zone = cap(f.zone);
    }
    Out out(to, digits);
    for (std::size_t k = first; k < last; ++k) {
        const Step& s = steps_[k];
        auto num = [&](long long n, int width, char pad = '0') {
            out.number(n, s.width != 0 ? s.width : width, s.flag, pad);
        };
        auto two = [&](int n) { out.number(n, 2, 0, '0'); };
        char* start = out.end();
        switch (s.conversion) {
        case 0: // literal text, or what is not a directive
            out.put(s.text);
            break;
        case 'Y':
            num(f.year, 4);
            break;
        case 'C':
            num(f.year / 100, 2);
            break;
        case 'y':
            num(f.year % 100, 2);
            break;
        case 'm':
            num(f.month, 2);
            break;
        case 'd':
            num(f.day, 2);
            break;
        case 'e':
            num(f.day, 2, ' ');
            break;
        case 'j':
            num(f.dayofyear, 3);
            break;
        case 'B':
            named(out, month, s.width, s.flag);
            break;
        case 'b':
            named(out, shortmonth, s.width, s.flag);
            break;
        case 'A':
            named(out, weekday, s.width, s.flag);
            break;
        case 'a':
            named(out, abbreviated(weekday, l), s.width, s.flag);
            break;
        case 'u':
            num(f.weekday == 0 ? 7 : f.weekday, 1);
            break;
        case 'w':
            num(f.weekday, 1);
            break;
        case 'F': // the width is the whole's, and pads its year
            out.number(f.year, std::max(4, s.width - 6), s.flag, '0');
            out.put('-');
            two(f.month);
            out.put('-');
            two(f.day);
            break;
        case 'D':
            two(f.month);
            out.put('/');
            two(f.day);
            out.put('/');
            two(f.year % 100);
            break;
        case 'H':
            num(f.hour, 2);
            break;
        case 'M':
            num(f.minute, 2);
            break;
        case 'S':
            num(f.second, 2);
            break;
        case 'T':
        case 'R':
            two(f.hour);
            out.put(':');
            two(f.minute);
            if (s.conversion == 'T') {
                out.put(':');
                two(f.second);
            }
            break;
        case 's':
            num(f.epoch, 1);
            break;
        case 'Z': // a name, padded as one (by finish)
            if (showablezone(zone))
                out.put(zone);
            else
                offset(out, f.utcoffset, 0, 0, 0);
            break;
        case 'z':
            // date(1) hands a negative %Oz to no one: it is the plain %z.
            if (f.utcoffset < 0 && (s.whole != 0 || s.wholeflag != 0))
                offset(out, f.utcoffset, 0, s.wholeflag, s.whole);
            else
                offset(out, f.utcoffset, 0, s.flag, s.width);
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
            out.moveto(writemore(out.end(), s, f, l, digits));
            break;
        }
        if (s.casing != 0 || s.whole != 0 || (s.flag == '0' && s.width != 0))
            out.moveto(finish(start, out.end(), s));
    }
    return out.end();
}

namespace {

// A conversion's case changed as its flags say (ASCII letters only: the
// other scripts have no case): ^ is upper case; # is the other case of a
// name, which is lower for the day's half and the zone, and wins over ^.
// Then a name's padding made zeros with the 0 flag, and what is padded as
// a whole padded to its width.
char* finish(char* start, char* end, char conversion, char flag, int width, char wholeflag,
             int whole, unsigned char casing) {
    constexpr std::size_t npos = std::string_view::npos;
    bool other = (casing & Format::othercase) != 0;
    bool lower = other && (conversion == 'p' || conversion == 'Z');
    bool upper = !lower && ((casing & Format::uppercase) != 0 ||
                            (other && std::string_view("AaBb").find(conversion) != npos));
    if (lower || upper)
        for (char* c = start; c != end; ++c) {
            if (lower && *c >= 'A' && *c <= 'Z')
                *c = static_cast<char>(*c - 'A' + 'a');
            else if (upper && *c >= 'a' && *c <= 'z')
                *c = static_cast<char>(*c - 'a' + 'A');
        }
    if (flag == '0' && width != 0 && std::string_view("BbAap").find(conversion) != npos)
        for (char* c = start; c != end && *c == ' '; ++c)
            *c = '0';
    if (whole != 0 && wholeflag != '-') {
        flag = wholeflag;
        width = whole;
        int shown = displaywidth(std::string_view(start, static_cast<std::size_t>(end - start)));
        if (width > shown) {
            auto fill = static_cast<std::size_t>(width - shown);
            std::memmove(start + fill, start, static_cast<std::size_t>(end - start));
            std::memset(start, flag == '0' ? '0' : ' ', fill);
            end += fill;
        }
    }
    return end;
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

char* Format::finish(char* start, char* end, const Step& s) {
    return names::finish(start, end, s.conversion, s.flag, s.width, s.wholeflag, s.whole, s.casing);
}

// The conversions beyond the common ones: hours of twelve, the day's
// half, the weeks, the language's date and time, the zone with colons.
char* Format::writemore(char* to, const Step& s, const DateFields& f, const Language& l,
                        const Digits& digits) const {
    Out out(to, digits);
    auto num = [&](long long n, int width, char pad = '0') {
        out.number(n, s.width != 0 ? s.width : width, s.flag, pad);
    };
    auto two = [&](int n) { out.number(n, 2, 0, '0'); };
    int twelve = f.hour % 12 == 0 ? 12 : f.hour % 12;
    std::string_view period = l.dayperiods[f.hour < 12 ? 0 : 1];
    bool gregorian = f.calendar == Calendar::gregorian;
    int yday = f.dayofyear - 1;
    int fromsaturday = fromsunday(f.weekday);
    switch (s.conversion) {
    case 'I':
        num(twelve, 2);
        break;
    case 'l':
        num(twelve, 2, ' ');
        break;
    case 'k':
        num(f.hour, 2, ' ');
        break;
    case 'p':
        named(out, period, s.width, s.flag);
        break;
    case 'r':
        two(twelve);
        out.put(':');
        two(f.minute);
        out.put(':');
        two(f.second);
        out.put(' ');
        out.put(period);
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
    case 'q':
        num((f.month - 1) / 3 + 1, 1);
        break;
    case 'U':
        if (gregorian)
            num((yday + 7 - f.weekday) / 7, 2);
        else // week 1 holds the first day, weeks from Saturday, as -w shows them
            num((yday + ((fromsaturday - yday) % 7 + 7) % 7) / 7 + 1, 2);
        break;
    case 'V':
        if (gregorian)
            num(isoweek(f).second, 2);
        else
            num((yday + ((fromsaturday - yday) % 7 + 7) % 7) / 7 + 1, 2);
        break;
    case 'W':
        num((yday + 7 - (gregorian ? (f.weekday + 6) % 7 : fromsaturday)) / 7, 2);
        break;
    case 'G':
        num(gregorian ? isoweek(f).first : f.year, 4);
        break;
    case 'g':
        num((gregorian ? isoweek(f).first : f.year) % 100, 2);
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
    case ':':
        offset(out, f.utcoffset, s.colons, s.flag, s.width);
        break;
    default:
        break;
    }
    return out.end();
}

} // namespace names
