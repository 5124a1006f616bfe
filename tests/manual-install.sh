#!/usr/bin/env bash
# The installed manuals as man-db finds them: the build installed into a
# scratch prefix, then man in Persian (-L, or LANGUAGE as gettext has it),
# in Dari, under fa_AF, and in English.
#   manual-install.sh BUILD-DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "manual-install: $*" >&2; exit 1; }
man=$prefix/share/man
for page in man1/taqvim.1 fa/man1/taqvim.1 fa_AF/man1/taqvim.1; do
  [ -f "$man/$page" ] || fail "no share/man/$page installed"
done
persian='سال خورشیدی ایران (هجری خورشیدی)'
dari='سال هجری شمسی ایران'
english='taqvim - calendars of the Iranian solar'
# The locale man-db is sure to have, and nothing of the caller's.
shows() { # WHAT-IT-SHOWS VARIABLE=VALUE... -- MAN-ARGUMENT...
  local expect=$1 env=()
  shift
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  local out
  out=$(env -i PATH="$PATH" MANPATH="$man" MANWIDTH=80 LC_ALL=C.UTF-8 "${env[@]}" man "$@" taqvim 2>&1) ||
    fail "man $* taqvim (${env[*]}) failed: $out"
  grep -qF -- "$expect" <<<"$out" || fail "man $* taqvim (${env[*]}) shows no '$expect':
$(head -n 8 <<<"$out")"
}
shows "$persian" -- -L fa
shows "$persian" -- -L fa_IR
shows "$dari" -- -L fa_AF
shows "$persian" LANGUAGE=fa -- 
# From LANGUAGE man-db takes the language alone: Dari readers get Persian.
shows "$persian" LANGUAGE=prs:fa_AF -- 
shows "$english" -- -L en
shows "$english" LANGUAGE=ps -- 
shows "$english" -- 
[ "$(env -i PATH="$PATH" MANPATH="$man" LC_ALL=C.UTF-8 man -w -L fa_AF taqvim)" = "$man/fa_AF/man1/taqvim.1" ] ||
  fail "man -w -L fa_AF taqvim is not $man/fa_AF/man1/taqvim.1"
echo "manual-install: man finds the Persian page for fa, the Dari one for fa_AF, the English one otherwise"
