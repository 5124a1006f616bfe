#!/usr/bin/env bash
# Fuzzes one target for the given number of seconds (default 60) under
# AddressSanitizer and UndefinedBehaviorSanitizer, building that target
# alone:
#   tests/fuzz/run.sh reader|dates|format|events|ics|settings|lunar [SECONDS]
# It starts from the committed corpus, which it only reads; new inputs go
# to a scratch corpus in the build directory, kept from run to run. Copy
# any worth keeping into the committed one. An input that fails is saved
# in the build directory, and its path said.
set -euo pipefail
cd "$(dirname "$0")/../.."
usage="usage: tests/fuzz/run.sh reader|dates|format|events|ics|settings|lunar [SECONDS]"
target=${1:-}
# The corpus and the longest input, as tests/CMakeLists.txt has them.
case "$target" in
  reader) corpus=tests/fuzz/corpus longest=256 ;;
  dates) corpus=tests/fuzz/corpus-dates longest=128 ;;
  format) corpus=tests/fuzz/corpus-format longest=256 ;;
  events) corpus=tests/fuzz/corpus-events longest=256 ;;
  ics) corpus=tests/fuzz/corpus-ics longest=512 ;;
  settings) corpus=tests/fuzz/corpus-settings longest=256 ;;
  lunar) corpus=tests/fuzz/corpus-lunar longest=256 ;;
  *)
    [ -z "$target" ] || echo "tests/fuzz/run.sh: no fuzz target '$target'" >&2
    echo "$usage" >&2
    exit 2 ;;
esac
seconds=${2:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "$usage" >&2
  exit 2
fi
scripts/deps.sh test
dir=$(scripts/build.sh sanitize "fuzz_$target")
scratch=$dir/fuzz-corpus-$target
mkdir -p "$scratch"
exec "$dir/tests/fuzz_$target" -max_total_time="$seconds" -max_len="$longest" \
  -artifact_prefix="$dir/fuzz_$target-" "$scratch" "$corpus"
