#!/usr/bin/env bash
# Builds the release benchmarks and runs each of them (figures go to bench/README.md by hand).
# The status is 0 when every benchmark program ran to its end; one that is missing or fails is
# named, the others still run, and the status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON
cmake --build build/bench
# One benchmark program per source file in bench/.
failed=()
for source in bench/*.cpp; do
  name=$(basename "$source" .cpp)
  "build/bench/bench/$name" "$@" || failed+=("$name")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Benchmarks that did not run to their end: ${failed[*]}" >&2
  exit 1
fi
