#!/usr/bin/env bash
# Fuzzes the number reader for the given number of seconds (default 60)
# under AddressSanitizer and UndefinedBehaviorSanitizer. New inputs go to a
# scratch corpus; copy any worth keeping into tests/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
scripts/deps.sh test
dir=$(scripts/build.sh sanitize fuzz_reader)
mkdir -p "$dir/fuzz-corpus"
exec "$dir/tests/fuzz_reader" -max_total_time="$seconds" -max_len=256 \
  "$dir/fuzz-corpus" tests/fuzz/corpus
