#!/usr/bin/env bash
# Runs every test program of a build whole in one process, then shuffled with each fixed seed, so
# that a test that passes only after (or without) another one fails here: ctest runs a few cases
# to a process, in an order that differs between machines.
# Usage: test-orders.sh BUILD_DIR [SEED...]   (seeds 1 and 2 when none are given)
# The environment is the test run's (QT_QPA_PLATFORM and the sanitizers' options, as test.sh
# sets them). QV_ORDER_JOBS runs that many programs side by side (the machine's cores).
set -uo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [SEED...]}" && pwd)
shift
seeds=("$@")
((${#seeds[@]} > 0)) || seeds=(1 2)
jobs=${QV_ORDER_JOBS:-$(nproc)}
logs=$build/test-orders
rm -rf "$logs"
mkdir -p "$logs"

# The largest programs first: they run longest, so the others fill the cores beside them.
programs=$(find "$build/tests" -maxdepth 1 -type f -name 'test_*' -perm -u+x -printf '%s %p\n' |
  sort -rn | cut -d' ' -f2)
[[ -n $programs ]] || {
  echo "no test programs in $build/tests"
  exit 2
}

# One run: "<program> whole" or "<program> <seed>". The programs run where ctest runs them.
run_one() {
  local program=$1 order=$2 log
  log=$logs/$(basename "$program")-$order.log
  local args=()
  [[ $order == whole ]] || args=(--gtest_shuffle "--gtest_random_seed=$order")
  # Longer than any program takes whole under the sanitizers; a test that waits for good ends here.
  (cd "$build/tests" && timeout 3600 "$program" "${args[@]}") >"$log" 2>&1
  local status=$?
  if ((status == 0)); then
    echo "passed: $(basename "$program") ${args[*]:-whole}"
  else
    echo "FAILED ($status): $(basename "$program") ${args[*]:-whole}, log $log"
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sort -u | sed 's/^/    /'
  fi
  return $status
}
export -f run_one
export build logs

for program in $programs; do
  for order in whole "${seeds[@]}"; do
    printf '%s\0%s\0' "$program" "$order"
  done
done | xargs -0 -n 2 -P "$jobs" bash -c 'run_one "$@"' _ | tee "$logs/summary.txt"
status=$?
if ((status != 0)); then
  echo "Some test programs failed whole or shuffled; run one again with the arguments shown."
  exit 1
fi
echo "Every test program passed whole and shuffled with seeds ${seeds[*]}"
