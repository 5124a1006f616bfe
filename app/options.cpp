/*
 * Keeps the command line's options in one constant table and derives from it what getopt_long
 * needs and what --help prints. The short option string and the long option array are computed in
 * constant evaluation, each in two passes: one counts the room, the next fills an array of that
 * size. Both passes must test entries in the same way, or the sizes no longer fit. The lookups and
 * the help text walk the table at run time, in its order, so the place of an entry decides where
 * it is listed and which of two entries with one id is found first. The functions hand out views
 * and pointers into constant data and change nothing.
 */
#include "app/options.h"

#include <algorithm>
#include <array>

namespace options {

namespace {

using enum Argument;
using enum Group;

// The array's size is deduced from its entries, so a new one grows the derived arrays by itself.
// For an option with a short form the id is the same letter, so that -y and --year both come back
// from getopt_long as 'y'. The unqualified none, required and optional are Argument's and dates is
// Group's, which is why the members of Values are written out in full. "color" and "colour" share
// an id and an argument kind, so that an abbreviation such as --colo names one option to GNU
// getopt_long; the second spelling has no help text and stays unlisted.
constexpr std::array entries{
    Option{'y', "year", 'y', none, "", view, "the twelve months of YEAR, or of this year"_msg,
           R"roff(The twelve months of
.I year
when one is given, as
.B cal \-y
takes it, and of this year by the local date otherwise.)roff"},
    Option{'m', "month", 'm', none, "", view,
           "MONTH [YEAR], a lone number being a MONTH; this\n"
           "  month without them"_msg,
           R"roff(The month
.I month
of
.I year
(of this year without one), as
.B ncal \-m
takes it: after
.BR \-m ,
a lone number is a month, not a year
.RB ( "taqvim \-m 10"
is Dey of this year).
Without operands, this month by the local date.)roff"},
    Option{'3', "three", '3', none, "", view, "the month before, the month and the month after"_msg,
           R"roff(The month before, the month and the month after, side by side: around
.I month year
when they are given, around this month otherwise.)roff"},
    Option{'A', "after", 'A', required, "N", view, "N months after the month as well"_msg,
           R"roff(.I n
months after the month as well.)roff"},
    Option{'B', "before", 'B', required, "N", view, "N months before the month as well"_msg,
           R"roff(.I n
months before the month as well.
Months outside the calendar's years (1 to 3177; Gregorian 622 to 3799
with
.BR \-G ,
lunar 1 to 3275 with
.BR \-\-from\-lunar )
are left out.)roff"},
    Option{'g', "gregorian", 'g', none, "", look,
           "the Gregorian day under every day, and the\n"
           "  Gregorian months each month spans"_msg,
           R"roff(Under each week, a second line gives each day's Gregorian day of the
month in the same columns (cyan on a terminal, dim on one of fewer than
8 colours), and a line under the view names the row,
\(lqunder each day: Gregorian\(rq, in the view's language (see
.BR LANGUAGES ),
broken between words where the view is narrower than that.
Under each month's title a second title line names the Gregorian months
it spans, as \(lqMar\-Apr 2025\(rq or \(lqDec 2025\-Jan 2026\(rq.
Where that is wider than the month (in Persian, Dari and Pashto), the
title takes two lines, one a year: \(lqDec 2025\-\(rq over \(lqJan 2026\(rq.
With
.BR \-l ,
each cell shows its Gregorian day as \(lq1 (21)\(rq and each header line
the months it spans, as \(lqMarch\-April 2025\(rq.
Under the lunar months of
.BR \-\-from\-lunar ,
the Gregorian days stand instead of the solar ones; with a view of
.BR \-G ,
whose days are Gregorian already, it is a mistake.)roff"},
    Option{'H', "lunar", 'H', none, "", look,
           "the lunar Hijri day (as Iran keeps it) under every\n"
           "  day, and the lunar months each month spans"_msg,
           R"roff(Under each week, a line gives each day's lunar Hijri day of the month
(cyan on a terminal, dim on one of fewer than 8 colours), and a line
under the view names the row, \(lqunder each day: lunar\(rq.
Under each month's title a title line names the lunar months it spans,
as \(lqRamadan\-Shawwal 1446\(rq.
The lunar months are Iran's, as its official calendars published them
from 1265 AH (1848) on, with the civil calendar's before and the sky's
after, or as
.B \-\-lunar\-months
counts them (see
.BR "THE LUNAR CALENDAR" ).
Days before 1 Muharram 1 (19 July 622) have an empty lunar cell.
Where a title is wider than the month, the months are named in short, as
\(lqRaj.\-Sha.\-Ram. 1446\(rq, and where that is still too wide, the
title takes two lines, as \(lqDhu\(aql\-Q.\-\(rq over \(lqDhu\(aql\-H. 1445\(rq.
With
.BR \-g ,
both lines are shown, the Gregorian first, and the line under the view
names both: \(lqunder each day: Gregorian, lunar\(rq.
Under the Gregorian months of
.BR \-G ,
the lunar days stand instead of the solar ones; with a view of
.BR \-\-from\-lunar ,
whose days are lunar already, it is a mistake.
With
.BR \-d ,
.B +FORMAT
or
.BR \-f ,
the lunar date is written instead of the solar one, as
\(lqMonday 1 Shawwal 1446\(rq;
.B \-g
and
.B \-H
do not go together there.)roff"},
    Option{'j', "julian", 'j', none, "", look, "the day of the year (1 to 366) in each cell"_msg,
           R"roff(Each cell holds the day of the year (1 to 366), 3 columns wide: of the
Gregorian year with
.BR \-G ,
of the lunar one with
.BR \-\-from\-lunar .
A year then stands two months across, and
.B \-3
puts its third month below the first two, so that every view fits 80
columns.)roff"},
    Option{'w', "week", 'w', none, "", look, "week numbers; week 1 holds the year's first day"_msg,
           R"roff(Week numbers in a column before Saturday.
Week 1 is the week that holds 1 Farvardin (1 January with
.BR \-G ,
1 Muharram with
.BR \-\-from\-lunar ),
and weeks run from Saturday to Friday; the year's last week keeps its
number in its year (52 or 53, or 54 for a leap year that begins on a
Friday) even when the next year begins inside it.
The column takes 3 more columns a month (4 with
.BR \-j ,
whose cells are wider): three months with
.B \-w
are 75 columns wide, two with
.B \-wj
65.)roff"},
    Option{notes, "notes", 0, optional, "WHEN", look,
           "name the days under the grid (14 Tir: Tasua): auto\n"
           "  (views of one to three months), always, never"_msg,
           R"roff(Under the grid, the month's holidays (red on a terminal), occasions
and the user's own days (see
.BR "YOUR OWN DAYS" ),
one a line in date order, as \(lq14 Tir: Tasua\(rq: the day in the
view's calendar and language (\(lq25 Dec\(rq in a view of
.BR \-G ,
\(lq9 Muharram\(rq in one of
.BR \-\-from\-lunar ),
each line cut with \(lq\[u2026]\(rq to the grid's width, or to that of
three months side by side (66 columns) under a narrower one.
.B auto
(the default) names them under views of one to three months, on a
terminal and into a pipe alike, with
.B \-3
the three months' together;
.B always
under each row of months of a longer view too, a year's included;
.B never
nowhere.
A bare
.B \-\-notes
is
.BR always ;
without the option, the settings file's
.B notes
says (see
.BR "THE SETTINGS FILE" ).
The tab layout of
.B \-l
has none.)roff",
           Values::words, "auto always never"},
    Option{'l', "long", 'l', none, "", view, "the menu's tab-separated layout"_msg,
           R"roff(The menu's tab-separated layout: with
.IR year ,
.I month
.IR year ,
.BR \-y ,
.B \-m
and
.B \-g
only, and not with
.B \-G
or
.BR \-\-from\-lunar .)roff"},
    Option{'L', "lang", 'L', required, "LANG", text,
           "names in LANG: en, fa (Persian), prs (Dari), ps (Pashto)"_msg,
           R"roff(Names in
.IR lang :
.B en
(English),
.B fa
(Persian),
.B prs
(Dari) or
.B ps
(Pashto); see
.BR LANGUAGES .)roff",
           Values::languages},
    Option{'p', "persian", 'p', none, "", text, "the same as --lang=fa"_msg,
           R"roff(The same as
.BR \-\-lang=fa .)roff"},
    Option{bidi, "bidi", 0, required, "MODE", text,
           "how right-to-left lines are written: terminal\n"
           "  (it reorders them), visual (cells in the order\n"
           "  drawn), lines (Konsole), auto (the default: by the\n"
           "  terminal; logical order with marks into a pipe)"_msg,
           R"roff(How right-to-left lines are written:
.B terminal
(logical order for a terminal that reorders),
.B visual
(cells in the order they are drawn),
.B lines
(for a terminal that reorders each line by itself, Konsole) or
.B auto
(the default: chosen by the terminal, logical order into a pipe or a
file); see
.BR "RIGHT TO LEFT" .
It changes how a request is written, never which.)roff",
           Values::words, "terminal visual lines auto"},
    Option{visual, "visual", 0, none, "", text, "the same as --bidi=visual"_msg,
           R"roff(The same as
.BR \-\-bidi=visual .)roff"},
    Option{colour, "color", 0, optional, "WHEN", text,
           "mark today, Fridays and holidays: auto, never, always"_msg,
           R"roff(Whether today is shown in standout, Fridays and holidays in red, and
the days of
.B \-g
and
.B \-H
in cyan:
.B auto
(the default, and what a bare
.B \-\-color
means) on a terminal only,
.B never
nowhere,
.B always
in pipes and files too, in the words of
.BR TERM 's
description, or ECMA-48's where there is none.
A non-empty
.B NO_COLOR
takes the red and the cyan (or its dim) away under
.B auto
but leaves today's standout, which is no colour.
.B \-\-colour
is the same option.)roff",
           Values::words, "auto never always"},
    Option{colour, "colour", 0, optional, "WHEN", text, {}, "", Values::words, "auto never always"},
    Option{holidays, "holidays", 0, none, "", request,
           "list the holidays of YEAR (this year without one),\n"
           "  of MONTH YEAR, -m, -y, -3, -A, -B as a view has its\n"
           "  months, or of DATE alone, one a line; with -g their\n"
           "  Gregorian dates too"_msg,
           R"roff(List the holidays of the days a view would show, in date order:
of
.I year
(this year when no months are given),
.I month
.IR year ,
.B \-m
.RI [ month \ [ year ]],
.B \-y
.RI [ year ],
.B \-3
and
.BR \-A / \-B ,
with
.B \-G
or
.B \-\-from\-lunar
of that calendar's months; a
.I date
(the operand, or after
.BR \-d )
is that day alone, and with
.BR \-m ,
.BR \-y ,
.B \-3
or
.BR \-A / \-B
the months around it as a view takes them
.RB ( "\-\-holidays \-m 1404/04/14"
is Tir 1404).
One a line:
the solar date, the Gregorian one with
.BR \-g ,
its weekday and the holiday's name in the language of the names.
Two holidays of one day are two lines, one after the other.
See
.BR HOLIDAYS .)roff"},
    Option{events, "events", 0, none, "", request,
           "the same with the occasions and your own days\n"
           "  (~/.config/taqvim/events); holidays marked *"_msg,
           R"roff(The same list with the occasions of the year and the user's own days
(see
.BR "YOUR OWN DAYS" )
among them; the holidays are marked with a
.BR * .)roff"},
    Option{'a', "agenda", 'a', optional, "N", request,
           "today and the next N days (-a: 7) that have holidays,\n"
           "  occasions or your own days, from the date of -d"_msg,
           R"roff(Today and the
.I n
days after it (7 for
.BR \-a ,
which takes no number; 0 is today alone), from the date of
.B \-d
when one is given: for each day that has something, the date as
.B \-d
writes it and how far it is (\(lqtoday\(rq, \(lqtomorrow\(rq,
\(lqin 3 days\(rq, in the language), then its holidays (marked
.BR * ),
occasions and the user's own days, one a line, indented.
After them come the user's days beyond the span whose lead
.RB ( + \fIn\fR,
see
.BR "YOUR OWN DAYS" )
reaches into it, each with how far it is.
A span without a day writes nothing at all, with status 0, so that
.B taqvim \-a
can stand in a shell's startup file.)roff"},
    Option{country, "country", 0, required, "CC", request,
           "whose holidays: IR (Iran) or AF (Afghanistan); by\n"
           "  default the locale's (fa_AF, ps_AF: AF), else IR"_msg,
           R"roff(Whose holidays are listed and red:
.B IR
(Iran) or
.B AF
(Afghanistan), in either case.
Without it, the country of the locale's territory (as
.BR fa_AF ,
.B ps_AF.UTF-8
or
.B en_AF
name Afghanistan), else that of the language (prs and ps: Afghanistan),
else Iran.
Any other code is a mistake (exit status 2).
An abbreviation must tell it from
.BR \-\-color :
.B \-\-co
is ambiguous,
.B \-\-cou
is enough.)roff",
           Values::words, "IR AF"},
    Option{lunarmonths, "lunar-months", 0, required, "COUNT", request,
           "how the lunar months are counted: iran (Iran's\n"
           "  table, your corrections, then the sky; the\n"
           "  default), sky (the crescent's alone) or civil"_msg,
           R"roff(How the lunar Hijri months of
.BR \-H ,
.BR \-\-from\-lunar ,
the lunar holidays and the times' Ramadan are counted:
.B iran
(the default) as Iran keeps them, its published table with your
corrections and after it the sky's months, and for Afghanistan your
corrections and the sky's months over it;
.B sky
the crescent's months alone, over Iran or Afghanistan;
.B civil
the tabular civil calendar's.
It wins over the settings file's
.BR lunar\-months ;
see
.BR "THE LUNAR CALENDAR" .)roff",
           Values::words, "iran sky civil"},
    Option{ics, "ics", 0, none, "", request,
           "write --holidays or --events as an iCalendar file"_msg,
           R"roff(With
.B \-\-holidays
or
.BR \-\-events ,
write the list (of the days it would list:
a
.IR year ,
months or a
.IR date )
as an iCalendar file (RFC 5545) instead: one all-day
event a day, named in the language of the names, with a UID made from the
date and the event (importing the file twice adds nothing twice), UTF-8
text, CRLF line ends and lines folded at 75 octets.
Its DTSTAMP is
.B SOURCE_DATE_EPOCH
when that is set, so that the same file comes out each time, else now.
Without a list to write it is a mistake (exit status 2).)roff"},
    Option{city, "city", 0, required, "NAME", request,
           "the times' place: a province centre of Iran or\n"
           "  Afghanistan, or a zone's city (london, Europe/London)"_msg,
           R"roff(The place the times and the crescent are for: one of the 31 province
centres of Iran or the 34 of Afghanistan, named in English, Persian or Dari
.RB ( mashhad ,
.BR kabul ),
or the principal city of a zone of tzdata's
.B zone1970.tab
by the zone or its last part, an underscore or a blank between words
.RB ( Europe/London ,
.BR london ,
.BR "\(dqnew york\(dq" ).
Names match as month names do: in any letter case, in full, or by a
prefix of three letters or more that names one city alone.
A name of none is a mistake, and so is a prefix of several, which the
message lists (exit status 2).
See
.BR "THE PLACE" .)roff"},
    Option{'d', "date", 'd', optional, "DATE", dates,
           "write DATE (Y/M/D [H:M[:S]], '1 Farvardin 1404', now,\n"
           "  @SECONDS, '+1 day', '2 weeks ago', 'next friday' ...;\n"
           "  now without one); with a view, the day taken as today"_msg,
           R"roff(Write
.I date
(today without one) instead of a calendar; see
.BR DATES .
With a view
.RB ( \-y ,
.BR \-m ,
.BR \-3 ,
.BR \-A ,
.BR \-B ,
.BR \-j ,
.BR \-w ,
.BR \-l ),
it is the day taken as today: the view shows its month (or its year with
.BR \-y ),
in the calendar of the view, and marks it.
A date written as the operand means the same without
.BR \-d .
.B \-d
takes no argument of its own, so that it groups with other options
.RB ( \-dp );
the
.I date
is the operands that follow it, or is attached to the long form:
.BR \-\-date=1404/1/1 .)roff",
           Values::dates, "now today tomorrow yesterday next last"},
    Option{'G', "from-gregorian", 'G', none, "", dates,
           "DATE and the lines of FILE are Gregorian (Y-M-D);\n"
           "  a view's MONTH and YEAR too, and it shows their months"_msg,
           R"roff(.I date
and the lines of
.I file
are Gregorian dates, converted to solar ones.
With a view option or a
.I month
or
.IR year ,
the view shows Gregorian months, the solar days under them (see
.BR DESCRIPTION ).)roff"},
    Option{fromlunar, "from-lunar", 0, none, "", dates,
           "DATE and the lines of FILE are lunar Hijri (Y/M/D);\n"
           "  a view's MONTH and YEAR too, and it shows their months"_msg,
           R"roff(.I date
and the lines of
.I file
are lunar Hijri dates (year, month and day, as 1448/1/10, or as
.B \-H
writes them, as \(lq1 Ramadan 1446\(rq), converted to
solar ones (or, with
.BR \-g ,
Gregorian ones).
With a view option or a
.I month
or
.IR year ,
the view shows lunar months, as Iran keeps them, the solar days under
them (see
.BR DESCRIPTION ).
Not with
.BR \-G .)roff"},
    Option{'f', "file", 'f', required, "FILE", dates,
           "a date a line of FILE ('-' for standard input)"_msg,
           R"roff(Write each line of
.I file
(\(lq\-\(rq for standard input) as a date; see
.BR DATES .)roff",
           Values::files},
    Option{'r', "reference", 'r', required, "FILE", dates,
           "the date and time FILE was last changed"_msg,
           R"roff(Write the moment
.I file
was last modified, as
.B date \-r
does; a file that cannot be looked at is an error (status 1).)roff",
           Values::files},
    Option{'u', "utc", 'u', none, "", dates, "Coordinated Universal Time instead of local time"_msg,
           R"roff(Take the time zone to be UTC, as
.B date \-u
does: for today, for the moments written, and for the times of
.IR format .)roff"},
    Option{format, "", 0, none, "FORMAT", dates,
           "as date(1): %Y %m %d %B %A %j %F %H %M %S %s ...;\n"
           "  with -g the Gregorian date is written, with -H\n"
           "  the lunar Hijri one"_msg,
           R"roff(Write the date as
.I format
says, as
.BR date (1)
does.)roff"},
    Option{'I', "iso-8601", 'I', optional, "FMT", dates,
           "write the date as ISO 8601 does: FMT date (the\n"
           "  default, and -I's), hours, minutes, seconds or ns"_msg,
           R"roff(Write the date as ISO 8601 does, as
.B date \-\-iso\-8601
does:
.I fmt
.B date
(the default) is 1405\-10\-04;
.BR hours ,
.BR minutes ,
.B seconds
and
.B ns
add the time to the hour, the minute, the second or the nanosecond, and
the zone's offset, as 1405\-10\-04T18:11:24+03:30 for
.BR seconds .
.B \-I
takes no argument of its own (it is
.BR \-\-iso\-8601=date ),
so that it groups with other options
.RB ( \-Ig );
see
.BR DATES .)roff",
           Values::words, "date hours minutes seconds ns"},
    Option{rfc3339, "rfc-3339", 0, required, "FMT", dates,
           "write the date as RFC 3339 does: FMT date, seconds\n"
           "  or ns"_msg,
           R"roff(Write the date as RFC 3339 does, as
.B date \-\-rfc\-3339
does:
.I fmt
.B date
is 1405\-10\-04,
.B seconds
1405\-10\-04 18:11:24+03:30, and
.B ns
the same with the nanosecond after a full stop; see
.BR DATES .)roff",
           Values::words, "date seconds ns"},
    Option{'R', "rfc-email", 'R', none, "", dates,
           "write the date and time as e-mail does (RFC 5322):\n"
           "  Gregorian, in English"_msg,
           R"roff(Write the date and time as e-mail does (RFC 5322), as
.B date \-R
does: \(lqFri, 25 Dec 2026 18:11:24 +0330\(rq.
Its date is Gregorian and its names English, as the standard has them,
whatever the language; so it is not with
.BR \-H ,
and
.B \-g
changes nothing; see
.BR DATES .)roff"},
    Option{json, "json", 0, none, "", dates,
           "write -d, -f, --holidays, --events, --agenda, --diff\n"
           "  and -t as JSON Lines: a day's dates, weekday and holidays"_msg,
           R"roff(Write what
.BR \-d ,
.BR \-f ,
.BR \-r ,
.BR \-\-holidays ,
.BR \-\-events ,
.BR \-\-agenda ,
.B \-\-diff
and
.B \-t
write as JSON Lines (RFC 8259, UTF-8): one object a line, a day's dates
in the three calendars, its weekday and what the day is, for scripts and
status bars; see
.BR JSON .
Given alone it is today's day.
With
.IR +format ,
a standard form
.RB ( \-I ,
.BR \-R ),
.B \-\-ics
or a view it is a mistake (exit status 2).)roff"},
    Option{nowruz, "nowruz", 0, none, "", request,
           "the moment of the March equinox that begins YEAR (the\n"
           "  next one without it), in Iran time and local time"_msg,
           R"roff(The moment of the new year that begins
.I year
(without one, the next that is not yet past); see
.BR "THE MOMENT OF THE NEW YEAR" .)roff"},
    Option{'t', "times", 't', none, "", request,
           "the times of prayer of DATE (today without one) at\n"
           "  the place, or with -m or MONTH YEAR a month's table"_msg,
           R"roff(The times of prayer, sunrise and sunset of
.I date
(today without one) at the place of
.BR \-\-at ;
with
.B \-m
or a
.I month
and
.IR year ,
a table of that month's; see
.BR "THE TIMES OF PRAYER" .)roff"},
    Option{at, "at", 0, required, "LAT,LON", request,
           "the place of --times: degrees north and east\n"
           "  (35.69,51.39), or with N, S, E, W (35.69N,51.39E)"_msg,
           R"roff(The place of
.B \-\-times
and
.BR \-\-crescent ,
as latitude and longitude in decimal degrees, north and east positive
.RB ( 35.6892,51.389 ),
or each with its hemisphere's letter after it
.RB ( 36.3N,59.6E ,
.BR 34.5n,69.2e ).
Given alone, it stands for
.BR \-\-times .)roff"},
    Option{method, "method", 0, required, "NAME", request,
           "how --times are reckoned: tehran, jafari, mwl, isna,\n"
           "  egypt, makkah or karachi; by default the country's"_msg,
           R"roff(How
.B \-\-times
are reckoned; see
.B "THE TIMES OF PRAYER"
for each method's angles.
Without it,
.B tehran
for Iran and
.B mwl
for Afghanistan
.RB ( \-\-country ).)roff",
           Values::words, "tehran jafari mwl isna egypt makkah karachi"},
    Option{asr, "asr", 0, required, "SHADOW", request,
           "Asr of --times: standard or hanafi (a shadow of once\n"
           "  or twice the length); by default the country's"_msg,
           R"roff(Asr of
.BR \-\-times :
.B standard
when an object's shadow is its length beyond its noon shadow,
.B hanafi
when it is twice its length.
Without it,
.B standard
for Iran and
.B hanafi
for Afghanistan.)roff",
           Values::words, "standard hanafi"},
    Option{crescent, "crescent", 0, none, "", request,
           "the young Moon that begins the lunar month after\n"
           "  DATE (today without one): the conjunction, the\n"
           "  evenings of the 29th and the 30th at the place\n"
           "  (Tehran without one) and over the country, and\n"
           "  the day the month begins by the calendar and the sky"_msg,
           R"roff(The report on the young Moon that begins the lunar month next after
.I date
(given alone or after
.BR \-d ,
solar, Gregorian with
.BR \-G ,
lunar with
.BR \-\-from\-lunar ;
today without one), in the lunar months of the country
.RB ( \-\-country ):
the month's name and year and the place
.RB ( \-\-city ,
.BR \-\-at ,
the settings file's place or the local zone's city, as for
.BR \-\-times ;
Tehran when none says), the moment of the conjunction in local time,
and for the evening of the month before's 29th and of the day after it
the times of sunset and moonset, the lag between them in minutes, the
Moon's age (hours and minutes from the conjunction), its altitude and
its elongation from the Sun at sunset (degrees), the value
.I V
of Odeh's criterion at the best time to look and what it means
(\(lqvisible to the eye\(rq, \(lqvisible in perfect conditions\(rq,
\(lqwith optical aid only\(rq, \(lqnot visible\(rq, or why there is
no crescent to look for), then the province centre of the country where
it is best seen, with its
.IR V .
Last, the month's first day by the calendar and by the sky: one line
when they agree, one each when they do not.
The sky's day is the day after the first of the two evenings on which
.I V
reaches the threshold of the program's count at one of the country's
province centres, else the day after the second; see
.BR "THE LUNAR CALENDAR" .
It takes no view, format or file; the dates are written as
.B \-d
writes them
.RB ( \-g :
Gregorian), in the language of the names.)roff"},
    Option{diff, "diff", 0, none, "", request,
           "the days from DATE to the second DATE (today\n"
           "  without one), and in years, months and days"_msg,
           R"roff(The days from the first
.I date
to the second (to today without one), then the same span in years,
months and days of the solar calendar (of the Gregorian one with
.BR \-g ,
of the lunar one with
.BR \-H ),
in the language of the names:
\(lq284 days (9 months, 10 days)\(rq.
Each
.I date
is one operand, in any form
.B \-d
reads (quote one that has blanks), solar, Gregorian with
.B \-G
or lunar with
.BR \-\-from\-lunar ;
.B "taqvim \-\-diff 1370/05/17"
is an age.
The months are the most that can be added to the first date, a month
being a step from a day to the same day of the next month (or its last
day where that month is shorter: 31 Shahrivar and a month is 30 Mehr),
without passing the second; the days are what is left.
Twelve months are a year.
A span that runs back, the second date before the first, has every
number negative: \(lq\-284 days (\-9 months, \-10 days)\(rq.
The part in brackets is left out where it would only say the days
again.)roff"},
    Option{'i', "interactive", 'i', none, "", request,
           "browse the months on the terminal from DATE (alone or\n"
           "  after -d), MONTH YEAR, YEAR or MONTH (today without\n"
           "  one), Gregorian ones with -G and lunar ones with\n"
           "  --from-lunar; Enter writes the chosen date (as -d,\n"
           "  or in +FORMAT), q leaves; with --city or --at the\n"
           "  day's times of prayer stand in its panel"_msg,
           R"roff(Browse the months on the terminal, and pick a date, starting at
.I date
given alone or after
.BR \-d ;
with
.B \-G
or
.B \-\-from\-lunar
the months are Gregorian or lunar ones, as in a view; with
.BR \-\-city ,
.B \-\-at
or the settings file's place its panel has the chosen day's times of
prayer, as
.B \-t
writes them; see
.BR "THE BROWSER" .)roff"},
    Option{'h', "help", 'h', none, "", info, "display this help and exit"_msg,
           R"roff(Print a usage message on standard output and exit.)roff"},
    Option{'V', "version", 'V', none, "", info, "output version information and exit"_msg,
           R"roff(Print \(lqtaqvim\(rq and the version on standard output and exit.)roff"},
};

// The column the help texts begin in, as GNU tools line them up.
constexpr std::size_t helpcolumn = 21;

} // namespace

// The way to the fields that nothing else here reads: the group, the manual's paragraph and what
// completion offers. The span covers aliases and the +FORMAT entry too, so a caller that wants
// only real options has to skip entries without a name.
std::span<const Option> table() {
    // The array converts to a span without a copy. It has static storage, so the span and the
    // string views in its entries stay valid as long as the program runs.
    return entries;
}

// Takes what getopt_long returned, or one of the enumerators, and searches from the top. Where two
// entries share an id the earlier one wins: colour gives the "color" entry, the one with the help
// and the manual text, and not its alias. The pointer leads into the constant table, so the caller
// must not free it.
const Option* byid(int id) {
    // A linear search is enough for a few dozen entries, and it leaves the table free to stand in
    // the order of --help instead of being sorted by id.
    for (const Option& o : entries)
        if (o.id == id)
            return &o;
    // getopt's own '?' and ':' end up here, since no entry has either as its id; a caller must
    // test the result before using it.
    return nullptr;
}

// Wants the long form without its dashes, in full and in the same letter case. Abbreviations are
// getopt_long's business: --mon may reach --month there, but byname("mon") finds nothing. Unlike
// byid, it tells the two spellings of colour apart and gives each its own entry.
const Option* byname(std::string_view name) {
    // The test for a name keeps the +FORMAT entry out. It is an operand and has no long form, and
    // without the test a search for an empty name would return it as though it were an option.
    for (const Option& o : entries)
        if (!o.name.empty() && o.name == name)
            return &o;
    // Reached for a misspelt or shortened name, and for an empty one.
    return nullptr;
}

namespace {

// getopt_long's arrays, made from the table when the program is compiled.

constexpr std::size_t letterbytes = [] {
    // The count covers the characters getopt reads, without the closing NUL, which the array's
    // size adds. As the table stands it is 1 for the colon, 24 letters and 5 more colons for A, B,
    // L, f and r: 30.
    std::size_t n = 1; // the leading ':'
    // This pass must choose entries and count colons just as the one that fills the array does.
    // Counting too few would make that one write past its array, which constant evaluation
    // rejects; counting too many would leave NULs inside the view that shortoptions returns.
    for (const Option& o : entries)
        if (o.letter != 0)
            n += o.argument == required ? 2 : 1;
    // Being constexpr, the result can serve as an array size and as the length of the view handed
    // out.
    return n;
}();

// ':' first: a missing argument is told apart from an unknown option. And
// a NUL last, for getopt.
constexpr std::array<char, letterbytes + 1> letters = [] {
    // Value initialisation sets every element to NUL. The filling below stops one short of the
    // end, so the last element keeps it and ends the string for getopt.
    std::array<char, letterbytes + 1> s{};
    // The next free place. Inside this function the name hides the enumerator for --at, which is
    // not needed here.
    std::size_t at = 0;
    // This must stay in front of the letters, as getopt looks for it only at the start of the
    // string; further on, a colon belongs to the letter before it.
    s[at++] = ':';
    // Follows the table's order, so the string begins ":ym3A:B:gHjw". The order means nothing to
    // getopt, which searches the string for each letter.
    for (const Option& o : entries)
        if (o.letter != 0) {
            // The letter itself is what getopt_long returns for a short option, so it has to equal
            // the entry's id, or byid would not find the entry from a short form.
            s[at++] = o.letter;
            // An optional argument gets no colon here, although its long form takes one. That lets
            // -d, -a and -I group with other letters: -dp is -d and -p, and -a3 is -a and -3, not
            // an agenda of 3 days, which is written --agenda=3. With A, whose argument is
            // required, -A3 does mean 3 months.
            if (o.argument == required)
                s[at++] = ':';
        }
    // At this point the position equals letterbytes, with just the NUL after it.
    return s;
}();

// Counts both spellings of colour, since getopt_long must know each, and leaves out +FORMAT: 44
// names among the 45 entries as the table stands. The cast is there because count_if returns a
// signed number while an array's size is unsigned.
constexpr std::size_t namecount = static_cast<std::size_t>(
    std::ranges::count_if(entries, [](const Option& o) { return !o.name.empty(); }));

// Each name is a literal, so its data ends in the NUL getopt wants; the
// zero entry ends the array.
constexpr std::array<option, namecount + 1> longs = [] {
    // All elements start as zero, so the one beyond the last name is already the end mark; nothing
    // has to write it. Leaving out the extra element would send getopt_long reading past the
    // array.
    std::array<option, namecount + 1> v{};
    // Moves on only for entries with a name, so it can fall behind the entry's place in the table:
    // no gap is left where +FORMAT is skipped. A zero entry in the middle would end the list early
    // and hide the options after it.
    std::size_t at = 0;
    // The null flag in each entry tells getopt_long to return the id instead of storing it
    // somewhere. Ids of options without a letter start at 256, beyond any single character, so
    // they cannot be taken for a short option. Argument's kinds are mapped one by one to getopt's
    // constants and do not depend on the values of the enumerators.
    for (const Option& o : entries)
        if (!o.name.empty())
            v[at++] = {o.name.data(),
                       o.argument == none       ? no_argument
                       : o.argument == required ? required_argument
                                                : optional_argument,
                       nullptr, o.id};
    // Its pointers lead to the names in the table's string literals and not to copies, which is
    // what lets the array be a constant.
    return v;
}();

} // namespace

// The view's length leaves out the closing NUL, but the character after its end is one, so data()
// can go to getopt_long as a C string. That holds for this whole view only, not for a part cut
// from its front.
std::string_view shortoptions() {
    // The length is given outright because a view made from the whole array would count the NUL as
    // a character of the string.
    return {letters.data(), letterbytes};
}

// The span includes the zero entry at its end, so it is one longer than the number of names. A
// caller that walks it instead of passing data() to getopt_long must stop at the entry whose name
// is null.
std::span<const option> longoptions() {
    // Refers to the constant array itself, so the pointer stays good through repeated calls of
    // getopt_long.
    return longs;
}

// Each listed entry is laid out in three steps: the option as typed, blanks up to the help column,
// then the translated text with its further lines indented. "-y, --year" is 10 characters and the
// margin 2, so 9 blanks follow and the text begins after 21 columns. The usage line and any
// headings are left to the caller, as only the options' lines are returned.
std::string helplines(const names::Language& language) {
    std::string out;
    // Entries come out in table order and nothing is written between groups, so related options
    // have to stand together in the table.
    for (const Option& o : entries) {
        // An alias such as --colour still works on the command line but takes no line here. The
        // test is on the untranslated text, so an option is listed or left out alike in every
        // language.
        if (o.help.text.empty())
            continue;
        // Gathered apart from the output because its length is needed for the padding, and because
        // a right-to-left language wraps it as a whole.
        std::string head;
        std::size_t indent = 0; // the room of a short form, for an option without one
        // The operand has neither dashes nor a letter. Its id is tested before the general case,
        // which would otherwise write "--" with no name after it.
        if (o.id == format) {
            head += "+";
            head += o.argname;
        } else {
            // The braces make a string of exactly three characters, as "-y,", and the blank after
            // it makes four. An option without a letter gets the same four columns as indent, so
            // that all the long names begin in one column.
            if (o.letter != 0)
                head += std::string{'-', o.letter, ','} + " ";
            else
                indent = 4;
            // The argument is shown in its long form only: "=N" where it must be given, "[=N]"
            // where it may be left out. For -a, --agenda[=N] this also tells the reader that the
            // number belongs to the long form.
            head += "--";
            head += o.name;
            if (o.argument == required)
                (head += "=") += o.argname;
            else if (o.argument == optional)
                ((head += "[=") += o.argname) += "]";
        }
        // The 2 is the left margin written next. Bytes are counted as columns, which is right as
        // long as names and argument names in the table are plain ASCII. The count is taken before
        // the isolating marks go in, since those fill bytes but no columns.
        std::size_t width = 2 + head.size();
        out += "  ";
        // Without the isolates, a terminal that reorders text would give the leading dashes the
        // direction of the line around them and draw them at the wrong end of the option. The
        // indent is neither written nor added to the width here, so the padding grows by the same
        // 4 and the text still begins in the common column.
        if (language.righttoleft) {
            // Read as typed, and flush with the others at the right edge,
            // where the room of a short form would only stand between an
            // option and its text.
            ((out += names::lri) += head) += names::pdi;
        } else {
            // Four blanks stand in for a missing "-y, ", so that --notes lines up under --year;
            // for an entry with a letter, and for +FORMAT, this adds nothing.
            out.append(indent, ' ');
            out += head;
            // Has to match the blanks just written, or the help text of options without a letter
            // would stand 4 columns too far right. "--notes[=WHEN]" gives 2 + 14 + 4 = 20 and so a
            // single blank before its text.
            width += indent;
        }
        // The comparison also guards the subtraction, which is unsigned and would wrap to a huge
        // count for a long option. "--lunar-months=COUNT" has a width of 2 + 20 + 4 = 26, past the
        // column of 21, so its text follows on the same line after 2 blanks, while its further
        // lines still begin at 21.
        out.append(width < helpcolumn ? helpcolumn - width : 2, ' ');
        // Going byte by byte does not harm translated UTF-8 text, as a newline byte cannot occur
        // inside a longer character; the other bytes are passed on unchanged.
        for (char c : names::translate(language, o.help)) {
            out += c;
            // The indent goes in after the newline, so it opens the next line. Where the text
            // itself begins that line with two blanks, as the English ones here do, it stands at
            // column 23, set in from the first.
            if (c == '\n')
                out.append(helpcolumn, ' ');
        }
        // Ends the entry's last line, so a help text must not end in a newline of its own: that
        // would leave a line of blanks in the list.
        out += '\n';
    }
    // The text ends in a newline, so whatever the caller prints next starts on a fresh line.
    return out;
}

} // namespace options
