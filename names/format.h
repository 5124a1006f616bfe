// Dates written as date(1)'s +FORMAT writes them, in a language's names.
// Every directive GNU date knows keeps its meaning, applied to the date
// given (solar, Gregorian or lunar): %Y %C %y %m %d %e %j %B %b %h %A %a %u
// %w %F %D %q, the weeks %U %V %W %G %g, the language's %c %x %X, the time
// ones %H %I %k %l %M %S %N %p %P %T %R %r %z %:z %::z %:::z %Z %s, and %n
// %t %%, with GNU's flags - (no padding), _ (blanks), 0 (zeros), ^ (upper
// case) and # (the other case), a field width, and the E and O modifiers
// (the date's fields as the C library's plain forms, as date(1) writes
// them in the C locale). What is not a directive is written as it stands,
// padded to its width, as date(1) leaves it.
//
// The weeks of a solar or lunar year are the ones -w shows: they begin on
// Saturday and week 1 holds the year's first day, so %V is %U and %G is %Y;
// %W counts them from the year's first Saturday (the days before it are
// week 0). Of a Gregorian date they are GNU's: %U from Sunday, %W from
// Monday, %V and %G ISO 8601's.
#pragma once

#include "calendar/calendars.h"
#include "names/language.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace names {

struct DateFields {
    int year = 1, month = 1, day = 1;
    int dayofyear = 1;
    int weekday = 0; // 0 Sunday .. 6 Saturday, as %w writes it
    Calendar calendar = Calendar::solar;
    // The moment, for the time directives.
    int hour = 0, minute = 0, second = 0;
    long long epoch = 0;   // seconds since 1970, UTC
    long utcoffset = 0;    // seconds east of UTC
    std::string_view zone; // its abbreviation
};

// Where a format writes: room in a buffer that someone else owns, and the
// way to more, so that a result of any length is written as it is made.
class Output {
  public:
    static constexpr std::size_t largest = 48 << 10; // the most room asked for at once
    char* at;                                        // where the next byte goes
    char* end;                                       // the end of the room
    void reserve(std::size_t n) {
        if (static_cast<std::size_t>(end - at) < n)
            more(n);
    }

  protected:
    Output(char* from, char* to) : at(from), end(to) {}
    ~Output() = default;
    // Hands on what is written (up to at) and gives room for n bytes, n
    // no more than largest, from at.
    virtual void more(std::size_t n) = 0;
};

class Format {
  public:
    // pattern is what follows the '+'.
    explicit Format(std::string_view pattern);
    bool needstime() const { return needstime_; }
    // Only the date's numbers and literal text, on a line short enough to
    // be composed in one piece of room.
    bool plain() const { return plain_; }
    // A plain format that writes the day of the year (%j), which a caller
    // need not work out otherwise.
    bool plaindayofyear() const { return plaindoy_; }
    // Writes the date as the format says (names in `language`, numbers in
    // `digits`): a line that fits the most room an Output gives at once in
    // one piece, a longer one a step at a time.
    void write(Output& out, const DateFields& f, const Language& language,
               const Digits& digits) const {
        if (plain_ && digits.ascii()) {
            out.reserve(plainroom());
            out.at = writeplain(out.at, f.year, f.month, f.day, f.dayofyear);
            return;
        }
        writeall(out, f, language, digits);
    }

    // A plain format's line (writeplain) takes plainroom() bytes at most,
    // a prepared one's (writeprepared) room().
    std::size_t plainroom() const { return std::max(plaintext_.size(), plainfixed_.size()); }
    std::size_t room() const {
        // A plain format's short line is copied whole, at the fixed size;
        // so is a prepared format's last piece (by a piece's size).
        return std::max(bound_, plainfixed_.size()) + longestname * names_ + sizeof(Piece);
    }
    static constexpr std::size_t longestname = 64;    // bytes of a name or a zone, at most
    static constexpr std::size_t longestplain = 4096; // bytes of a plain format's line
    // The case flags of a directive, ^ and #.
    static constexpr unsigned char uppercase = 1, othercase = 2;

    // For many dates in one language: each name, literal text and small
    // number the format can write (the weekdays, months, days...) encoded
    // once, padded and in its digits, so that a line is a copy a
    // directive. write() takes them up for that language and digits only.
    void prepare(const Language& language, const Digits& digits);
    bool prepared() const { return !pieces_.empty(); }

    // Whether every line the format writes holds right-to-left letters
    // (true), none does (false), or it depends on the date (nothing): for a
    // plain format in ASCII digits, and for a prepared one.
    std::optional<bool> linesrighttoleft() const { return rtl_; }

  private:
    void compile(std::string_view pattern);
    // One encoded text and its size, copied whole (a fixed-size copy is a
    // few moves; a text is at most 31 bytes, else it is written as ever).
    struct Piece {
        std::array<char, 31> bytes;
        unsigned char size;
    };

  public:
    // A plain format, in ASCII digits, from the numbers alone: a year
    // below 10000, a day of the year below 1000.
    // Every number of a plain format has a width it always fills (a year
    // is 4 digits with its zeros, a month or a day 2, a day of the year
    // 3), so its line is always as long: a copy of the format's text with
    // each number's digits put in their place, two at a time. Inline, for
    // the batch's lane.
    char* writeplain(char* to, int year, int month, int day, int dayofyear) const {
        if (!ymd_ || plaintext_.size() > plainfixed_.size())
            return writeslots(to, year, month, day, dayofyear);
        // %Y, %m and %d in that order, whatever short text stands between:
        // most of all.
        std::memcpy(to, plainfixed_.data(), plainfixed_.size()); // one fixed-size copy
        auto y = static_cast<unsigned>(year) % 10000;
        auto put = [&](std::size_t at, unsigned v) { std::memcpy(to + at, digitpairs + 2 * v, 2); };
        put(ymdat_[0], y / 100);
        put(ymdat_[1], y % 100);
        put(ymdat_[2], static_cast<unsigned>(month) & 63); // below 32: a 2-digit pair
        put(ymdat_[3], static_cast<unsigned>(day) & 63);
        return to + plaintext_.size();
    }
    // A prepared format, from the numbers alone (weekday 0 Sunday .. 6
    // Saturday); nothing for numbers outside what its pieces hold.
    char* writeprepared(char* to, int year, int month, int day, int weekday,
                        Calendar calendar) const;

  private:
    static constexpr char digitpairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";
    char* writeslots(char* to, int year, int month, int day, int dayofyear) const;
    char* writeall(char* to, const DateFields& f, const Language& l, const Digits& digits) const;
    void writeall(Output& out, const DateFields& f, const Language& l, const Digits& digits) const;
    // Steps first..last into room for their bounds.
    char* writesteps(char* to, const DateFields& f, const Language& l, const Digits& digits,
                     std::size_t first, std::size_t last) const;
    struct Step {
        char conversion; // 0: the literal text
        char flag;       // '-', '_', '0' or 0
        int width;       // 0: the directive's own
        std::string text;
        unsigned char casing = 0; // uppercase, othercase: its ^ and # flags
        int colons = 0;           // %:z, %::z, %:::z
        // Padded as a whole, after it is written: to this width, as this
        // flag says (a composite, a zone's name, what is not a directive).
        int whole = 0;
        char wholeflag = 0;
        std::size_t bound = 0; // the bytes it writes at most, beyond its names
        bool finished = false; // what it writes goes through finish
    };
    // A step added: its room counted, and whether finish has work on it.
    void push(Step s);
    // What a number or a name is not (several fields, the zone...).
    static char* writerest(char* to, const Step& s, const DateFields& f, const Language& l,
                           const Digits& digits);
    // A step's case, a name's zeros and the padding of a whole, on what
    // it wrote from start to end; the new end.
    static char* finish(char* start, char* end, const Step& s);
    void unprepare();
    std::vector<Piece> pieces_; // none: the format is not prepared
    // A prepared line: for each copy, the first of its pieces and which
    // of the date's values picks one of them.
    struct Copy {
        std::uint16_t piece;
        unsigned char kind;
    };
    std::vector<Copy> copies_;
    std::optional<bool> rtl_ = false;
    const Language* preparedfor_ = nullptr;
    const Digits* prepareddigits_ = nullptr;
    std::vector<Step> steps_;
    bool needstime_ = false;
    // A format of the date's numbers and literal text alone (+%Y/%m/%d),
    // the batch's common case, also as one small step per byte or number.
    bool plain_ = true;
    // Which number a slot of a plain format holds.
    enum : unsigned char { centuryvalue, yearvalue, monthvalue, dayvalue, doyhundreds, doyrest };
    struct Slot {
        std::size_t at;      // where its digits go in plaintext_
        unsigned char value; // which number, two digits (doyhundreds: one)
    };
    std::string plaintext_;             // the line with its numbers' places filled with zeros
    std::array<char, 32> plainfixed_{}; // the same, for a copy of one fixed size
    std::vector<Slot> slots_;
    bool ymd_ = false;                   // the slots are %Y, %m, %d, in that order
    std::array<std::size_t, 4> ymdat_{}; // and where they are
    bool plaindoy_ = false;
    // What a line can take: its steps' bounds, and names (or zones) of
    // longestname bytes at most, counted as each step is added.
    std::size_t bound_ = 0, names_ = 0;
};

// A format's text kept whole, in a string of its own: for a line shown
// rather than written.
class Kept final : public Output {
  public:
    Kept() : Output(nullptr, nullptr) {}
    std::string_view text() const { return {kept_.data(), used()}; }

  private:
    std::size_t used() const {
        return at == nullptr ? 0 : static_cast<std::size_t>(at - kept_.data());
    }
    void more(std::size_t n) override;
    std::string kept_;
};

// The weekday from Saturday (0) to Friday (6), as the names tables order
// them, of a %w weekday.
inline constexpr int fromsunday(int w) {
    return (w + 1) % 7;
}

} // namespace names
