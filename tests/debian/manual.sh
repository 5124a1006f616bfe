#!/usr/bin/env bash
# The manual lints clean under mandoc and under groff with every warning.
#   manual.sh PAGE
set -euo pipefail
page=$1
out=$(mandoc -T lint "$page" 2>&1) || true
if [ -n "$out" ]; then
  printf 'mandoc -T lint:\n%s\n' "$out" >&2
  exit 1
fi
out=$(LC_ALL=C groff -man -ww -z "$page" 2>&1)
if [ -n "$out" ]; then
  printf 'groff -man -ww -z:\n%s\n' "$out" >&2
  exit 1
fi
echo "manual: clean under mandoc and groff"
