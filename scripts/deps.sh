#!/usr/bin/env bash
# Makes sure the Debian packages a step needs are there. A package whose
# command is already on the PATH counts as there; others are asked of dpkg.
# As root it installs what is missing; otherwise it prints the one line to
# run.
#   scripts/deps.sh build|test|bench
# And npm's adhan, the oracle of the times of prayer, into DIR/npm when it
# is not there yet (the tests do this):
#   scripts/deps.sh adhan DIR
set -euo pipefail

if [ "${1:-}" = adhan ]; then
  dir=${2:?usage: $0 adhan DIR}/npm
  [ -f "$dir/node_modules/adhan/package.json" ] && exit 0
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --silent adhan@4 >&2
  exit 0
fi

# package:command, or package alone for a library.
needs=(cmake:cmake g++:g++ ninja-build:ninja libncurses-dev libfribidi-dev liberfa-dev)
case "${1:-build}" in
  build) ;;
  test) needs+=(libgtest-dev googletest libvterm-dev libicu-dev clang:clang++ libclang-rt-dev
                clang-format:clang-format mandoc:mandoc groff-base:groff man-db:man
                debhelper:dh lintian:lintian devscripts:hardening-check
                bash-completion ncurses-bin:tic tzdata tmux:tmux python3-icalendar gettext:msgfmt jq:jq
                nodejs:node npm:npm) ;;
  bench) needs+=(valgrind:valgrind strace:strace ncal:ncal time:/usr/bin/time
                 util-linux:script) ;;
  *) echo "usage: $0 build|test|bench, or adhan DIR" >&2; exit 2 ;;
esac

missing=()
for need in "${needs[@]}"; do
  package=${need%%:*} command=${need#*:}
  if [ "$command" != "$need" ] && command -v "$command" >/dev/null 2>&1; then
    continue
  fi
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "taqvim needs these Debian packages; install them with:" >&2
  if command -v sudo >/dev/null 2>&1; then
    echo "  sudo apt-get install ${missing[*]}" >&2
  else
    echo "  su -c 'apt-get install ${missing[*]}'   (as root)" >&2
  fi
  exit 1
fi
echo "installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
