#!/usr/bin/env bash
# Builds every layer with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and
# runs every test. With --orders it then builds the release build the run command makes, with its
# tests, and runs each test program whole in one process and shuffled with a fixed seed, so that a
# test that passes only by how the sanitizers allocate memory or by the order ctest runs it in
# fails there (CI leaves that out: it takes longer than CI allows).
set -euo pipefail
cd "$(dirname "$0")/.."
orders=false
case ${1:-} in
  --orders) orders=true ;;
  "") ;;
  *)
    echo "usage: $0 [--orders]"
    exit 2
    ;;
esac
scripts/deps.sh xvfb poppler-utils
build=${QV_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BUILD_TESTS=ON \
  -DQV_WARNINGS_AS_ERRORS=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
$orders || exit 0

# The release build's flags are the run command's (its warnings are the sanitizer build's).
release=${QV_RELEASE_TEST_BUILD_DIR:-build/release-tests}
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=ON
cmake --build "$release"
scripts/test-orders.sh "$release" "${QV_TEST_SEED:-1}"
