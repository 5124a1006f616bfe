#!/usr/bin/env bash
# The bash completion, through bash's own completion function: a table of
# command lines as typed and what a Tab must offer for the last word.
#   completion.sh COMPLETION-SCRIPT TAQVIM
set -uo pipefail
script=$1 taqvim=$2
# shellcheck disable=SC1091 # bash-completion's library, from the system
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$script"
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/dates.txt" "$work/days.log"
failures=0

# What the completion offers for LINE (the cursor at its end), sorted, one
# a line. The words are split as readline splits them: at blanks and
# around '='.
offers() {
  local line=$1
  local spaced=${line//=/ = }
  read -ra COMP_WORDS <<<"$spaced"
  [[ $line == *' ' || $line == *= ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  # As bash calls it: with the command's name, which the years are asked of.
  _taqvim "$taqvim" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

# LINE and the words it must offer, all of them and no others ('exact'), or
# these among others ('has'), or none of these ('lacks').
check() {
  local how=$1 line=$2
  shift 2
  local got want
  got=$(offers "$line")
  want=$(printf '%s\n' "$@" | LC_ALL=C sort)
  case $how in
    exact) [ "$got" = "$want" ] && return ;;
    has) [ -z "$(comm -13 <(echo "$got") <(echo "$want"))" ] && return ;;
    lacks) [ -z "$(comm -12 <(echo "$got") <(echo "$want"))" ] && return ;;
  esac
  printf 'completion of %q (%s):\n  want: %s\n  got:  %s\n' "$line" "$how" \
    "$(echo "$want" | tr '\n' ' ')" "$(echo "$got" | tr '\n' ' ')" >&2
  failures=$((failures + 1))
}

check exact 'taqvim --la' --lang=
check exact 'taqvim --now' --nowruz
check exact 'taqvim --from-g' --from-gregorian
check exact 'taqvim --lang=' en fa prs ps
check exact 'taqvim --lang=p' prs ps
check exact 'taqvim -L ' en fa prs ps
check exact 'taqvim -p -L f' fa
check exact 'taqvim --color=a' always auto
check exact 'taqvim --colour=n' never
check lacks 'taqvim --color ' auto never always # an optional argument is attached or absent
check exact 'taqvim --iso-8601=' date hours minutes ns seconds
check exact 'taqvim --iso-8601=m' minutes
check lacks 'taqvim --iso-8601 ' date hours minutes ns seconds
check exact 'taqvim --rfc-3339=' date ns seconds
check exact 'taqvim --rfc' --rfc-3339= --rfc-email
check exact 'taqvim -A ' # a number: nothing to offer
check exact 'taqvim --file='"$work/da" "$work/dates.txt" "$work/days.log"
check exact "taqvim -f $work/dat" "$work/dates.txt"
check exact "taqvim -r $work/dat" "$work/dates.txt"
check exact "taqvim --reference=$work/dat" "$work/dates.txt"
# Month names where a month may stand, in each language, by any prefix.
check exact 'taqvim de' Dey
check exact 'taqvim -3 far' Farvardin
check exact 'taqvim فرو' فروردین
check has 'taqvim ' Esfand اسفند دی حمل حوت وری کب
check exact 'taqvim حم' حمل
check exact 'taqvim جو' جوزا
# The lunar months where they name a month: the dates of --from-lunar.
check exact 'taqvim --from-lunar -d 1 rama' Ramadan
check exact 'taqvim --from-lunar -d 1 Sha' Shahrivar Shaʻban Shawwal
check has 'taqvim --from-l -d 1 ' Muharram Dhuʻl-Hijjah رمضان ذیحجه Esfand
check lacks 'taqvim ' Muharram رمضان

# After a month (a number or a name), or a day and its month: the years
# around this one, in the calendar the operands are read in.
years() { # OPTIONS...: the year before this one, this one and the next
  local y
  y=$("$taqvim" "$@" +%Y)
  echo $((10#$y - 1)) $((10#$y)) $((10#$y + 1))
}
read -ra solar <<<"$(years)"
read -ra gregorian <<<"$(years -g)"
read -ra lunar <<<"$(years -H)"
check exact 'taqvim dey ' "${solar[@]}"
check exact 'taqvim Dey ' "${solar[@]}"
check exact 'taqvim 10 ' "${solar[@]}"
check exact 'taqvim ۱۰ ' "${solar[@]}"
check exact 'taqvim -m 10 ' "${solar[@]}"
check exact 'taqvim -3 دی ' "${solar[@]}"
check exact 'taqvim 5 dey ' "${solar[@]}"
check exact 'taqvim -g -A 2 dey ' "${solar[@]}" # -A's number is no month
check exact "taqvim dey ${solar[1]:0:2}" "${solar[@]}"
check exact 'taqvim -G 12 ' "${gregorian[@]}"
check exact 'taqvim -pG 12 ' "${gregorian[@]}"
check exact 'taqvim --from-lunar Ramadan ' "${lunar[@]}"
check exact 'taqvim -d 5 dey ' "${solar[@]}"
check exact 'taqvim -d dey 5 ' "${solar[@]}"
# Once the month and its year, or the day, are whole: nothing; after -d's
# month, its day.
check exact 'taqvim dey 1404 '
check exact 'taqvim 1404 '
check exact 'taqvim 5 dey 1404 '
check exact 'taqvim -d dey '
# A number that is an option's argument, or a day: month names, as before.
check has 'taqvim -A 2 ' Dey Esfand
check has 'taqvim -L fa ' Dey
check has 'taqvim 25 ' Dey Esfand
check has 'taqvim -d 5 ' Dey Esfand دی
check lacks 'taqvim -d 5 ' now today "${solar[1]}"

# -d's first word: the words a DATE begins with, the weekdays, the months.
dateword=(now today tomorrow yesterday next last Saturday Sunday Monday Tuesday Wednesday
  Thursday Friday)
check has 'taqvim -d ' "${dateword[@]}" Farvardin Esfand فروردین حمل وری
check has 'taqvim --date=' "${dateword[@]}" Farvardin Esfand
check has 'taqvim --date ' "${dateword[@]}" Farvardin
check has 'taqvim -pd ' "${dateword[@]}" Farvardin
check has 'taqvim -d -p ' "${dateword[@]}" Farvardin
check exact 'taqvim -d to' today tomorrow
check exact 'taqvim --date=ye' yesterday
check exact 'taqvim -d f' Farvardin Friday
check exact 'taqvim -d n' next now
check exact 'taqvim -G -d t' Thursday Tir today tomorrow Tuesday
check has 'taqvim --from-lunar -d ' now Ramadan Muharram Friday
check lacks 'taqvim --date=1404/1/1 ' now # its date is attached: operands are not it
check lacks 'taqvim -Ld ' now          # -L's argument
# After next or last: a unit or a weekday.
check exact 'taqvim -d next ' day week month year Saturday Sunday Monday Tuesday Wednesday \
  Thursday Friday
check exact 'taqvim -d last f' Friday
check exact 'taqvim -d --from-g' --from-gregorian # an option begun after -d

# Every long option --help lists, and every short one, is offered.
mapfile -t listed < <("$taqvim" --help | grep -oE '^  (-[[:alnum:]], )?--[a-z0-9-]+' |
  sed -E 's/^ +//; s/, / /' | tr ' ' '\n')
[ ${#listed[@]} -gt 20 ] || {
  echo "too few options read from --help: ${listed[*]}" >&2
  failures=$((failures + 1))
}
mapfile -t all < <(offers 'taqvim -' | sed 's/=$//')
for o in "${listed[@]}"; do
  # A here-string, not a pipe: grep -q leaves early, and under pipefail the
  # writer's SIGPIPE would read as a miss.
  grep -qxF -- "$o" <<<"$(printf '%s\n' "${all[@]}")" || {
    echo "completion does not offer $o" >&2
    failures=$((failures + 1))
  }
done

[ "$failures" -eq 0 ] || exit 1
echo "completion: every case offers what it should"
