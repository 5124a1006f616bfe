#!/usr/bin/env bash
# The manual is filled in and lints clean under mandoc, under groff with
# every warning and under man-db as lintian runs it.
#   manual.sh PAGE
# A page that says it is UTF-8 (its first line's coding, as the Persian
# one does) is formatted for a UTF-8 terminal, the one device with glyphs
# for its letters, and mandoc's style notes are left out: they count a
# line's bytes, two a Persian letter.
set -euo pipefail
page=$1
# Nothing of the template may be left unfilled.
if left=$(grep -n '@[A-Z_]*@' "$page"); then
  printf 'placeholders left in the manual:\n%s\n' "$left" >&2
  exit 1
fi
groffargs=() mandocargs=()
if head -n 1 "$page" | grep -q 'coding: UTF-8'; then
  groffargs=(-k -Tutf8) mandocargs=(-W warning)
fi
# mandoc exits non-zero for what it reports, so its output is the verdict.
out=$(mandoc -T lint "${mandocargs[@]}" "$page" 2>&1) || true
if [ -n "$out" ]; then
  printf 'mandoc -T lint %s:\n%s\n' "${mandocargs[*]}" "$out" >&2
  exit 1
fi
status=0
out=$(LC_ALL=C groff -man -ww "${groffargs[@]}" -z "$page" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  printf 'groff -man -ww %s -z failed with status %s:\n%s\n' "${groffargs[*]}" "$status" "$out" >&2
  exit 1
fi
if [ -n "$out" ]; then
  printf 'groff -man -ww %s -z:\n%s\n' "${groffargs[*]}" "$out" >&2
  exit 1
fi
# What lintian runs on an installed page: any line on standard error is a
# tag of its own.
out=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
if [ -n "$out" ]; then
  printf 'man --warnings -E UTF-8 -l -Tutf8 -Z:\n%s\n' "$out" >&2
  exit 1
fi
echo "manual: $page is clean under mandoc, groff and man"
