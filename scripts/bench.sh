#!/usr/bin/env bash
# Builds the release benchmarks and runs each of them (figures go to bench/README.md by hand).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON
cmake --build build/bench
for b in build/bench/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] && "$b" "$@"
done
