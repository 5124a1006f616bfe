#!/usr/bin/env bash
# Fuzzes the number reader for the given number of seconds (default 60)
# under AddressSanitizer and UndefinedBehaviorSanitizer. New inputs go to a
# scratch corpus; copy any worth keeping into tests/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
scripts/deps.sh test
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTAQVIM_TESTS=ON -DTAQVIM_SANITIZE=ON -DTAQVIM_FUZZ=ON >/dev/null
cmake --build build-sanitize --target fuzz_reader
mkdir -p build-sanitize/fuzz-corpus
exec build-sanitize/tests/fuzz_reader -max_total_time="$seconds" -max_len=256 \
  build-sanitize/fuzz-corpus tests/fuzz/corpus
